#pragma once
// Base of the HUD elements that draw (Image, Text): a colour, whether pointers stop on it, how
// it turns into overlay items for the render frame, and the stencil state it is drawn with.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace lk::ui {

// Where an element is drawn, as the render overlay wants it: pixels from the top-left corner.
struct OverlayBox {
    glm::vec2 position{0.0f};  // top-left corner of the unrotated rectangle
    glm::vec2 size{0.0f};
    float rotation = 0.0f;   // degrees clockwise on screen
    float unitScale = 1.0f;  // pixels per canvas unit (font sizes, corner radii)
};

// The stencil state a graphic is drawn with, from the masks around it (ui::Mask): inside n masks
// a graphic is drawn where the stencil equals n; a mask's own graphic raises the stencil.
struct UiMaterial {
    StencilCompare stencilComp = StencilCompare::Always;
    int stencilRef = 0;
    StencilOp stencilOp = StencilOp::Keep;
    bool colorWrite = true;
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // pointers stop here (and reach the handlers above it)

    // A control's state colour (a Button pressed or disabled) multiplies `color` when drawn.
    void SetTint(const glm::vec4& tint) { tint_ = tint; }
    const glm::vec4& tint() const { return tint_; }
    glm::vec4 drawColor() const { return color * tint_; }

    virtual void AppendOverlay(const OverlayBox& box, std::vector<OverlayItem>& out) const = 0;
    // The material actually drawn with, given the one the masks around it ask for: the same,
    // unless a graphic draws itself differently (an image drawn only outside its mask).
    virtual UiMaterial GetModifiedMaterial(const UiMaterial& base) const { return base; }

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace lk::ui
