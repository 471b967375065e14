/*
 * Shows or hides the chapter panel and writes the chosen chapter to the preferences, with the
 * setting read once in Awake.
 */
#include "levels/ToolController.h"

#include "core/Pref.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Settings.h"

LK_REGISTER_COMPONENT(ToolController) {
    type.Field("tool", &ToolController::tool);
    type.Method("OnOff", &ToolController::OnOff);
    type.Method("btn_Chapter", &ToolController::btn_Chapter);
}

void ToolController::Awake() {
    if (lk::Settings::GetBool("chapterPanel", false)) return;
    if (lk::GameObject* panel = tool.get()) panel->SetActive(false);
    gameObject().SetActive(false);
}

void ToolController::OnOff() {
    if (lk::GameObject* panel = tool.get()) panel->SetActive(!panel->activeSelf());
}

void ToolController::btn_Chapter(int chapter) {
    // Both the chapter to load and the saved point are set, so the two agree on the same number.
    Pref::SetPointLoadChapter(chapter);
    Pref::SetPointSave(chapter);
}
