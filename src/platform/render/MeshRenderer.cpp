/*
 * Supplies a primitive's bounds and mesh kind to the base Renderer, with a fallback for Text,
 * which has no primitive mesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/SceneEnums.h"
#include "platform/scene/Reflection.h"

namespace lk {

Bounds MeshRenderer::localBounds() const {
    return mesh == MeshKind::Text ? Bounds{} : PrimitiveBounds(mesh);
}

DrawItem MeshRenderer::MakeDrawItem() const {
    // The base fills in the rest of the item; only the mesh is set here.
    DrawItem item = Renderer::MakeDrawItem();
    item.mesh = mesh == MeshKind::Text ? MeshKind::Box : mesh;  // text is TextMesh's
    return item;
}

LK_REGISTER_COMPONENT(MeshRenderer) {
    type.Field("mesh", &MeshRenderer::mesh);
    type.Field("materials", &MeshRenderer::materials);
    type.Field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace lk
