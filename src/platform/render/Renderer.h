#pragma once
// Base of the components that draw something: a materials list, a sorting order and world
// bounds. MeshRenderer draws a primitive, TextMesh 3D text.
#include <vector>

#include "platform/render/EnabledSet.h"
#include "platform/render/Materials.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderFrame.h"

namespace lk {

class Renderer : public InEnabledSet<Renderer> {
public:
    // The list can be replaced whole (button states swap it). A primitive has one surface: of
    // several materials the last one set shows, as each draws over the one before.
    std::vector<MaterialRef> materials;
    int sortingOrder = 0;  // among blended items: lower draws first

    MaterialRef sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    // The material the picture shows (the last one set), or null.
    MaterialRef visibleMaterial() const;

    // Box around what it draws, in world space.
    Bounds bounds() const;
    virtual Bounds localBounds() const = 0;

    // What the renderer draws this frame (model matrix, mesh, material), for the render system.
    virtual DrawItem MakeDrawItem() const;
};

}  // namespace lk
