#pragma once
// The root of a HUD: its elements (RectTransforms and graphics below it) are laid out over the
// whole screen and drawn over the 3D picture.
//
// The scaler: elements are designed against referenceResolution; on another screen the canvas
// scales by the screen's width ratio (match 0), its height ratio (match 1) or a blend of the two
// in log space, as phones of any shape need. Canvases draw in sortingOrder (lower first).
#include <glm/vec2.hpp>

#include "platform/render/EnabledSet.h"

namespace lk::ui {

class Canvas : public InEnabledSet<Canvas> {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    int sortingOrder = 0;

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactor(glm::ivec2 screen) const;
    // The canvas' own size in units: the screen divided by the scale factor.
    glm::vec2 Size(glm::ivec2 screen) const;
};

}  // namespace lk::ui
