#pragma once
// Language selection: the pop-up with one button and one selection mark per language (the six
// in the game's fixed order), and the switch that makes the stored language name the current one
// of the localisation service. The choice is stored as an index ("CheckLanguage") and as a name
// ("Language", which the rest of the game reads); the first showing ever selects the device's
// language without storing the index.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class TranslateLanguage : public lk::Component {
public:
    // The names the switch accepts; anything else stored falls back to "English". By default
    // every language the engine names.
    // clang-format off
    std::vector<std::string> language = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
        "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German",
        "Greek", "Hebrew", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
        "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "Serbo-Croatian",
        "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
        "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown", "Hungarian"};
    // clang-format on
    void OnEnable() override { Change(); }
    void Change();
};

class LanguagesPopup : public lk::Component {
public:
    std::vector<lk::Ref<lk::GameObject>> imageLanguage;  // the marks, by language index
    int idLanguage = 0;
    lk::Ref<TranslateLanguage> translate;

    static const std::vector<std::string>& Languages();  // index order

    void OnEnable() override;
    void SetSaveLanguages(int id);
    void CheckLanguage();
    void ClickLanguage(int index);
};
