/*
 * Starts loading the menu scene with its activation held, and lets it go from a callback that runs
 * when the bar's tween completes.
 */
#include "interface/LoadGame.h"

#include "audiovisual/AudioManagers.h"
#include "core/Pref.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/ui/UiTweens.h"

LK_REGISTER_COMPONENT(LoadGame) {
    type.Field("imgLoading", &LoadGame::imgLoading);
}

void LoadGame::Start() {
    constexpr int kMenuScene = 1;
    Pref::SetCountPopup(0);
    Pref::SetShowRate(0);
    asyncLoad = world()->scenes().LoadSceneAsync(kMenuScene);
    if (asyncLoad) asyncLoad->allowSceneActivation = false;
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetMusic(audio->BackGroudGame, 1);
    // The callback holds its own share of the load operation; without an operation it does
    // nothing.
    auto release = [load = asyncLoad] {
        if (load) load->allowSceneActivation = true;
    };
    // Without a bar the same 4 s pass through Invoke, so the menu is still released.
    if (lk::ui::Image* bar = imgLoading.get())
        lk::ui::Tweens::FillAmount(*bar, 1, 4).OnComplete(release);
    else
        Invoke(4, release);
}
