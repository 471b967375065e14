/*
 * Decides when to offer the rating panel, by a timer and by a countdown of granted rewards. Start
 * picks both limits from whether the panel was already shown, and either path ends in OfferRating,
 * which does nothing without a UiManager.
 */
#include "interface/ShowRate.h"

#include "core/Pref.h"
#include "interface/UiManager.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(ShowRate) {
    type.Field("showReWard", &ShowRate::showReWard);
    type.Method("SetReward", &ShowRate::SetReward);
    type.Method("StartTimeRate", &ShowRate::StartTimeRate);
    type.Method("StopTimeRate", &ShowRate::StopTimeRate);
    type.Method("ResetData", &ShowRate::ResetData);
}

namespace {
void OfferRating() {
    if (UiManager* ui = UiManager::ins.get()) ui->SetRatePopUpStart();
}
}  // namespace

void ShowRate::Awake() {
    ins = this;
}

void ShowRate::Start() {
    const bool shownThisRun = Pref::GetShowRate() == 1;
    showReWard = shownThisRun ? 5 : 4;
    // Passing true keeps the count set just above; false would run ResetData and turn a 4 into 5.
    StartTimeRate(shownThisRun ? 480.f : 300.f, true);
}

void ShowRate::SetReward() {
    showReWard -= 1;
    // From 4, the fourth reward brings the count to 0 and offers the panel. Once the player has
    // rated, the count just runs on below 0.
    if (showReWard > 0 || Pref::GetRate() != 0) return;
    showReWard = 5;
    OfferRating();
}

void ShowRate::StartTimeRate(float time, bool checkFirst) {
    if (!checkFirst) ResetData();
    StartSequence(TimeRate(time));
}

// Stops the timer but keeps the reward count, unlike ResetData.
void ShowRate::StopTimeRate() {
    StopAllSequences();
}

void ShowRate::ResetData() {
    StopAllSequences();
    showReWard = 5;
}

lk::Sequence ShowRate::TimeRate(float time) {
    co_await lk::Wait(time);
    OfferRating();
}
