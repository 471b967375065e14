#pragma once
// A baked navigation mesh: the polygons an agent can walk on, as one Detour tile, plus the hash
// of the geometry and settings it was baked from. Baking is slow (tens to hundreds of ms for a
// map), so a bake is cached in a file and loaded again while its input hash matches.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/nav/NavGeometry.h"

namespace lk {

class NavMeshData {
public:
    enum class Origin { Baked, Cache };

    // Runs the Recast pipeline. Empty geometry or geometry with no walkable area gives nullopt
    // and a log line.
    static std::optional<NavMeshData> Bake(const NavGeometry& geometry,
                                           const NavBuildSettings& settings);

    // Reads a cache file written by SaveCache. A missing file or one baked from other input
    // gives nullopt quietly; a damaged one gives nullopt and a warning.
    static std::optional<NavMeshData> LoadCache(const std::filesystem::path& path,
                                                uint64_t expectedHash);
    // Writes through a temporary file renamed into place, so readers never see half a file.
    bool SaveCache(const std::filesystem::path& path) const;

    // The cache when it matches the input, else a fresh bake written to the cache. An empty
    // path bakes without caching. A cache that cannot be written only costs a warning.
    static std::optional<NavMeshData> LoadOrBake(const NavGeometry& geometry,
                                                 const NavBuildSettings& settings,
                                                 const std::filesystem::path& cachePath);

    // FNV-1a over the geometry, the settings and the tile format: equal inputs give equal
    // hashes on every run and machine of the same build.
    static uint64_t InputHash(const NavGeometry& geometry, const NavBuildSettings& settings);

    uint64_t inputHash() const { return inputHash_; }
    Origin origin() const { return origin_; }
    int polygonCount() const;
    // The Detour tile as dtCreateNavMeshData laid it out; Navigation copies it when added.
    const std::vector<uint8_t>& tile() const { return tile_; }

private:
    NavMeshData(std::vector<uint8_t> tile, uint64_t inputHash, Origin origin)
        : tile_(std::move(tile)), inputHash_(inputHash), origin_(origin) {}

    std::vector<uint8_t> tile_;
    uint64_t inputHash_ = 0;
    Origin origin_ = Origin::Baked;
};

}  // namespace lk
