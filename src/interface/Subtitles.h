#pragma once
// Subtitles for the voice lines: while the game controller's voice channel plays a clip whose
// line is in the locale tables ("voice_" + the clip's name), the line is written at the bottom of
// the screen, at the size and on the backing the player's settings ask for (on by default).
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Subtitles : public lk::Component {
public:
    lk::Ref<lk::GameObject> panel;
    lk::Ref<lk::ui::Image> background;
    lk::Ref<lk::ui::Text> line;

    void Update() override;
};
