#pragma once
// The main menu (scene 1): start, continue, settings (look sensitivity, music, sound, and the
// desktop settings of PcSettings), language and quit. The game scene is loaded in the
// background as soon as the menu opens, its activation held: start and continue only release it.
// Every button first plays the click.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/io/SceneManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

class LoadMenu : public lk::Component {
public:
    using Element = lk::Ref<lk::GameObject>;
    Element Content, StartGame, LoadGame, Setting, Language, Quit;
    Element Setting1;              // the settings panel
    Element checkMusic, checkSfx;  // the toggles' tick marks
    Element LanguageUi;
    lk::Ref<lk::AudioSource> mussic;  // the menu's own music source, if the scene has one
    lk::Ref<lk::ui::Slider> Slider;   // look sensitivity, 0..1
    bool CheckMussic = true;
    std::shared_ptr<lk::AsyncOperation> asyncLoad;

    void Start() override;

    void GameHome(float time);
    void HideStart();
    void Btn_Start();
    void LoadChapters();
    void Btn_Setting();
    void ClosedSetting();
    void Btn_SetMussic();
    void Btn_SetSound();
    void langugae(bool status);
    void QuitGame();

private:
    lk::Sequence ShowHome(float time);
    void ShowMainButtons(bool shown);
    void ReleaseGame();
};
