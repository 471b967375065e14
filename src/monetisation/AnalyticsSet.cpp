/*
 * Turns game events into analytics log calls, mostly by joining a fixed prefix with the caller's
 * id or text to form the event name. The calls are independent of each other and keep no state
 * here, except the start event, whose sent flag lives in Pref. The initialiser at the end enters
 * the methods in StaticOperations under string names.
 */
#include "monetisation/AnalyticsSet.h"

#include "core/ConstName.h"
#include "core/Pref.h"
#include "platform/services/Analytics.h"
#include "platform/scene/StaticOperations.h"

using lk::Analytics;

void AnalyticsSet::SetStartGame(int id) {
    // A non-zero stored flag means this id was logged before. The flag is written right after
    // logging, so a second call with the same id stops here.
    if (Pref::GetStartGame(id) != 0) return;
    Analytics::LogEvent(ConstName::STARTGAME + std::to_string(id));
    Pref::SetStartGame(id);
}

void AnalyticsSet::SetPlayGame(const std::string& id) {
    Analytics::LogEvent(ConstName::PLAYGAME + id);
}

void AnalyticsSet::SetPopup(int id) {
    Analytics::LogEvent(ConstName::COUNTPOPUPSHOW + std::to_string(id));
}

void AnalyticsSet::SetStatusInternet(const std::string& status) {
    Analytics::LogEvent(ConstName::CHECKINTERNET + status);
}

void AnalyticsSet::SetSpeedUp(const std::string& s) {
    Analytics::LogEvent(ConstName::CHECK_SPEEDUP + s);
}

void AnalyticsSet::SetItem(const std::string& item) { Analytics::LogEvent(ConstName::PICKUP + item); }

void AnalyticsSet::SetRateLog(int rate) {
    // A rate of 5 gives the RATE_US prefix followed by "5_STAR".
    Analytics::LogEvent(ConstName::RATE_US + std::to_string(rate) + "_STAR");
}

void AnalyticsSet::SetPopUpShow(int id) {
    // Guards the table index below. The size is cast to int to keep the comparison signed; with 4
    // names, ids 0 to 3 would pass while -1 and 4 log nothing.
    if (id < 0 || id >= static_cast<int>(ConstName::Name_Popups.size())) return;
    Analytics::LogEvent(ConstName::SHOW_POPUP + std::string(ConstName::Name_Popups[id]));
}

void AnalyticsSet::SetPopUpReward(const std::string& s) {
    Analytics::LogEvent("CLICK_BUTTON_REWARD_POPUP__" + s);
}

// The caller's text is the whole event name here; no prefix marks where it came from.
void AnalyticsSet::SetRivive(const std::string& s) { Analytics::LogEvent(s); }

void AnalyticsSet::SetLogEvent(const std::string& s) { Analytics::LogEvent(s); }

namespace {
using Ops = lk::StaticOperations;
// The lambda runs while this namespace-scope constant is initialised, and its true only gives the
// constant a value. The strings are independent of the C++ names, so renaming a method leaves its
// entry under the old name.
const bool kOperations = [] {
    Ops::Add("AnalyticsSet.SetStartGame", &AnalyticsSet::SetStartGame);
    Ops::Add("AnalyticsSet.SetPlayGame", &AnalyticsSet::SetPlayGame);
    Ops::Add("AnalyticsSet.SetPopup", &AnalyticsSet::SetPopup);
    Ops::Add("AnalyticsSet.SetStatusInternet", &AnalyticsSet::SetStatusInternet);
    Ops::Add("AnalyticsSet.SetSpeedUp", &AnalyticsSet::SetSpeedUp);
    Ops::Add("AnalyticsSet.SetItem", &AnalyticsSet::SetItem);
    Ops::Add("AnalyticsSet.SetRateLog", &AnalyticsSet::SetRateLog);
    Ops::Add("AnalyticsSet.SetPopUpShow", &AnalyticsSet::SetPopUpShow);
    Ops::Add("AnalyticsSet.SetPopUpReward", &AnalyticsSet::SetPopUpReward);
    Ops::Add("AnalyticsSet.SetRivive", &AnalyticsSet::SetRivive);
    Ops::Add("AnalyticsSet.SetLogEvent", &AnalyticsSet::SetLogEvent);
    return true;
}();
}  // namespace
