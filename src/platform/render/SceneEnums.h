#pragma once
// Names of the render enumerations in scene data ("mesh": "Capsule", "type": "Spot",
// "fillMethod": "Radial").
#include "platform/render/RenderFrame.h"
#include "platform/scene/Enum.h"

LK_ENUM_NAMES(lk::MeshKind, "Box, Sphere, Cylinder, Capsule, Plane, Quad, Text");
LK_ENUM_NAMES(lk::LightType, "Directional, Point, Spot");
LK_ENUM_NAMES(lk::TextAlign, "Left, Center, Right");
LK_ENUM_NAMES(lk::TextAnchorY, "Top, Middle, Bottom");
LK_ENUM_NAMES(lk::SurfacePattern, "None, Stripes, Checker, Grid, Noise");
LK_ENUM_NAMES(lk::FillMethod, "None, Horizontal, Vertical, Radial");
