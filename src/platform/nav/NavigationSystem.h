#pragma once
// The world's navigation: the meshes of the enabled NavMeshSurfaces and the crowd of enabled
// NavMeshAgents. Add one to the world before scenes load:
//
//     world.AddSystem<NavigationSystem>();
//
// A surface is baked (or loaded from its cache file) the first time navigation is needed after
// it is enabled: the next frame, or an earlier query. Agents step once a frame in the systems'
// Update (after the components' Update, timed sequences and tweens, in scaled time); their objects
// are then moved and turned.
#include <filesystem>
#include <vector>

#include "platform/nav/Navigation.h"
#include "platform/runtime/System.h"
#include "platform/scene/Component.h"

namespace lk {

class NavMeshAgent;
class NavMeshSurface;
class World;

// A navigation component (a surface, an agent) is part of its world's navigation while enabled:
// it derives from InNavigation<T> in place of Component. In a world without a NavigationSystem
// it warns when enabled, saying what that means for it (T::kWithoutNavigation).
template <class T>
class InNavigation : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

class NavigationSystem : public System {
public:
    // The system of this world; null when the world has none (or there is no world).
    static NavigationSystem* Of(const World* world);

    // Builds the surfaces enabled since the last call first, so every query sees every map.
    Navigation& navigation();

    // Cache files of surfaces are relative to this folder; the user's cache folder when empty
    // (an installed game cannot write its resources). A name that leaves the folder gives no
    // path: that surface bakes without a cache.
    void SetCacheDirectory(std::filesystem::path directory) {
        cacheDirectory_ = std::move(directory);
    }
    std::filesystem::path CachePath(const std::string& cacheFile) const;

    void Update(float delta) override;

private:
    friend class InNavigation<NavMeshAgent>;
    friend class InNavigation<NavMeshSurface>;
    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface);
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

    Navigation navigation_;
    std::filesystem::path cacheDirectory_;
    std::vector<NavMeshSurface*> unbuilt_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace lk
