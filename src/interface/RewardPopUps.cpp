/*
 * Turns a request for a reward into an open pop-up with the game paused behind it. The request is
 * logged and passed to the observers before PopUpmanager is looked up, so it is seen even where no
 * pop-up can open. The delayed pause and the cool-down run as sequences on the UiManager.
 */
#include "interface/RewardPopUps.h"

#include "interface/PopUpmanager.h"
#include "interface/UiManager.h"
#include "platform/core/Log.h"

RewardPopUps::Observer& RewardPopUps::Observers() {
    static Observer observers;
    return observers;
}

// Keeps the earlier observer twice: in the closure to call it first, and in `previous_` to put it
// back. With A registered before B, a request reaches A, then B.
RewardPopUps::Observe::Observe(Observer observer) : previous_(Observers()) {
    Observers() = [observer = std::move(observer), previous = previous_](const Request& request) {
        if (previous) previous(request);
        observer(request);
    };
}

RewardPopUps::Observe::~Observe() {
    // Restores what was there at construction, so observations must end in the reverse order of
    // their start.
    Observers() = std::move(previous_);
}

void RewardPopUps::SetPopUp(int idSprite, const std::string& giftId) {
    lk::Log::Info("reward pop-up " + std::to_string(idSprite) + " (" + giftId + ") requested");
    if (const Observer& observers = Observers()) observers({idSprite, giftId});
    PopUpmanager* popUps = PopUpmanager::Instance.get();
    if (!popUps) return;
    popUps->SetPopUp(idSprite, giftId);
    ui_.StartSequence(PauseBehind());
}

lk::Sequence RewardPopUps::PauseBehind() {
    co_await lk::Wait(0.3f);
    // A pop-up answered within the 0.3 s leaves the game running.
    const PopUpmanager* popUps = PopUpmanager::Instance.get();
    // Looked up again after the wait, since the instance found before it may be gone by now.
    if (popUps && popUps->isOpen()) GamePause::SetPause(0);
}

void RewardPopUps::SetCanGat() {
    // The gate lives on the UiManager and stays shut until TimeSup reopens it.
    if (!ui_.popup26) return;
    SetPopUp(26, "X2Speed");
    ui_.popup26 = false;
    ui_.StartSequence(TimeSup());
}

lk::Sequence RewardPopUps::TimeSup() {
    co_await lk::Wait(20);
    ui_.popup26 = true;
}
