#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Log.h"
#include "platform/nav/NavMeshBox.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

NavGeometry NavMeshSurface::CollectGeometry() const {
    NavGeometry geometry;
    for (const NavMeshBox* box : gameObject().GetComponentsInChildren<NavMeshBox>()) {
        geometry.AddBox(box->transform().localToWorldMatrix(), box->center, box->size,
                        box->walkable);
    }
    return geometry;
}

NavBuildSettings NavMeshSurface::settings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.minRegionArea = minRegionArea;
    return s;
}

void NavMeshSurface::OnEnable() {
    if (NavigationSystem* system = NavigationSystem::Of(world())) {
        system->Add(*this);
    } else {
        Log::Warning("NavMeshSurface on " + gameObject().path() +
                     ": the world has no NavigationSystem; no navigation mesh");
    }
}

void NavMeshSurface::OnDisable() {
    if (NavigationSystem* system = NavigationSystem::Of(world())) system->Remove(*this);
}

void NavMeshSurface::Build(Navigation& navigation, const std::filesystem::path& cachePath) {
    const NavGeometry geometry = CollectGeometry();
    if (geometry.empty()) {
        Log::Warning("NavMeshSurface on " + gameObject().path() + ": no NavMeshBox beneath it");
        return;
    }
    std::optional<NavMeshData> data = NavMeshData::LoadOrBake(geometry, settings(), cachePath);
    if (!data) return;
    mesh_ = navigation.AddMesh(*data);
    if (mesh_) origin_ = data->origin();
}

void NavMeshSurface::Release(Navigation& navigation) {
    navigation.RemoveMesh(mesh_);
    mesh_ = {};
    origin_.reset();
}

}  // namespace lk

using lk::NavMeshSurface;

LK_REGISTER_COMPONENT(NavMeshSurface) {
    type.Field("cacheFile", &NavMeshSurface::cacheFile);
    type.Field("agentRadius", &NavMeshSurface::agentRadius);
    type.Field("agentHeight", &NavMeshSurface::agentHeight);
    type.Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb);
    type.Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
    type.Field("cellSize", &NavMeshSurface::cellSize);
    type.Field("minRegionArea", &NavMeshSurface::minRegionArea);
}
