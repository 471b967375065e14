#pragma once
// The intro picture story of a new game: four pages (picture i with text i), turned by the next
// button; the skip button appears after 3 s. Its end builds the level of the stored checkpoint
// (SaveGame::LoadSave) and shows the tap-to-start panel. While page 2 is up the texts are left
// as they are (page 1's text stays under page 2's picture).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

class IntroGame : public lk::Component {
public:
    std::vector<lk::Ref<lk::GameObject>> IntroImg, Introtxt;
    int id = 0;
    lk::Ref<lk::ui::RectTransform> rectTransform;  // turned a quarter clockwise per page
    lk::Ref<lk::GameObject> Btn_Skip;

    void OnEnable() override;

    void SetStatus();
    void Btn_next();
    void Btn_Ship();
    void SetFinish();

private:
    lk::Sequence StartIntro();
};
