#pragma once
// A map's navigation mesh. On the map's root object it gathers the shapes of the active objects
// beneath it (itself included) that are marked for navigation, bakes them for its agent settings
// and hands the mesh to the world's NavigationSystem while it is enabled. The bake is cached in
// `cacheFile`; an unchanged map loads the cache, a changed one bakes again and rewrites it.
//
// Marked for navigation: an enabled NavMeshBox; with `useColliders`, also every enabled static
// solid BoxCollider and MeshCollider (no Rigidbody, not a trigger) on the `colliderLayers`.
// Shapes are read once, when the mesh is built: objects switched on or moved later are not in it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/NavMeshData.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/TypeRegistry.h"

namespace lk {

// The name of a surface's cache file. The file is written over, so a name that is absolute or
// steps out of the cache folder with ".." is refused when the scene loads.
struct NavCacheFile {
    std::string path;
};

template <>
struct FieldTraits<NavCacheFile> {
    static void Load(NavCacheFile& out, const Json& j, ValueContext& ctx);
    static Json Save(const NavCacheFile& v);
    static void Copy(const NavCacheFile& from, NavCacheFile& to, const CloneMap&) { to = from; }
};

class NavMeshSurface : public InNavigation<NavMeshSurface> {
public:
    static constexpr const char* kWithoutNavigation = "no navigation mesh";

    // Relative to the NavigationSystem's cache folder (the user's cache folder by default), e.g.
    // "Maps/Map1.navmesh". Empty: bake on every load, cache nothing.
    NavCacheFile cacheFile;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.0f;  // 0: a third of the agent radius
    float minRegionArea = 2.0f;
    bool useColliders = false;
    std::vector<std::string> colliderLayers;  // layer names; empty: every layer

    // The shapes as the bake will see them (world space).
    NavGeometry CollectGeometry() const;
    NavBuildSettings settings() const;
    // Where the mesh in use came from; empty before it is built or when the bake failed.
    std::optional<NavMeshData::Origin> origin() const { return origin_; }

private:
    friend class NavigationSystem;
    uint32_t ColliderLayerMask() const;
    void Build(Navigation& navigation, const std::filesystem::path& cachePath);
    void Release(Navigation& navigation);

    NavMeshId mesh_;
    std::optional<NavMeshData::Origin> origin_;
};

}  // namespace lk
