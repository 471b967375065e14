#pragma once
// Enumerations of the HUD components and their names in scene data ("alignment":
// "MiddleCenter"; the image's FillMethod is the render overlay's, named with the render ones).
#include "platform/render/SceneEnums.h"
#include "platform/scene/Enum.h"

namespace lk::ui {

// Where a text sits in its rectangle: vertically upper/middle/lower, horizontally
// left/center/right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace lk::ui

LK_ENUM_NAMES(lk::ui::TextAnchor,
              "UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
              "LowerLeft, LowerCenter, LowerRight");
