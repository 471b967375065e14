/*
 * Wraps the key-value preference store in typed calls. Switches are kept as the ints 0 and 1, and
 * each getter supplies the value that holds until its key is first written. The language and the
 * popup count are saved at once by their setters; the other setters only set the value. The same
 * functions are also registered by name as static operations.
 */
#include "core/Pref.h"

#include <charconv>

#include "core/ConstName.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/io/PrefStore.h"
#include "platform/scene/StaticOperations.h"

using lk::Prefs;

void Pref::SetSensi(float sen) { Prefs::SetFloat(ConstName::Sensitivity, sen); }
float Pref::GetSensi() { return Prefs::GetFloat(ConstName::Sensitivity, 7.f); }

void Pref::SetMussic(bool Music) { Prefs::SetInt(ConstName::Music, Music ? 1 : 0); }
// On unless stored otherwise. Exactly 1 counts as on, so a stored 2 would read as off; GetSfx
// follows the same rule.
bool Pref::GetMussic() { return Prefs::GetInt(ConstName::Music, 1) == 1; }

void Pref::SetSfx(bool Sfx) { Prefs::SetInt(ConstName::Sound, Sfx ? 1 : 0); }
bool Pref::GetSfx() { return Prefs::GetInt(ConstName::Sound, 1) == 1; }

void Pref::SetPointSave(int point) { Prefs::SetInt(ConstName::PointSaveKey, point); }
int Pref::GetPointSave() { return Prefs::GetInt(ConstName::PointSaveKey, 0); }

void Pref::SetPointLoadChapter(int point) { Prefs::SetInt(ConstName::PointLoadChapter, point); }
int Pref::GetPointLoadChapter() { return Prefs::GetInt(ConstName::PointLoadChapter, 0); }

void Pref::SetCheckSave(int point) { Prefs::SetInt(ConstName::CheckSave, point); }
// SaveGame resumes from the saved point when this is 1 and takes the chapter point for any other
// value.
int Pref::GetCheckSave() { return Prefs::GetInt(ConstName::CheckSave, 0); }

// Clearing CheckSave makes the next load take the chapter point. The saved point, the chapter
// point and the settings keep their values.
void Pref::ResetData() {
    Prefs::SetInt(ConstName::KeyTu, 0);
    Prefs::SetInt(ConstName::KeyDoor, 0);
    Prefs::SetInt(ConstName::CheckSave, 0);
}

void Pref::SetLanguage(const std::string& lan) {
    Prefs::SetString(ConstName::Language, lan);
    Prefs::Save();
}

std::string Pref::GetLanguage() {
    // The fallback is worked out on each call: the device's language if it is one of the six
    // listed, otherwise English. A language stored by SetLanguage takes precedence and is not
    // checked against the list.
    const std::string system = ConstName::ToCountryCode(lk::SystemInfo::Language());
    std::string fallback = ConstName::English;
    for (const char* name : {ConstName::English, ConstName::Vietnamese, ConstName::Russian,
                             ConstName::Spanish, ConstName::Portuguese, ConstName::Indonesian})
        if (system == name) fallback = system;
    return Prefs::GetString(ConstName::Language, fallback);
}

void Pref::SetFirstGet(int index) { Prefs::SetInt(ConstName::CheckFirstGet, index); }
int Pref::GetFirstGet() { return Prefs::GetInt(ConstName::CheckFirstGet, 0); }

// Each id has its own key, the prefix followed by the number, so marking id 3 leaves id 4 at 0.
void Pref::SetStartGame(int id) {
    Prefs::SetInt(ConstName::StartGameCheck + std::to_string(id), 1);
}
int Pref::GetStartGame(int id) {
    return Prefs::GetInt(ConstName::StartGameCheck + std::to_string(id), 0);
}

void Pref::SetCountPopup() {
    const int count = GetCountPopup() + 1;
    Prefs::SetInt(ConstName::CountPopup, count);
    Prefs::Save();
    // The first ten popups are reported: a stored 9 becomes 10 and is sent, the next call stores
    // 11 and sends nothing.
    if (count <= 10) AnalyticsSet::SetPopup(count);
}

void Pref::SetCountPopup(int index) {
    Prefs::SetInt(ConstName::CountPopup, index);
    Prefs::Save();
}

int Pref::GetCountPopup() { return Prefs::GetInt(ConstName::CountPopup, 0); }

void Pref::SetRate(int i) { Prefs::SetInt(ConstName::CheckShowRate, i); }
int Pref::GetRate() { return Prefs::GetInt(ConstName::CheckShowRate, 0); }

void Pref::SetShowRate(int i) { Prefs::SetInt(ConstName::CheckShowRateFirst, i); }
int Pref::GetShowRate() { return Prefs::GetInt(ConstName::CheckShowRateFirst, 0); }

void Pref::SetItemDisplay(int id) { Prefs::SetInt(ConstName::ItemDisPlay, id); }

int Pref::ConverInt(const std::string& s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // The whole text must be consumed: "12" gives 12, while "12a" stops at the letter and gives 0.
    // Empty text and a number too large for int set an error code and also give 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

namespace {
using Ops = lk::StaticOperations;
// The lambda runs during static initialisation; its result exists only so that there is a variable
// to initialise.
const bool kOperations = [] {
    Ops::Add("Pref.SetSensi", &Pref::SetSensi);
    Ops::Add("Pref.GetSensi", &Pref::GetSensi);
    Ops::Add("Pref.SetMussic", &Pref::SetMussic);
    Ops::Add("Pref.GetMussic", &Pref::GetMussic);
    Ops::Add("Pref.SetSfx", &Pref::SetSfx);
    Ops::Add("Pref.GetSfx", &Pref::GetSfx);
    Ops::Add("Pref.SetPointSave", &Pref::SetPointSave);
    Ops::Add("Pref.GetPointSave", &Pref::GetPointSave);
    Ops::Add("Pref.SetPointLoadChapter", &Pref::SetPointLoadChapter);
    Ops::Add("Pref.GetPointLoadChapter", &Pref::GetPointLoadChapter);
    Ops::Add("Pref.SetCheckSave", &Pref::SetCheckSave);
    Ops::Add("Pref.GetCheckSave", &Pref::GetCheckSave);
    Ops::Add("Pref.ResetData", &Pref::ResetData);
    Ops::Add("Pref.SetLanguage", &Pref::SetLanguage);
    Ops::Add("Pref.GetLanguage", &Pref::GetLanguage);
    Ops::Add("Pref.SetFirstGet", &Pref::SetFirstGet);
    Ops::Add("Pref.GetFirstGet", &Pref::GetFirstGet);
    Ops::Add("Pref.SetStartGame", &Pref::SetStartGame);
    Ops::Add("Pref.GetStartGame", &Pref::GetStartGame);
    // The casts choose between the two overloads, since the bare name would be ambiguous. Both are
    // added under one name.
    Ops::Add("Pref.SetCountPopup", static_cast<void (*)()>(&Pref::SetCountPopup));
    Ops::Add("Pref.SetCountPopup", static_cast<void (*)(int)>(&Pref::SetCountPopup));
    Ops::Add("Pref.GetCountPopup", &Pref::GetCountPopup);
    Ops::Add("Pref.SetRate", &Pref::SetRate);
    Ops::Add("Pref.GetRate", &Pref::GetRate);
    Ops::Add("Pref.SetShowRate", &Pref::SetShowRate);
    Ops::Add("Pref.GetShowRate", &Pref::GetShowRate);
    Ops::Add("Pref.SetItemDisplay", &Pref::SetItemDisplay);
    Ops::Add("Pref.ConverInt", &Pref::ConverInt);
    return true;
}();
}  // namespace
