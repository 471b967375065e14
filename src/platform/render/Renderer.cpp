/*
 * Supplies what the drawing components share: the choice of material, world bounds, and a draw
 * item for subclasses to complete.
 */
#include "platform/render/Renderer.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/GameObject.h"

namespace lk {

MaterialRef Renderer::visibleMaterial() const {
    // Searching from the back skips empty slots: {A, B, null} gives B.
    for (auto it = materials.rbegin(); it != materials.rend(); ++it) {
        if (*it) return *it;
    }
    return nullptr;
}

Bounds Renderer::bounds() const {
    return TransformBounds(localBounds(), transform().localToWorldMatrix());
}

DrawItem Renderer::MakeDrawItem() const {
    DrawItem item;
    item.model = transform().localToWorldMatrix();
    // With no material set, the item keeps Material's defaults, opaque white.
    if (MaterialRef m = visibleMaterial()) item.material = *m;
    item.sortingOrder = sortingOrder;
    return item;
}

}  // namespace lk
