#pragma once
// Enumerations of the HUD components and their names in scene data ("alignment":
// "MiddleCenter", "fillMethod": "Radial").
#include "platform/render/RenderFrame.h"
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

// FillMethod is the render overlay's own enumeration (platform/render/RenderFrame.h); both get
// their names here, as LK_ENUM would give a new enumeration its names.
#define LK_UI_NAME_ENUM(Type, name, names)                                          \
    template <>                                                                     \
    struct lk::EnumInfo<Type> {                                                     \
        static constexpr bool kDeclared = true;                                     \
        static const ::lk::EnumTable& Table() {                                     \
            static const ::lk::EnumTable table = ::lk::ParseEnumTable(name, names); \
            return table;                                                           \
        }                                                                           \
    }

LK_UI_NAME_ENUM(lk::FillMethod, "FillMethod", "None, Horizontal, Vertical, Radial");
LK_UI_NAME_ENUM(lk::ui::TextAnchor, "TextAnchor",
                "UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
                "LowerLeft, LowerCenter, LowerRight");

#undef LK_UI_NAME_ENUM
