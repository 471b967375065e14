/*
 * Runs the ways a round can end, on the UI elements held by `ui_`. Blood, warning and the fade
 * hand over to UiManager's StartOver(), while the demon-bird death waits out its own scene and
 * calls SetAcGameOver() directly. The finish only shows its panel and logs an event.
 */
#include "interface/GameOverFlow.h"

#include "audiovisual/AudioManagers.h"
#include "core/GameController.h"
#include "interface/UiManager.h"
#include "monetisation/AnalyticsSet.h"
#include "player/EventUi.h"
#include "player/ProccessPlayer.h"

void GameOverFlow::SetConverOver() {
    UiManager::Show(ui_.Hander, false);
    UiManager::Show(ui_.UiConvertMap, true);
    // The fade ends later, so the callback keeps a Ref and checks it then, in case the UiManager
    // is gone.
    lk::Ref<UiManager> self(&ui_);
    transition_.FadeOverlay(1, 2, [self] {
        if (auto* ui = self.get()) {
            UiManager::Show(ui->UiConvertMap, false);
            ui->StartOver(0);
        }
    });
}

lk::Sequence GameOverFlow::SetOver(float time) {
    if (auto* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->LosedGame, 1);
    co_await lk::Wait(time);
    if (auto* player = UiManager::ScenePlayer()) player->gameObject().SetActive(false);
    SetAcGameOver(true);
    co_await lk::Wait(3);
    UiManager::Show(ui_.Btn_MainMenuOver, true);
}

void GameOverFlow::SetAcGameOver(bool status) {
    // The pause is requested for either `status`: passing false hides the panel but does not
    // resume the game.
    if (auto* game = GameController::ins.get()) game->SetPause(true, 0);
    UiManager::Show(ui_.GameOverUi, status);
}

lk::Sequence GameOverFlow::SetFinish(float time) {
    co_await lk::Wait(time);
    UiManager::Show(ui_.GameFinishUi, true);
    AnalyticsSet::SetLogEvent("WINGAME_2");
}

void GameOverFlow::SetEffectBlood() {
    UiManager::Show(ui_.EffectBlood, true);
    ui_.StartOver(1.5f);
    AnalyticsSet::SetLogEvent("LOSEDGAME_3_1");
}

void GameOverFlow::SetWarringOver() {
    UiManager::Show(ui_.WarringUi, true);
    ui_.StartOver(1.5f);
}

lk::Sequence GameOverFlow::ChimQuyAttack() {
    if (const GameController* game = GameController::ins.get(); game && !game->CheckPlayer)
        if (EventUi* events = EventUi::instance.get()) events->SetPlayer();
    lk::Ref<UiManager> self(&ui_);
    auto attack = [self] {  // once the player faces the bird
        auto* ui = self.get();
        if (!ui) return;
        UiManager::Show(ui->ChimQuy, true);
        if (auto* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->ChimAttack, 1);
    };
    // With no player to turn towards the bird, the attack starts at once.
    if (auto* player = UiManager::ScenePlayer())
        player->ChimQuyAttack(attack);
    else
        attack();
    // These 4 s count from the request and not from the end of the turn, so turn and attack share
    // them.
    co_await lk::Wait(4);
    SetAcGameOver(true);
    AnalyticsSet::SetLogEvent("LOSEDGAME_1_3");
}
