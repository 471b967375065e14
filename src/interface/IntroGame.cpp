/*
 * Steps through the intro by one index, id, which SetStatus turns into the active picture and
 * text. Enabling the object shows the page id stands at and starts the wait for the skip button.
 * Btn_next and Btn_Ship both end in SetFinish, which hands over to SaveGame and UiManager and
 * switches the intro object off.
 */
#include "interface/IntroGame.h"

#include "audiovisual/AudioManagers.h"
#include "core/SaveGame.h"
#include "interface/UiManager.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/Transform.h"

LK_REGISTER_COMPONENT(IntroGame) {
    using I = IntroGame;
    type.Field("IntroImg", &I::IntroImg);
    type.Field("Introtxt", &I::Introtxt);
    type.Field("id", &I::id);
    type.Field("rectTransform", &I::rectTransform);
    type.Field("Btn_Skip", &I::Btn_Skip);
    type.Method("SetStatus", &I::SetStatus);
    type.Method("Btn_next", &I::Btn_next);
    type.Method("Btn_Ship", &I::Btn_Ship);
    type.Method("SetFinish", &I::SetFinish);
}

namespace {
void Click() {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->ButtonClick, 1);
}
}  // namespace

void IntroGame::OnEnable() {
    SetStatus();
    StartSequence(StartIntro());
}

lk::Sequence IntroGame::StartIntro() {
    co_await lk::Wait(3);
    if (lk::GameObject* skip = Btn_Skip.get()) skip->SetActive(true);
}

void IntroGame::SetStatus() {
    // Only the picture whose index equals id stays on, so an id outside the list hides them all.
    for (size_t i = 0; i < IntroImg.size(); ++i)
        if (lk::GameObject* picture = IntroImg[i].get())
            picture->SetActive(static_cast<int>(i) == id);
    if (id == 2) return;
    for (size_t i = 0; i < Introtxt.size(); ++i)
        if (lk::GameObject* text = Introtxt[i].get()) text->SetActive(static_cast<int>(i) == id);
}

void IntroGame::Btn_next() {
    id += 1;
    SetStatus();
    if (id == 4) SetFinish();
    Click();
    // The angle is set from id and not added to the last one: page 1 gives -90 degrees, page 3
    // gives -270.
    if (lk::ui::RectTransform* rect = rectTransform.get())
        rect->transform().SetLocalEulerAngles({0, 0, -90.f * static_cast<float>(id)});
}

void IntroGame::Btn_Ship() {
    // No index equals -1, so SetStatus hides every picture and text.
    id = -1;
    SetStatus();
    Click();
    SetFinish();
}

void IntroGame::SetFinish() {
    if (SaveGame* save = SaveGame::instance.get()) save->LoadSave();
    if (UiManager* ui = UiManager::ins.get()) ui->SetStart(false);
    gameObject().SetActive(false);
}
