/*
 * Waits for a fresh press while the start panel is up, then starts the mission and retires its own
 * object. Presses made before the panel appears are ignored, not remembered.
 */
#include "interface/Tutorial.h"

#include "interface/UiManager.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Tutorial) {}

void Tutorial::Update() {
    using lk::Input;
    const bool pressed =
        (Input::touchCount() > 0 && Input::GetTouch(0).phase == lk::TouchPhase::Began) ||
        Input::GetMouseButtonDown(lk::MouseButton::Left);
    UiManager* ui = UiManager::ins.get();
    if (!pressed || !ui || !ui->GetTutorial()) return;
    ui->StartMissionGame();
    gameObject().SetActive(false);
}
