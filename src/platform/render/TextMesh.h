#pragma once
// 3D text: drawn in the object's XY plane, readable from a camera looking along the object's +Z,
// in its own colour, unlit (so signs stay readable in the dark). With a `key` it shows the
// localisation table's text for that key and follows the current language, as a HUD text does.
#include <string>

#include "platform/render/Renderer.h"

namespace lk {

class TextMesh : public Renderer {
public:
    ~TextMesh() override;
    std::string text;
    std::string key;  // when set, text comes from the localisation tables
    float characterSize = 0.1f;  // metres per em
    glm::vec4 color{1.0f};
    TextAlign alignment = TextAlign::Center;
    TextAnchorY anchor = TextAnchorY::Middle;

    void OnEnable() override;
    void OnDisable() override;
    Bounds localBounds() const override;
    DrawItem MakeDrawItem() const override;

private:
    WorldText worldText() const;
    void Localize();
    int listener_ = 0;
};

}  // namespace lk
