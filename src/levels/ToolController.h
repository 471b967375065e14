#pragma once
// The developer's chapter panel: a button that shows and hides a panel of chapter buttons, each
// storing its chapter as the one the next game load starts at. Only a game started with
// --chapter-panel (the "chapterPanel" setting) shows it; otherwise its object switches itself off.
#include "platform/scene/Component.h"

class ToolController : public lk::Component {
public:
    lk::Ref<lk::GameObject> tool;  // the panel

    void Awake() override;
    void OnOff();
    void btn_Chapter(int chapter);
};
