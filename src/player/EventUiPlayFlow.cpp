// The buttons that drive the course of play: pause and continue, the 15 s double-speed boost,
// revive and home, the drone teleport, the reward pop-up's watch and close, the rating panel.
#include "audiovisual/AudioManagers.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "interface/PopUpmanager.h"
#include "interface/ShowRate.h"
#include "interface/UiManager.h"
#include "monetisation/AnalyticsSet.h"
#include "monetisation/CheckMarketing.h"
#include "monetisation/ManagerAds.h"
#include "platform/core/EntryAt.h"
#include "platform/io/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "player/EventUi.h"

namespace {

constexpr int kMenuScene = 1;
constexpr int kGameScene = 2;

void ShowPausePanel(bool shown) {
    if (UiManager* ui = UiManager::ins.get()) ui->SetPauseGame(shown);
}

void PauseMusic(bool paused) {
    AudioManagers* audio = AudioManagers::Ins.get();
    lk::AudioSource* music = audio ? audio->Music.get() : nullptr;
    if (!music) return;
    if (paused)
        music->Pause();
    else
        music->UnPause();
}

void PauseVoice(bool paused) {
    if (GameController* game = GameController::ins.get()) game->SetPause(paused, 0);
}

void AdvanceRating() {
    if (ShowRate* rating = ShowRate::ins.get()) rating->SetReward();
}

// With marketing mode active no interstitial is requested, and callers carry on in the same way
// either way.
void ShowInterstitialUnlessMarketing() {
    if (CheckMarketing::Active()) return;
    if (ManagerAds* ads = ManagerAds::ins.get()) ads->ShowInterstitial(nullptr);
}

// The revive event of a checkpoint; empty for checkpoints that send none.
std::string ReviveEvent(int point) {
    switch (point) {
        case 1:
            return "CHECKREVIVE_1_1";
        case 2:
            return "CHECKREVIVE_1_2";
        case 3:
            return "CHECKREVIVE_2_0";
        case 8:
            return "CHECKREVIVE_2_1_DOC_CAO";
        case 10:
        case 12:
            return "CHECKREVIVE_2_3_MECUNG";
        default:
            return {};
    }
}

}  // namespace

// Runs `granted` with false when marketing mode gives the reward without an ad, and with true
// after a successful ad. With no ads manager, or an ad that does not succeed, it is not called at
// all, so callers must put everything that depends on the reward inside it. The rating advances
// only after a grant.
void EventUi::PayReward(std::function<void(bool)> granted) {
    if (CheckMarketing::Active()) {
        granted(false);
        AdvanceRating();
        return;
    }
    ManagerAds* ads = ManagerAds::ins.get();
    if (!ads) return;
    // The ad may outlive this scene (a reload while it is shown): answer only a live handler.
    ads->ShowRewarded([self = lk::Ref<EventUi>(this), granted = std::move(granted)](bool success) {
        if (!success || !self.get()) return;
        granted(true);
        AdvanceRating();
    });
}

// ---- pause ----

void EventUi::Pause() {
    // Stops a wait that is still running, because `pausing_` holds a single id: a second press
    // would otherwise leave the first sequence out of Btn_Continue's reach, and it could stop time
    // after play had resumed.
    StopSequence(pausing_);
    pausing_ = StartSequence(PauseGame(true));
    ShowPausePanel(true);
    PauseMusic(true);
    PauseVoice(true);
    PlaySfx(&AudioManagers::ButtonClick);
}

void EventUi::Btn_Continue() {
    StopSequence(pausing_);  // a continue within the 0.6 s leaves the game running
    pausing_ = 0;
    ShowPausePanel(false);
    // Needed as well as stopping the sequence, since after the 0.6 s the time scale is already 0.
    SetPause(1);
    PauseMusic(false);
    PauseVoice(false);
    PlaySfx(&AudioManagers::ButtonClick);
}

void EventUi::ContinueGame() {
    SetPause(1);
}

// The status is the time scale itself: 0 stops scaled time and 1 runs it at normal speed.
void EventUi::SetPause(int status) {
    lk::Time::SetTimeScale(static_cast<float>(status));
}

lk::Sequence EventUi::PauseGame(bool /*check*/) {
    co_await lk::Wait(0.6f);
    SetPause(0);
}

// ---- the speed boost ----

void EventUi::X2_Speed() {
    PlaySfx(&AudioManagers::ButtonClick);
    PayReward([this](bool byAd) {
        GrantSpeed();
        // A boost given in marketing mode is not reported. After an ad, only checkpoints 1 and 2
        // send an event.
        if (!byAd) return;
        const int point = Pref::GetPointSave();
        if (point == 2) AnalyticsSet::SetSpeedUp("1_2");
        if (point == 1) AnalyticsSet::SetSpeedUp("1_1");
    });
}

void EventUi::Get_X2_Speed() {
    GrantSpeed();
}

void EventUi::GrantSpeed() {
    ::PlayerMovement* body = PlayerMovement.get();
    if (!body && GameController::ins.get()) body = GameController::ins->playerMovement.get();
    if (!body) return;
    // Keeps the fallback body, because ResetSpeed looks only at PlayerMovement and would otherwise
    // have nothing to slow down again.
    if (!PlayerMovement.get()) PlayerMovement = body;
    if (UiManager* ui = UiManager::ins.get()) ui->Speed(true);
    // Multiplying lets boosts overlap, since each grant starts its own reset. A speed of 5 becomes
    // 10, then 20 with a second boost, and the two resets bring it to 10 and back to 5. Setting a
    // fixed speed on either side would break that.
    body->speed *= 2;
    StartSequence(ResetSpeed());
}

lk::Sequence EventUi::ResetSpeed() {
    co_await lk::Wait(15);
    if (UiManager* ui = UiManager::ins.get()) ui->Speed(false);
    // Fetched again after the wait, as the body may have gone during the 15 s.
    if (::PlayerMovement* body = PlayerMovement.get()) body->speed *= 0.5f;
}

// ---- revive and leaving ----

void EventUi::Revive() {
    PayReward([this](bool byAd) {
        // The reload waits 0.1 s, so the checkpoint is read and its event sent before the scene
        // goes. The saved point itself is not changed here.
        Invoke(0.1f, [this] { SetLoadScene(); });
        if (!byAd) return;
        if (std::string event = ReviveEvent(Pref::GetPointSave()); !event.empty())
            AnalyticsSet::SetRivive(event);
    });
}

void EventUi::SetLoadScene() {
    if (lk::World* w = world()) w->scenes().LoadScene(kGameScene);
}

void EventUi::Btn_Home() {
    ShowInterstitialUnlessMarketing();
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->GoHome();
    // The menu can be reached from a paused game, and the time scale is global, so it is set back
    // to 1 before the scene loads.
    SetPause(1);
    if (lk::World* w = world()) w->scenes().LoadScene(kMenuScene);
}

// AddressPlayer counts from 1 while Pos is indexed from 0, so address 3 takes entry 2. Only the
// drone's position changes, and CheckFirstTele is set only after a teleport that took place.
void EventUi::Btn_Tele() {
    PlaySfx(&AudioManagers::ButtonClick);
    // Before the drone has a start point (AddressPlayer 0) there is no target.
    lk::Transform* target =
        AddressPlayer > 0 ? lk::EntryAt(Pos, AddressPlayer - 1, "EventUi.Pos") : nullptr;
    lk::Transform* drone = DronePl.get();
    if (!target || !drone) return;
    drone->SetPosition(target->position());
    CheckFirstTele = true;
}

// ---- the reward pop-up ----

void EventUi::WatchAdsPopUp() {
    PlaySfx(&AudioManagers::ButtonClick);
    // Time resumes only inside the grant, so an ad that fails leaves the pop-up and the time scale
    // as they were.
    PayReward([this](bool) {
        SetPause(1);
        if (PopUpmanager* popUps = PopUpmanager::Instance.get()) popUps->WatchAds();
    });
}

void EventUi::ClosedPopup() {
    SetPause(1);
    if (CheckShow) StartSequence(CheckShowInter());
    if (PopUpmanager* popUps = PopUpmanager::Instance.get()) popUps->SetPopUp();
    PlaySfx(&AudioManagers::ButtonClick);
}

// CheckShow is the gate that ClosedPopup tests: it stays false for the wait, so pop-ups closed in
// that time start no further interstitial. The length is read before waiting and is 10 s without
// an ads manager. The gate closes in marketing mode too, although no ad is requested.
lk::Sequence EventUi::CheckShowInter() {
    ShowInterstitialUnlessMarketing();
    CheckShow = false;
    const ManagerAds* ads = ManagerAds::ins.get();
    co_await lk::Wait(ads ? ads->timeShowAds : 10.f);
    CheckShow = true;
}

// ---- the rating panel ----

void EventUi::Rate(int stars) {
    // Kept because Btn_Close reports this value when the panel is closed.
    rate = stars;
    if (UiManager* ui = UiManager::ins.get()) ui->SetRate(stars);
}

// Leaves the saved rate flag alone and restarts the rating timer, whereas Btn_Close sets the flag
// and logs the stars.
void EventUi::Btn_MaybeLate() {
    if (UiManager* ui = UiManager::ins.get()) ui->SetPopUpRate(false);
    if (ShowRate* rating = ShowRate::ins.get()) rating->StartTimeRate(480, false);
}

void EventUi::Btn_Close() {
    Pref::SetRate(1);
    if (UiManager* ui = UiManager::ins.get()) ui->SetPopUpRate(false);
    AnalyticsSet::SetRateLog(rate);
}
