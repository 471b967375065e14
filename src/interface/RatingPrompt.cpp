/*
 * Shows the rating panel, pauses the game behind it and handles the star the player picks.
 * SetPopUpRate is the single switch for both panel and time: opening starts the delayed pause,
 * closing sets the time scale back to 1. Its sequence runs on the UiManager, as this class is no
 * component.
 */
#include "interface/RatingPrompt.h"

#include "core/Pref.h"
#include "interface/UiManager.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/services/Browser.h"
#include "platform/services/Settings.h"

void RatingPrompt::SetRatePopUpStart() {
    if (Pref::GetRate() != 0) return;
    SetPopUpRate(true);
    // ShowRate::Start reads this mark to choose the longer timer and the higher reward count.
    Pref::SetShowRate(1);
}

void RatingPrompt::SetPopUpRate(bool status) {
    UiManager::Show(ui_.PopUpRate, status);
    if (status)
        ui_.StartSequence(PauseBehind());
    else
        GamePause::SetPause(1);
}

lk::Sequence RatingPrompt::PauseBehind() {
    co_await lk::Wait(0.6f);
    // A panel answered within the 0.6 s leaves the game running.
    if (ui_.PopUpRate && ui_.PopUpRate->activeSelf()) GamePause::SetPause(0);
}

void RatingPrompt::SetRate(int id) {
    // Stars below `id` light up: 3 shows entries 0, 1 and 2 and hides the rest.
    for (size_t star = 0; star < ui_.StarRates.size(); ++star)
        UiManager::Show(ui_.StarRates[star], static_cast<int>(star) < id);
    // The panel stays open and nothing is stored, so the player can still pick another star.
    if (id < 5) {
        UiManager::Show(ui_.Btn_MaybeLate, false);
        UiManager::Show(ui_.Btn_Close, true);
        return;
    }
    Pref::SetRate(1);
    AnalyticsSet::SetRateLog(5);
    SetPopUpRate(false);
    lk::Browser::OpenUrl(lk::Settings::GetString("storeUrl"));
}
