/*
 * Runs the main menu by switching its elements on and off and by holding the game scene's load in
 * asyncLoad. Settings and language take the place of the main buttons through HideStart, and
 * GameHome brings the buttons back after a delay. Btn_Start and LoadChapters differ only in the
 * save point they write, and both write it before ReleaseGame, so the preferences are set when the
 * game scene takes over.
 */
#include "interface/LoadMenu.h"

#include "audiovisual/AudioManagers.h"
#include "core/Pref.h"
#include "monetisation/AnalyticsSet.h"
#include "monetisation/CheckInternet.h"
#include "monetisation/CheckMarketing.h"
#include "monetisation/ManagerAds.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/services/Application.h"

LK_REGISTER_COMPONENT(LoadMenu) {
    using L = LoadMenu;
    type.Field("Content", &L::Content);
    type.Field("StartGame", &L::StartGame);
    type.Field("LoadGame", &L::LoadGame);
    type.Field("Setting", &L::Setting);
    type.Field("Language", &L::Language);
    type.Field("Quit", &L::Quit);
    type.Field("Setting1", &L::Setting1);
    type.Field("checkMusic", &L::checkMusic);
    type.Field("checkSfx", &L::checkSfx);
    type.Field("LanguageUi", &L::LanguageUi);
    type.Field("mussic", &L::mussic);
    type.Field("Slider", &L::Slider);
    type.Field("CheckMussic", &L::CheckMussic);
    type.Method("GameHome", &L::GameHome);
    type.Method("HideStart", &L::HideStart);
    type.Method("Btn_Start", &L::Btn_Start);
    type.Method("LoadChapters", &L::LoadChapters);
    type.Method("Btn_Setting", &L::Btn_Setting);
    type.Method("ClosedSetting", &L::ClosedSetting);
    type.Method("Btn_SetMussic", &L::Btn_SetMussic);
    type.Method("Btn_SetSound", &L::Btn_SetSound);
    type.Method("langugae", &L::langugae);
    type.Method("QuitGame", &L::QuitGame);
}

namespace {

void Click() {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->ButtonClick, 1);
}

void Show(const lk::Ref<lk::GameObject>& element, bool shown) {
    if (lk::GameObject* o = element.get()) o->SetActive(shown);
}

}  // namespace

void LoadMenu::Start() {
    constexpr int kGameScene = 2;
    if (!CheckMarketing::Active())
        if (ManagerAds* ads = ManagerAds::ins.get()) ads->ShowBanner();
    GameHome(0.5f);
    asyncLoad = world()->scenes().LoadSceneAsync(kGameScene);
    if (asyncLoad) asyncLoad->allowSceneActivation = false;
    if (lk::AudioSource* m = mussic.get()) m->mute = !CheckMussic;
    const CheckInternet* net = CheckInternet::instance.get();
    // A missing CheckInternet is reported as "False", like a failed check.
    AnalyticsSet::SetStatusInternet(net && net->checkInternet ? "True" : "False");
}

void LoadMenu::GameHome(float time) {
    StartSequence(ShowHome(time));
}

// The content frame comes first and the buttons 0.1 s later, so GameHome(0.5) shows the buttons
// after 0.6 s.
lk::Sequence LoadMenu::ShowHome(float time) {
    co_await lk::Wait(time);
    Show(Content, true);
    co_await lk::Wait(0.1f);
    ShowMainButtons(true);
}

void LoadMenu::ShowMainButtons(bool shown) {
    // The list holds pointers, so the references themselves are not copied.
    for (const Element* button : {&StartGame, &LoadGame, &Setting, &Language, &Quit})
        Show(*button, shown);
}

void LoadMenu::HideStart() {
    Show(Content, false);
    ShowMainButtons(false);
}

void LoadMenu::ReleaseGame() {
    // If the load could not be started there is nothing to release and the menu stays.
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

void LoadMenu::Btn_Start() {
    Click();
    // Both points go to 0, so the game starts at the beginning and a later continue has no old
    // chapter to return to.
    Pref::SetPointSave(0);
    Pref::SetPointLoadChapter(0);
    Pref::ResetData();
    ReleaseGame();
}

void LoadMenu::LoadChapters() {
    Click();
    Pref::ResetData();
    // Set after the reset, so the chapter point is the save point that stands when the game scene
    // takes over.
    Pref::SetPointSave(Pref::GetPointLoadChapter());
    ReleaseGame();
}

void LoadMenu::Btn_Setting() {
    Click();
    // Maps sensitivity 5 to 9 onto the slider's 0 to 1: a stored 7 gives (7 - 5) * 0.25 = 0.5.
    if (lk::ui::Slider* s = Slider.get()) s->SetValue((Pref::GetSensi() - 5) * 0.25f);
    HideStart();
    Show(Setting1, true);
    Show(checkMusic, Pref::GetMussic());
    Show(checkSfx, Pref::GetSfx());
}

void LoadMenu::ClosedSetting() {
    Click();
    GameHome(0.1f);
    Show(Setting1, false);
    // The inverse of the mapping in Btn_Setting: 0.5 gives 0.5 * 4 + 5 = 7. The menu stores the
    // sensitivity only here, so moving the slider has no effect on it until the panel is closed.
    if (const lk::ui::Slider* s = Slider.get()) Pref::SetSensi(s->value * 4 + 5);
}

void LoadMenu::Btn_SetMussic() {
    Click();
    // The new state is the opposite of the stored one, not of the tick mark. SetMusicSfx takes
    // both flags, so the sound flag is passed on unchanged from the preferences.
    const bool music = !Pref::GetMussic();
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetMusicSfx(music, Pref::GetSfx());
    Pref::SetMussic(music);
    Show(checkMusic, music);
    CheckMussic = music;
    // The menu's own source is muted separately from the AudioManagers call above.
    if (lk::AudioSource* m = mussic.get()) m->mute = !music;
}

void LoadMenu::Btn_SetSound() {
    Click();
    const bool sound = !Pref::GetSfx();
    if (AudioManagers* audio = AudioManagers::Ins.get())
        audio->SetMusicSfx(Pref::GetMussic(), sound);
    Pref::SetSfx(sound);
    Show(checkSfx, sound);
}

// Serves both opening and closing: true puts the language panel in place of the main buttons,
// false hides it and brings them back through GameHome.
void LoadMenu::langugae(bool status) {
    Click();
    Show(LanguageUi, status);
    if (status)
        HideStart();
    else
        GameHome(0.1f);
}

void LoadMenu::QuitGame() {
    Click();
    lk::Application::Quit();
}
