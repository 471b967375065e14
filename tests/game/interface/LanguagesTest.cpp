// Language selection and the texts it switches: every table complete and drawable, the first
// showing's choice from the device language, and a tap switching the texts already on screen.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/ConstName.h"
#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "interface/LanguagesPopup.h"
#include "platform/render/Font.h"
#include "platform/render/TextMesh.h"
#include "platform/services/Localization.h"
#include "platform/services/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

// Initialised before main, so Root() has to work before a fixture has set anything up.
const std::filesystem::path kResources = lk::Resources::Root();

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    // The two flags turn on exceptions and the skipping of comments. A file that cannot be opened
    // or parsed therefore throws and fails the test that asked for it, and does not pass for an
    // empty table.
    return nlohmann::json::parse(in, nullptr, true, true);
}

// Reads the table straight from its file, not through Localization, so the expected texts do not
// depend on the code under test. Values that are not strings are left out.
std::map<std::string, std::string> Table(const std::string& language) {
    std::map<std::string, std::string> table;
    // Held in a variable because items() refers to the document and does not keep it alive; a
    // temporary would be gone before the loop body ran.
    const nlohmann::json doc = ReadJson(kResources / "locale" / (language + ".json"));
    for (const auto& [key, text] : doc.items())
        if (text.is_string()) table[key] = text.get<std::string>();
    return table;
}

// Every "key" of a HUD or 3D text anywhere in `doc`, and every literal "text".
void CollectTexts(const nlohmann::json& doc, std::set<std::string>& keys,
                  std::set<std::string>& literals) {
    if (doc.is_object()) {
        // value() may be called on objects alone, hence the test above. An object without a type
        // gives an empty string, which matches neither kind, and its members are still searched.
        if (const std::string type = doc.value("type", ""); type == "Text" || type == "TextMesh") {
            if (doc.contains("key")) keys.insert(doc["key"].get<std::string>());
            if (doc.contains("text")) literals.insert(doc["text"].get<std::string>());
        }
        // The search goes on below a text object too, so texts nested at any depth are found.
        // Strings, numbers and other plain values end the recursion.
        for (const auto& [name, value] : doc.items()) CollectTexts(value, keys, literals);
    } else if (doc.is_array()) {
        for (const auto& value : doc) CollectTexts(value, keys, literals);
    }
}

TEST(LanguageTables, EveryTextOfTheGameIsInEveryLanguageTranslatedAndDrawable) {
    std::set<std::string> used, literals;
    for (const char* folder : {"Prefabs", "scenes", "Maps"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kResources / folder))
            if (entry.path().extension() == ".json")
                CollectTexts(ReadJson(entry.path()), used, literals);
    // The names of the key bindings also become text keys: an action named "jump" would need
    // "help.jump". rfind with position 0 can match only at the start, so it serves as a prefix
    // test that leaves out entries beginning with "//".
    const nlohmann::json bindings = ReadJson(kResources / "settings" / "keys.json");
    for (const auto& [action, binding] : bindings.items())
        if (action.rfind("//", 0) != 0) used.insert("help." + action);
    used.insert("help.title");

    // The keys in use are checked against English alone. That is enough, since the loop below
    // requires each language to hold the same keys as English.
    const auto english = Table("English");
    for (const std::string& key : used)
        EXPECT_TRUE(english.count(key)) << "no English '" << key << "'";

    lk::Font* font = lk::Font::Default();
    ASSERT_TRUE(font);
    // Lays the text out with the default font and expects a glyph for each character; `where` only
    // tells the reader of a failure which text it was.
    auto drawable = [&](const std::string& text, const std::string& where) {
        EXPECT_EQ(font->Layout(text, lk::TextStyle{}).missingGlyphs, 0) << where << ": " << text;
    };
    for (const std::string& literal : literals) drawable(literal, "scene text");

    // Names and numbers read the same in every language; nothing else may stay in English.
    const std::set<std::string> sameEverywhere = {"hud_x2speed", "hud_speed_active"};
    for (const std::string& language : LanguagesPopup::Languages()) {
        const auto table = Table(language);
        for (const auto& [key, text] : english)
            EXPECT_TRUE(table.count(key)) << language << " has no '" << key << "'";
        // Counted anew for each language. Each text still in English is reported on its own, and
        // the total adds one failure per language.
        int untranslated = 0;
        for (const auto& [key, text] : table) {
            EXPECT_TRUE(english.count(key)) << language << " has a stray '" << key << "'";
            EXPECT_FALSE(text.empty()) << language << " '" << key << "'";
            drawable(text, language + " '" + key + "'");
            // English is left out because it would match itself. The count() test must come before
            // at(), which throws for a stray key that English does not have.
            if (language != "English" && english.count(key) && english.at(key) == text &&
                !sameEverywhere.count(key)) {
                ++untranslated;
                ADD_FAILURE() << language << " '" << key << "' is still English: " << text;
            }
        }
        EXPECT_EQ(untranslated, 0) << language;
    }
}

// Builds a small menu in code: a keyed title outside the panel, and the language panel with its
// switch, pop-up and marks. The title stays on screen while the panel is opened and closed, so it
// shows whether a switch reaches texts already displayed.
class Languages : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::Localization::SetLanguage("English");
        canvas = &world.CreateObject("Menu");
        canvas->AddComponent<lk::ui::Canvas>();
        title = &world.CreateObject("Title", canvas).AddComponent<lk::ui::Text>();
        title->SetKey("menu_language");
        lk::GameObject& panel = world.CreateObject("LanguageUi", canvas);
        // Off before its components are added, so the panel does not count as shown until Open()
        // switches it on with a device language chosen.
        panel.SetActive(false);
        translate = &panel.AddComponent<TranslateLanguage>();
        popup = &panel.AddComponent<LanguagesPopup>();
        popup->translate = translate;
        // One mark per language, in the order of the indices that ClickLanguage takes: mark 1 is
        // Vietnamese and mark 2 Russian.
        for (int k = 0; k < 6; ++k) {
            lk::GameObject& mark = world.CreateObject("Mark" + std::to_string(k), &panel);
            mark.SetActive(false);
            popup->imageLanguage.push_back(&mark);
        }
    }
    void TearDown() override {
        // The override and the current language are static and would carry over into later tests,
        // so both are put back.
        lk::SystemInfo::OverrideLanguage(std::nullopt);
        lk::Localization::SetLanguage("English");
        GameTest::TearDown();
    }
    void Open(lk::SystemLanguage device) {
        lk::SystemInfo::OverrideLanguage(device);
        // Switching on an object that is already active is not a new showing, so it goes off
        // first. The device language must be set before that.
        popup->gameObject().SetActive(false);
        popup->gameObject().SetActive(true);
    }
    int MarkShown() const {
        int shown = -1;
        for (int k = 0; k < 6; ++k)
            if (popup->imageLanguage[k]->activeSelf()) {
                // Fails when a second mark is on; the caller then gets the higher index. With no
                // mark on, the result is -1.
                EXPECT_EQ(shown, -1) << "two marks";
                shown = k;
            }
        return shown;
    }
    lk::GameObject* canvas = nullptr;
    lk::ui::Text* title = nullptr;
    TranslateLanguage* translate = nullptr;
    LanguagesPopup* popup = nullptr;
};

TEST_F(Languages, FirstShowingSelectsTheDeviceLanguageWithoutStoringItsIndex) {
    struct Case {
        lk::SystemLanguage device;
        const char* name;
        int mark;
    };
    for (const Case& c : {Case{lk::SystemLanguage::Russian, "Russian", 2},
                          Case{lk::SystemLanguage::Vietnamese, "Vietnamese", 1},
                          Case{lk::SystemLanguage::Indonesian, "Indonesian", 5},
                          Case{lk::SystemLanguage::French, "English", 0},
                          Case{lk::SystemLanguage::Basque, "English", 0},
                          Case{lk::SystemLanguage::Unknown, "English", 0}}) {
        SCOPED_TRACE(c.name);
        // Clears the record of the first showing, so each case starts as a new player and not from
        // the language stored by the case before.
        lk::Prefs::DeleteAll();
        Open(c.device);
        EXPECT_EQ(Pref::GetLanguage(), c.name);
        EXPECT_EQ(MarkShown(), c.mark);
        EXPECT_EQ(lk::Prefs::GetInt(ConstName::CheckFirstLan, 0), 1);
        // The default of -1 is no valid index, so getting it back proves that the key is absent
        // and not stored as 0.
        EXPECT_EQ(lk::Prefs::GetInt(ConstName::CheckLanguage, -1), -1);  // not written
    }
    // Never tapped: the next showing takes the stored index, 0.
    Open(lk::SystemLanguage::Russian);
    // The stored values were not cleared this time. A first showing on a Russian device would have
    // given mark 2, so mark 0 shows that the device is no longer asked.
    EXPECT_EQ(Pref::GetLanguage(), "English");
    EXPECT_EQ(MarkShown(), 0);
}

TEST_F(Languages, ATapSwitchesTheTextsAlreadyShownAndStoresBothForms) {
    Open(lk::SystemLanguage::English);
    ASSERT_EQ(title->text, "Language");
    // A sign in the world (a 3D text) follows the language as the HUD does.
    auto& sign = world.CreateObject("Board").AddComponent<lk::TextMesh>();
    sign.key = "board_circles";
    // The key was set on an object that was already active, so the sign is shown again to take its
    // text.
    sign.gameObject().SetActive(false);
    sign.gameObject().SetActive(true);
    ASSERT_EQ(sign.text, "Circles");
    // Ends on 1, Vietnamese, which the literal texts and the stored name below rely on.
    for (int index : {4, 2, 1}) {
        popup->ClickLanguage(index);
        const std::string& name = LanguagesPopup::Languages()[index];
        EXPECT_EQ(lk::Prefs::GetInt(ConstName::CheckLanguage, -1), index);
        EXPECT_EQ(Pref::GetLanguage(), name);
        EXPECT_EQ(MarkShown(), index);
        EXPECT_EQ(title->text, Table(name).at("menu_language")) << name;
    }
    EXPECT_EQ(title->text, "Ngôn ngữ");
    EXPECT_EQ(sign.text, "Hình tròn");
    // A later scene's switch applies the stored name when it is enabled.
    lk::Localization::SetLanguage("English");
    // The line above changed the current language but not the stored name. The new object is
    // active, so adding the component enables it at once and brings the stored Vietnamese back.
    lk::GameObject& other = world.CreateObject("Hud");
    other.AddComponent<TranslateLanguage>();
    EXPECT_EQ(lk::Localization::CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(title->text, "Ngôn ngữ");
}

TEST_F(Languages, AStoredNameWithoutATableOrOutsideTheListChangesNothingOrFallsBack) {
    // Starting from Russian makes the two outcomes distinct: a fall back to English is a visible
    // change, and no change leaves Russian.
    lk::Localization::SetLanguage("Russian");
    Pref::SetLanguage("Klingon");  // not a language the switch accepts: English
    translate->Change();
    EXPECT_EQ(lk::Localization::CurrentLanguage(), "English");
    lk::Localization::SetLanguage("Russian");
    // German is accepted, but there is no German table
    Pref::SetLanguage("German");
    translate->Change();
    EXPECT_EQ(lk::Localization::CurrentLanguage(), "Russian");
}

}  // namespace
