/*
 * Keeps the chosen language as an index and as a name, and applies the name to the localisation
 * service. A click in LanguagesPopup stores both and then calls TranslateLanguage::Change, which
 * reads the name back from Pref, so the name has to be stored first. Enabling the pop-up stores
 * the name and refreshes the marks but does not call Change itself.
 */
#include "interface/LanguagesPopup.h"

#include <algorithm>

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/Pref.h"
#include "platform/io/PrefStore.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Localization.h"
#include "platform/services/SystemInfo.h"

LK_REGISTER_COMPONENT(TranslateLanguage) {
    type.Field("language", &TranslateLanguage::language);
    type.Method("Change", &TranslateLanguage::Change);
}

LK_REGISTER_COMPONENT(LanguagesPopup) {
    using L = LanguagesPopup;
    type.Field("imageLanguage", &L::imageLanguage);
    type.Field("idLanguage", &L::idLanguage);
    type.Field("translate", &L::translate);
    type.Method("SetSaveLanguages", &L::SetSaveLanguages);
    type.Method("CheckLanguage", &L::CheckLanguage);
    type.Method("ClickLanguage", &L::ClickLanguage);
}

void TranslateLanguage::Change() {
    std::string name = Pref::GetLanguage();
    if (std::find(language.begin(), language.end(), name) == language.end()) name = "English";
    // A name the localisation service has no language for leaves its current language in place.
    if (lk::Localization::HasLanguage(name)) lk::Localization::SetLanguage(name);
}

const std::vector<std::string>& LanguagesPopup::Languages() {
    // The position in this list is the index kept in the preferences and the index into
    // imageLanguage, so reordering it changes what a stored choice means.
    static const std::vector<std::string> names = {ConstName::English,    ConstName::Vietnamese,
                                                   ConstName::Russian,    ConstName::Spanish,
                                                   ConstName::Portuguese, ConstName::Indonesian};
    return names;
}

void LanguagesPopup::OnEnable() {
    idLanguage = lk::Prefs::GetInt(ConstName::CheckLanguage, 0);
    int id = idLanguage;
    if (lk::Prefs::GetInt(ConstName::CheckFirstLan, 0) == 0) {
        lk::Prefs::SetInt(ConstName::CheckFirstLan, 1);
        const std::string device = ConstName::ToCountryCode(lk::SystemInfo::Language());
        const auto& names = Languages();
        const auto found = std::find(names.begin(), names.end(), device);
        // A device language outside the list falls back to index 0, English; a match on the fourth
        // name gives 3.
        id = found == names.end() ? 0 : static_cast<int>(found - names.begin());
        idLanguage = id;
    }
    SetSaveLanguages(id);
    CheckLanguage();
}

void LanguagesPopup::SetSaveLanguages(int id) {
    // An index out of range leaves the stored name as it was.
    if (id >= 0 && id < static_cast<int>(Languages().size())) Pref::SetLanguage(Languages()[id]);
    lk::Prefs::Save();
}

void LanguagesPopup::CheckLanguage() {
    for (size_t k = 0; k < imageLanguage.size(); ++k)
        if (lk::GameObject* mark = imageLanguage[k].get())
            mark->SetActive(static_cast<int>(k) == idLanguage);
}

void LanguagesPopup::ClickLanguage(int index) {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->ButtonClick, 1);
    idLanguage = index;
    lk::Prefs::SetInt(ConstName::CheckLanguage, index);
    lk::Prefs::Save();
    // Has to come before Change, which takes the language from the stored name.
    SetSaveLanguages(index);
    if (TranslateLanguage* t = translate.get()) t->Change();
    CheckLanguage();
}
