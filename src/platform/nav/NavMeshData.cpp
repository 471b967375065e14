// Sections: input hash · Recast bake · cache file
#include "platform/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace lk {
namespace {

// Recast gets the address of the first x and reads the rest as packed triples. Padding in vec3
// would shift each vertex after the first.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Recast as floats");

// ---- input hash -----------------------------------------------------------------------------

class Fnv1a {
public:
    // Each byte is mixed in before the multiplication, so the result depends on byte order as well
    // as content. The unsigned product wraps at 64 bits by definition.
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& value) {
        // Hashes the value's bytes in memory, so this suits plain numbers; a struct with padding
        // would bring in bytes that do not belong to its value.
        Add(&value, sizeof(value));
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

// Bump when the bake pipeline changes what it makes of the same input.
constexpr uint32_t kBakeVersion = 1;

// A tile is an image of Detour's structs in memory. Hashing their sizes along with the versions
// makes a build with another layout, such as one with 64-bit polygon references, pass over an old
// cache instead of misreading it.
void AddTileFormat(Fnv1a& hash) {
    hash.Add(kBakeVersion);
    hash.Add(DT_NAVMESH_MAGIC);
    hash.Add(DT_NAVMESH_VERSION);
    hash.Add(sizeof(dtPolyRef));
    hash.Add(sizeof(dtMeshHeader));
    hash.Add(sizeof(dtPoly));
    hash.Add(sizeof(dtLink));
    hash.Add(sizeof(dtPolyDetail));
    hash.Add(sizeof(dtBVNode));
    hash.Add(sizeof(dtOffMeshConnection));
}

// Covers the tile bytes alone; the cache header carries the result beside the input hash.
uint64_t Checksum(const std::vector<uint8_t>& bytes) {
    Fnv1a hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.value();
}

// ---- Recast bake ----------------------------------------------------------------------------

// Recast reports its failures through the context; they go to the engine log.
class RecastLog : public rcContext {
public:
    // Logging is switched on in the base class, since doLog is reached only then. The timers are
    // switched off because nothing here reads them.
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // The text is built from the given length, and messages of categories other than error and
        // warning are dropped.
        const std::string line = "navigation bake: " + std::string(message, length);
        if (category == RC_LOG_ERROR) {
            Log::Error(line);
        } else if (category == RC_LOG_WARNING) {
            Log::Warning(line);
        }
    }
};

struct RecastDeleter {
    // Recast objects must go back through their own free functions. The overloads let one deleter
    // type serve each kind of RecastPtr, so early returns in the build steps release what was
    // allocated.
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

constexpr unsigned short kWalkFlag = 1;  // every baked polygon; the query filters need one bit
// The limit is on the product, so a long narrow level may exceed 4096 cells one way. With the
// default radius of 0.5 a cell is about 0.167 m, and a square level may reach roughly 680 m a
// side.
constexpr long long kMaxCells = 4096ll * 4096ll;

bool SettingsValid(const NavBuildSettings& s) {
    // Must pass before MakeConfig, which divides by the cell sizes. Zero is allowed for the two
    // cell sizes because it selects a derived value, and a NaN fails its comparison and so is
    // rejected.
    return s.agentRadius > 0 && s.agentHeight > 0 && s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 &&
           s.agentMaxSlope < 90 && s.cellSize >= 0 && s.cellHeight >= 0 && s.minRegionArea >= 0;
}

rcConfig MakeConfig(const NavGeometry& geometry, const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.ResolvedCellSize();
    cfg.ch = s.ResolvedCellHeight();
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is no smaller and no
    // better a climber than the real one. The defaults give cells of 1/6 by 1/12 m: height 24,
    // radius 3, and climb 4 from 4.8, which is about 0.33 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast counts region areas in cells, so square metres are divided by the area of one cell: 2
    // m² at a 0.5 m cell is 8 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    // A fixed number of cells, so the area it covers changes with the cell size: 400 cells are
    // about 11 m² at 1/6 m.
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Taking the first vertex needs non-empty geometry, which Bake checks before it calls this.
    rcCalcBounds(&geometry.vertices()[0].x, static_cast<int>(geometry.vertices().size()), cfg.bmin,
                 cfg.bmax);
    // The grid size follows from the bounds and the cell size, so both must be set by now.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Voxelises the triangles and leaves the walkable surface as a compact heightfield.
RecastPtr<rcCompactHeightfield> BuildWalkableField(rcContext& ctx, const rcConfig& cfg,
                                                   const NavGeometry& geometry) {
    const float* verts = &geometry.vertices()[0].x;
    const int vertexCount = static_cast<int>(geometry.vertices().size());
    const int triangleCount = geometry.triangleCount();

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return nullptr;
    }
    // Starts with nothing walkable; Recast then marks the triangles whose slope allows it.
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount,
                            geometry.indices().data(), triangleCount, areas.data());
    // Runs after the slope marking, which knows nothing of the flags and would mark these
    // triangles again. They stay in the list with a null area, so they are still rasterised as
    // solid matter.
    for (int i = 0; i < triangleCount; ++i) {
        if (!geometry.walkable()[i]) areas[i] = RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, geometry.indices().data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb)) {
        return nullptr;
    }
    // This pass can make a span walkable when it is a small step above walkable ground. It
    // therefore runs before the next two, which only take walkability away at ledges and under low
    // ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
    // Each call works on the result of the one before it, and the first failure ends the chain.
    // Erosion comes before the regions, so these cover only ground where the agent's centre may
    // stand, and the regions are grown from the distance field.
    if (!field ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *field) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *field) ||
        !rcBuildDistanceField(&ctx, *field) ||
        !rcBuildRegions(&ctx, *field, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return nullptr;
    }
    return field;
}

// Turns the walkable field into Detour tile data (layer 0 at tile 0, 0).
std::vector<uint8_t> BuildTile(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& field,
                               const NavBuildSettings& s) {
    // Region outlines become convex polygons, and the detail mesh then adds height samples from
    // the field. All three live until the end of the function, because the Detour parameters only
    // point into them.
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !mesh || !detail ||
        !rcBuildContours(&ctx, field, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, field, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail)) {
        return {};
    }
    // An empty result stands for a failed step and for a mesh without polygons alike; Bake treats
    // both as no tile.
    if (mesh->npolys == 0) return {};
    // A polygon with no flag bits is refused by Detour's standard filter, so the walkable ones
    // need their bit set before the tile is made.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    // Zero initialisation leaves the tile position, the layer and the off-mesh connections at zero
    // or null.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent in world units, so these come from the settings and not from the
    // voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // Detour allocated the buffer, so it is copied into a vector and the original goes back
    // through dtFree.
    std::vector<uint8_t> tile(data, data + size);
    dtFree(data);
    return tile;
}

// ---- cache file -----------------------------------------------------------------------------

struct CacheHeader {
    char magic[4];
    // Fills the gap before the 64-bit fields, so the 32-byte header has no hidden padding. It is
    // written and read as raw memory, in the machine's own byte order.
    uint32_t reserved;
    uint64_t inputHash;
    uint64_t tileSize;
    uint64_t tileChecksum;
};
constexpr char kCacheMagic[4] = {'L', 'K', 'N', 'M'};
// Bounds the memory that a size read from a file can request.
constexpr uint64_t kMaxTileBytes = 256ull << 20;

// Detour trusts a tile's header: its counts say where each array lies and how far it reaches,
// and the indices inside (polygon corners, neighbours, detail triangles, tree nodes, off-mesh
// polygons) are followed unchecked. A cache file is outside input, and its checksum guards only
// against accidents, so every count, offset and index is checked against the data here.
// Returns what is wrong, or null for a tile Detour can take.
const char* TileFault(const std::vector<uint8_t>& tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return "short tile";
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "bad tile header";
    constexpr int kMaxCount =
        1 << 24;  // far beyond any bake; keeps the sizes below from overflowing
    // Negative counts must go before the conversions to uint64_t below, where -1 would become an
    // enormous number.
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount,
                      h.detailVertCount, h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        if (count < 0 || count > kMaxCount) return "bad tile counts";
    }
    // Detour writes the first link's free-list entry, and off-mesh polygons follow the ground ones.
    if (h.polyCount == 0 || h.maxLinkCount == 0 || h.vertCount > 0xffff ||
        h.offMeshBase != h.polyCount - h.offMeshConCount || h.detailMeshCount != h.offMeshBase) {
        return "bad tile counts";
    }
    // Rounds up to a multiple of four, as Detour does for each array in a tile: 5 becomes 8 and 8
    // stays 8.
    const auto align4 = [](uint64_t n) { return (n + 3) & ~uint64_t(3); };
    // The entries follow the order of the arrays in the tile, and their positions serve as part
    // numbers below: 1 vertices, 2 polygons, 4 detail meshes, 5 detail vertices, 6 detail
    // triangles, 7 tree nodes, 8 off-mesh connections.
    const uint64_t sizes[] = {align4(sizeof(dtMeshHeader)),
                              align4(sizeof(float) * 3 * uint64_t(h.vertCount)),
                              align4(sizeof(dtPoly) * uint64_t(h.polyCount)),
                              align4(sizeof(dtLink) * uint64_t(h.maxLinkCount)),
                              align4(sizeof(dtPolyDetail) * uint64_t(h.detailMeshCount)),
                              align4(sizeof(float) * 3 * uint64_t(h.detailVertCount)),
                              align4(4 * uint64_t(h.detailTriCount)),
                              align4(sizeof(dtBVNode) * uint64_t(h.bvNodeCount)),
                              align4(sizeof(dtOffMeshConnection) * uint64_t(h.offMeshConCount))};
    uint64_t offsets[std::size(sizes)];
    uint64_t total = 0;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        offsets[i] = total;
        total += sizes[i];
    }
    // Once the sum equals the tile's size, each offset plus its array lies inside the buffer,
    // which the copies below depend on.
    if (total != tile.size()) return "tile size does not match its counts";

    // Arrays are copied out: the bytes of a std::vector need not be aligned for Detour's types.
    auto array = [&]<class T>(int part, int count, T*) {
        // The unnamed pointer argument serves only to name T. The count is in elements of T, so
        // vertices are asked for as 3 * vertCount floats.
        std::vector<T> items(count);
        if (count) std::memcpy(items.data(), tile.data() + offsets[part], sizeof(T) * count);
        return items;
    };
    const auto finite = [](const std::vector<float>& values) {
        return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
    };
    // Has to come before the geometric tests: comparisons with NaN are false, so the convexity
    // test would let such a corner through.
    if (!finite(array(1, 3 * h.vertCount, (float*)nullptr)) ||
        !finite(array(5, 3 * h.detailVertCount, (float*)nullptr)) ||
        !finite({h.bmin[0], h.bmin[1], h.bmin[2], h.bmax[0], h.bmax[1], h.bmax[2], h.walkableHeight,
                 h.walkableRadius, h.walkableClimb, h.bvQuantFactor})) {
        return "tile coordinates are not finite";
    }
    const std::vector<float> verts = array(1, 3 * h.vertCount, (float*)nullptr);
    const std::vector<dtPoly> polys = array(2, h.polyCount, (dtPoly*)nullptr);
    const std::vector<dtPolyDetail> details = array(4, h.detailMeshCount, (dtPolyDetail*)nullptr);
    const std::vector<uint8_t> tris = array(6, 4 * h.detailTriCount, (uint8_t*)nullptr);
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly& poly = polys[p];
        const bool offMesh = p >= h.offMeshBase;
        // Ground polygons come first and need three corners, while off-mesh ones come last and
        // need two. The upper limit protects the fixed-size corner and neighbour arrays read next.
        if (poly.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND) ||
            poly.vertCount < (offMesh ? 2 : 3) || poly.vertCount > DT_VERTS_PER_POLYGON) {
            return "bad tile polygon";
        }
        for (int j = 0; j < poly.vertCount; ++j) {
            // Zero means no neighbour and n means polygon n - 1, hence the comparison with <=.
            // Among 10 polygons, 10 names the last one and 11 is refused. With DT_EXT_LINK set,
            // the low byte is instead one of eight tile sides.
            const unsigned nei = poly.neis[j];
            const bool neighbourOk =
                (nei & DT_EXT_LINK) ? (nei & 0xff) < 8 : nei <= unsigned(h.polyCount);
            if (poly.verts[j] >= h.vertCount || !neighbourOk) return "bad tile polygon";
        }
        // Off-mesh polygons have no detail entry: there are only offMeshBase of them, so
        // details[p] below would run past the end.
        if (offMesh) continue;
        // Queries walk from polygon to polygon (a ray, a corridor) and trust the mesh to be
        // consistent: each polygon convex, each inner edge shared both ways. A crafted tile that
        // is not can send them round in circles for ever.
        const auto corner = [&](int j) {
            // The modulo closes the ring for j + 1 and j + 2. Height is left out because the test
            // is made on the ground plane, x and z.
            const int v = poly.verts[j % poly.vertCount];
            return glm::vec2(verts[3 * v], verts[3 * v + 2]);
        };
        for (int j = 0; j < poly.vertCount; ++j) {
            const glm::vec2 a = corner(j), b = corner(j + 1), c = corner(j + 2);
            const glm::vec2 ab = b - a, bc = c - b;
            // In (x, z), the turn (0,0), (0,1), (1,1) gives -1 and passes, while (0,0), (1,0),
            // (1,1) gives +1 and is refused. This fixes the winding as well as convexity, and
            // corners in a straight line give 0 and pass.
            if (ab.x * bc.y - ab.y * bc.x > 0) return "bad tile polygon";  // not convex
            const unsigned nei = poly.neis[j];
            if (nei == 0 || (nei & DT_EXT_LINK)) continue;
            const dtPoly& other = polys[nei - 1];
            bool shared = false;
            for (int k = 0; k < other.vertCount && k < DT_VERTS_PER_POLYGON; ++k) {
                // Neighbours wind the same way, so a shared edge runs backwards in the other
                // polygon. If polygon 4 has an edge from vertex 3 to 7, the neighbour must have
                // one from 7 to 3 that carries the value 5, for polygon 4.
                shared |= other.neis[k] == unsigned(p + 1) &&
                          other.verts[k] == poly.verts[(j + 1) % poly.vertCount] &&
                          other.verts[(k + 1) % other.vertCount] == poly.verts[j];
            }
            if (!shared) return "bad tile polygon";
        }
        // The range ends are summed in 64 bits, since a large 32-bit base could wrap round and
        // appear to fit.
        const dtPolyDetail& detail = details[p];
        // Detour's nearest-point search reads a triangle of every polygon's detail mesh.
        if (detail.triCount == 0 ||
            uint64_t(detail.vertBase) + detail.vertCount > uint64_t(h.detailVertCount) ||
            uint64_t(detail.triBase) + detail.triCount > uint64_t(h.detailTriCount)) {
            return "bad tile detail mesh";
        }
        // A detail triangle takes four bytes, three corners and a flag byte, so only the first
        // three are checked. Low corner numbers mean the polygon's own corners and the rest its
        // extra vertices: with 4 corners and 2 extras, 0 to 5 are valid.
        for (unsigned t = detail.triBase; t < detail.triBase + detail.triCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                if (tris[4 * t + k] >= poly.vertCount + detail.vertCount)
                    return "bad tile detail mesh";
            }
        }
    }
    const std::vector<dtBVNode> nodes = array(7, h.bvNodeCount, (dtBVNode*)nullptr);
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const int i = nodes[n].i;  // a polygon (leaf) or how far to skip (negative)
        // A skip may lead at most to one past the last node, where a walk through the tree ends.
        // With 10 nodes, node 4 may hold -6, which leads to 10, but not -7.
        if (i >= 0 ? i >= h.polyCount : i < n - h.bvNodeCount) return "bad tile tree";
    }
    // The six floats of pos are the two end points, turned into a vector from a pointer range for
    // the finite test. The polygon must be one of the off-mesh ones at the end of the list.
    for (const dtOffMeshConnection& link :
         array(8, h.offMeshConCount, (dtOffMeshConnection*)nullptr)) {
        if (link.poly < h.offMeshBase || link.poly >= h.polyCount ||
            !finite({link.pos, link.pos + 6}) || !std::isfinite(link.rad)) {
            return "bad tile off-mesh link";
        }
    }
    return nullptr;
}

}  // namespace

uint64_t NavMeshData::InputHash(const NavGeometry& geometry, const NavBuildSettings& s) {
    Fnv1a hash;
    AddTileFormat(hash);
    // The resolved cell sizes are hashed, so a size of 0 and the same value written out share one
    // cache.
    for (float value : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                        s.ResolvedCellSize(), s.ResolvedCellHeight(), s.minRegionArea}) {
        hash.Add(value);
    }
    // The lengths go in before the arrays, so bytes moving from one array to the next cannot give
    // the same stream. The flags need no length, as there is one for every three indices. Order
    // counts too: the same triangles added in another sequence give another hash.
    hash.Add(geometry.vertices().size());
    hash.Add(geometry.vertices().data(), geometry.vertices().size() * sizeof(glm::vec3));
    hash.Add(geometry.indices().size());
    hash.Add(geometry.indices().data(), geometry.indices().size() * sizeof(int));
    hash.Add(geometry.walkable().data(), geometry.walkable().size());
    return hash.value();
}

int NavMeshData::polygonCount() const {
    dtMeshHeader header;
    // Copied out because the vector's bytes need not be aligned for the header type. The tile must
    // hold a full header, which TileFault checks for cached tiles and Detour writes for baked
    // ones.
    std::memcpy(&header, tile_.data(), sizeof(header));
    return header.polyCount;
}

std::optional<NavMeshData> NavMeshData::Bake(const NavGeometry& geometry,
                                             const NavBuildSettings& settings) {
    // The checks run in the order that later steps need: MakeConfig reads the first vertex and
    // divides by settings, and the grid limit must hold before the heightfield is allocated.
    if (geometry.empty()) {
        Log::Warning("navigation bake: no geometry to bake");
        return std::nullopt;
    }
    if (!SettingsValid(settings)) {
        Log::Error("navigation bake: agent settings out of range");
        return std::nullopt;
    }
    const rcConfig cfg = MakeConfig(geometry, settings);
    // Widened before multiplying, because 70000 x 70000 cells would already overflow an int.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
        Log::Error("navigation bake: " + std::to_string(cfg.width) + " x " +
                   std::to_string(cfg.height) + " cells is too large for one mesh");
        return std::nullopt;
    }
    RecastLog ctx;
    RecastPtr<rcCompactHeightfield> field = BuildWalkableField(ctx, cfg, geometry);
    std::vector<uint8_t> tile;
    if (field) tile = BuildTile(ctx, cfg, *field, settings);
    // A failed Recast step and a level with no usable ground both end here; errors that Recast
    // reported are already in the log through ctx.
    if (tile.empty()) {
        Log::Warning("navigation bake: the geometry has no walkable area for this agent");
        return std::nullopt;
    }
    return NavMeshData(std::move(tile), InputHash(geometry, settings), Origin::Baked);
}

std::optional<NavMeshData> NavMeshData::LoadCache(const std::filesystem::path& path,
                                                  uint64_t expectedHash) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened is no fault, as on a first run, so the caller bakes without a
    // warning.
    if (!in) return std::nullopt;
    const auto damaged = [&](const char* why) {
        Log::Warning("navigation cache " + path.string() + " is damaged (" + why +
                     "); baking again");
        return std::nullopt;
    };
    CacheHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof(header))) return damaged("short header");
    if (std::memcmp(header.magic, kCacheMagic, sizeof(kCacheMagic)) != 0) {
        return damaged("not a navigation cache");
    }
    // Compared before the tile is read, so an outdated cache costs only its header. Changed agent
    // settings or a new tile format lead here as well as changed geometry, and none of them counts
    // as damage.
    if (header.inputHash != expectedHash) {
        Log::Info("navigation cache " + path.string() + " was baked from other geometry");
        return std::nullopt;
    }
    // Checked before the vector is sized, since the number comes straight from the file.
    if (header.tileSize == 0 || header.tileSize > kMaxTileBytes) return damaged("bad tile size");
    std::vector<uint8_t> tile(header.tileSize);
    if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size()))) {
        return damaged("truncated");
    }
    // The tile must end exactly where the file does; reading the right number of bytes does not
    // show that by itself.
    if (in.peek() != std::ifstream::traits_type::eof()) return damaged("trailing bytes");
    // Finds accidental changes first; TileFault then examines the structure, which a matching
    // checksum says nothing about.
    if (Checksum(tile) != header.tileChecksum) return damaged("checksum mismatch");
    if (const char* fault = TileFault(tile)) return damaged(fault);
    return NavMeshData(std::move(tile), expectedHash, Origin::Cache);
}

bool NavMeshData::SaveCache(const std::filesystem::path& path) const {
    std::error_code error;
    // An error here is not examined, because opening the file below then fails and is reported
    // there.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    // The data goes to a neighbouring file that is renamed at the end, so an interrupted write
    // leaves the earlier cache in place. Being in the same folder lets the rename replace the file
    // without copying.
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        CacheHeader header{};
        std::memcpy(header.magic, kCacheMagic, sizeof(kCacheMagic));
        header.inputHash = inputHash_;
        header.tileSize = tile_.size();
        header.tileChecksum = Checksum(tile_);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(tile_.data()),
                  static_cast<std::streamsize>(tile_.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers all
        // the steps above it.
        if (!out.flush()) {
            Log::Warning("navigation cache " + path.string() + " could not be written");
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Warning("navigation cache " + path.string() +
                     " could not be written: " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<NavMeshData> NavMeshData::LoadOrBake(const NavGeometry& geometry,
                                                   const NavBuildSettings& settings,
                                                   const std::filesystem::path& cachePath) {
    if (!cachePath.empty()) {
        // The hash covers geometry, settings and tile format, so a cache is used only if a bake
        // now would start from the same input. An empty path turns caching off for both reading
        // and writing.
        if (auto cached = LoadCache(cachePath, InputHash(geometry, settings))) return cached;
    }
    std::optional<NavMeshData> baked = Bake(geometry, settings);
    // The result of saving is ignored because the baked mesh is usable without a file. A failed
    // bake stores nothing, so the next call tries again.
    if (baked && !cachePath.empty()) baked->SaveCache(cachePath);
    return baked;
}

}  // namespace lk
