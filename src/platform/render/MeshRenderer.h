#pragma once
// Draws a primitive mesh (see Meshes.h for their sizes) with the renderer's materials.
#include "platform/render/Renderer.h"

namespace lk {

class MeshRenderer : public Renderer {
public:
    MeshKind mesh = MeshKind::Box;

    Bounds localBounds() const override;
    DrawItem MakeDrawItem() const override;
};

}  // namespace lk
