#pragma once
// Base of the HUD elements that draw (Image, Text): a colour, whether pointers stop on it, and
// how it turns into overlay items for the render frame.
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

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // pointers stop here (and reach the handlers above it)

    // A control's state colour (a Button pressed or disabled) multiplies `color` when drawn.
    void SetTint(const glm::vec4& tint) { tint_ = tint; }
    const glm::vec4& tint() const { return tint_; }
    glm::vec4 drawColor() const { return color * tint_; }

    virtual void AppendOverlay(const OverlayBox& box, std::vector<OverlayItem>& out) const = 0;

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace lk::ui
