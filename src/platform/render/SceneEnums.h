#pragma once
// Names of the render enumerations in scene data ("mesh": "Capsule", "type": "Spot"), declared
// here because LK_ENUM declares new enumerations and these already exist in platform/render.
#include "platform/render/RenderFrame.h"
#include "platform/scene/Enum.h"

#define LK_NAME_ENUM(Type, names)                                                    \
    template <>                                                                      \
    struct lk::EnumInfo<lk::Type> {                                                  \
        static constexpr bool kDeclared = true;                                      \
        static const ::lk::EnumTable& Table() {                                      \
            static const ::lk::EnumTable table = ::lk::ParseEnumTable(#Type, names); \
            return table;                                                            \
        }                                                                            \
    }

LK_NAME_ENUM(MeshKind, "Box, Sphere, Cylinder, Capsule, Plane, Quad, Text");
LK_NAME_ENUM(LightType, "Directional, Point, Spot");
LK_NAME_ENUM(TextAlign, "Left, Center, Right");
LK_NAME_ENUM(TextAnchorY, "Top, Middle, Bottom");
LK_NAME_ENUM(SurfacePattern, "None, Stripes, Checker, Grid, Noise");

#undef LK_NAME_ENUM
