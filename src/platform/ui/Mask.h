#pragma once
// A mask: the graphic on its object (an Image) writes its shape into the stencil, and the
// graphics below it are drawn only inside that shape (masks nest: inside two masks means inside
// both). `showMaskGraphic` off keeps the shape itself from being drawn. An image can ask to be
// drawn only outside the mask instead (GetModifiedMaterial with a not-equal comparison).
//
//     {"name": "Frame", "components": [{"type": "RectTransform", ...}, {"type": "Image", ...},
//                                      {"type": "Mask", "showMaskGraphic": true}],
//      "children": [... drawn inside Frame's shape only ...]}
#include "platform/scene/Component.h"

namespace lk::ui {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace lk::ui
