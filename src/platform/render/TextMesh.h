#pragma once
// 3D text: drawn in the object's XY plane, readable from a camera looking along the object's +Z,
// in its own colour, unlit (so signs stay readable in the dark).
#include <string>

#include "platform/render/Renderer.h"

namespace lk {

class TextMesh : public Renderer {
public:
    std::string text;
    float characterSize = 0.1f;  // metres per em
    glm::vec4 color{1.0f};
    TextAlign alignment = TextAlign::Center;
    TextAnchorY anchor = TextAnchorY::Middle;

    Bounds localBounds() const override;
    DrawItem MakeDrawItem() const override;

private:
    WorldText worldText() const;
};

}  // namespace lk
