// A navigation cache file, as an attacker might craft it: the checksum is no obstacle (anyone
// can recompute it), so the target wraps the tile in a header with the right hash, size and
// checksum. The input either is the tile (first byte 0) or patches a real baked tile: 3 bytes
// a patch, a 16-bit offset and the byte to write there. A tile the loader takes is handed to
// Detour, which must then answer queries without reading or writing outside it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "FuzzSupport.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/Navigation.h"

namespace {

// A 20 m floor cut by a wall with a gap: several polygons, links and detail triangles.
lk::NavGeometry Geometry() {
    lk::NavGeometry geometry;
    geometry.AddBox(glm::mat4(1.0f), glm::vec3(0, -0.1f, 0), glm::vec3(20, 0.2f, 20));
    geometry.AddBox(glm::mat4(1.0f), glm::vec3(-2, 1.5f, 0), glm::vec3(16, 3, 0.4f));
    return geometry;
}

const std::vector<std::uint8_t>& BakedTile() {
    static const std::vector<std::uint8_t> tile = lk::NavMeshData::Bake(Geometry(), {})->tile();
    return tile;
}

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::fuzz::QuietLog();
    BakedTile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> tile;
    if (data[0] == 0) {
        tile.assign(data + 1, data + size);
    } else {
        tile = BakedTile();
        for (std::size_t i = 1; i + 3 <= size; i += 3) {
            const std::size_t offset = (data[i] | data[i + 1] << 8) % tile.size();
            tile[offset] = data[i + 2];
        }
    }
    const std::uint64_t hash = lk::NavMeshData::InputHash(Geometry(), {});
    const std::uint64_t header[] = {0x4d4e4b4cull /* "LKNM", reserved 0 */, hash, tile.size(),
                                    Fnv1a(tile)};
    const std::filesystem::path file = lk::fuzz::ScratchFolder() / "Map.navmesh";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header), sizeof(header));
        out.write(reinterpret_cast<const char*>(tile.data()), std::streamsize(tile.size()));
    }
    const std::optional<lk::NavMeshData> loaded = lk::NavMeshData::LoadCache(file, hash);
    if (!loaded) return 0;
    lk::Navigation navigation;
    if (!navigation.AddMesh(*loaded)) return 0;
    std::vector<glm::vec3> corners;
    navigation.SamplePosition({3, 0.5f, 3}, 2.0f);
    navigation.CalculatePath({-8, 0, -8}, {8, 0, 8}, &corners);
    const lk::NavAgentId agent = navigation.AddAgent({-8, 0, -8}, {});
    navigation.SetDestination(agent, {8, 0, 8});
    for (int i = 0; i < 5; ++i) navigation.Update(0.1f);
    return 0;
}
