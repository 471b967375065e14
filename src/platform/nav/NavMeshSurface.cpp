/*
 * Turns the shapes beneath a surface's object into world-space geometry, and that geometry into a
 * mesh that agents can use. Build drives the path: it collects the geometry, obtains mesh data for
 * it and the current settings, then adds that data to a Navigation. The id it gets back is kept in
 * mesh_ and is what Release later needs to take the mesh out again, so a second Build must wait
 * for a Release. The cache name is checked separately, when the field is loaded.
 */
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/DataFile.h"
#include "platform/nav/NavMeshBox.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"

namespace lk {
namespace {

// A mesh collider's triangles and boxes sit at `center` in its object's frame.
void AddMeshCollider(NavGeometry& geometry, const MeshCollider& mesh) {
    const glm::mat4 frame = mesh.transform().localToWorldMatrix();
    // The centre is added before the matrix applies, so it turns and scales with the object.
    const auto world = [&](glm::vec3 local) {
        return glm::vec3(frame * glm::vec4(mesh.center + local, 1.0f));
    };
    const int vertexCount = static_cast<int>(mesh.vertices.size());
    // An incomplete last triangle is dropped: with 7 indices, i = 0 and 3 run, and at 6 the test 8
    // < 7 ends the loop.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // One bad index costs only its own triangle; without this test the lookups below would
        // read outside the vertices.
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertexCount) continue;
        geometry.AddTriangle(world(mesh.vertices[a]), world(mesh.vertices[b]),
                             world(mesh.vertices[c]));
    }
    for (size_t i = 0; i < std::min(mesh.boxCenters.size(), mesh.boxSizes.size()); ++i) {
        geometry.AddBox(frame, mesh.center + mesh.boxCenters[i], mesh.boxSizes[i]);
    }
}

}  // namespace

// Bit n stands for layer n, so names on layers 0 and 3 give 1 + 8 = 9. If every listed name is
// unknown the mask is 0 and no collider passes.
uint32_t NavMeshSurface::ColliderLayerMask() const {
    if (colliderLayers.empty()) return ~0u;
    uint32_t mask = 0;
    for (const std::string& name : colliderLayers) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("NavMeshSurface on " + gameObject().path() + ": no layer named '" + name +
                         "'");
        } else {
            mask |= 1u << layer;
        }
    }
    return mask;
}

NavGeometry NavMeshSurface::CollectGeometry() const {
    NavGeometry geometry;
    for (const NavMeshBox* box : gameObject().GetComponentsInChildren<NavMeshBox>()) {
        if (!box->enabled()) continue;
        geometry.AddBox(box->transform().localToWorldMatrix(), box->center, box->size,
                        box->walkable);
    }
    // The layer mask applies to colliders alone; the boxes above are taken whatever their layer.
    if (!useColliders) return geometry;
    const uint32_t mask = ColliderLayerMask();
    for (const Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
        if (!collider->enabled() || collider->isTrigger || collider->attachedRigidbody() ||
            !(mask & (1u << collider->gameObject().layer()))) {
            continue;
        }
        // Other collider shapes pass the filter but add nothing.
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            geometry.AddBox(box->transform().localToWorldMatrix(), box->center, box->size);
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
            AddMeshCollider(geometry, *mesh);
        }
    }
    return geometry;
}

// A cellSize of 0 is handed on as it is. These values are part of the input hash, so changing one
// makes an existing cache stale.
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

void FieldTraits<NavCacheFile>::Load(NavCacheFile& out, const Json& j, ValueContext& ctx) {
    std::string path;
    FieldTraits<std::string>::Load(path, j, ctx);
    // An empty name is let through because it means no caching. On refusal, out keeps the path it
    // had.
    if (!path.empty() && !StaysInsideFolder(path))
        return ctx.Error("'" + path + "' is outside the navigation cache folder");
    out.path = std::move(path);
}

Json FieldTraits<NavCacheFile>::Save(const NavCacheFile& v) {
    return v.path;
}

void NavMeshSurface::Build(Navigation& navigation, const std::filesystem::path& cachePath) {
    const NavGeometry geometry = CollectGeometry();
    if (geometry.empty()) {
        Log::Warning("NavMeshSurface on " + gameObject().path() +
                     ": nothing beneath it is marked for navigation");
        return;
    }
    std::optional<NavMeshData> data = NavMeshData::LoadOrBake(geometry, settings(), cachePath);
    if (!data) return;
    mesh_ = navigation.AddMesh(*data);
    // Set only once the mesh was accepted, so an origin implies a mesh in use. AddMesh copies the
    // tile, so data may go out of scope here.
    if (mesh_) origin_ = data->origin();
}

void NavMeshSurface::Release(Navigation& navigation) {
    // Harmless after a failed Build: an id that is not found is ignored.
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
    type.Field("useColliders", &NavMeshSurface::useColliders);
    type.Field("colliderLayers", &NavMeshSurface::colliderLayers);
}
