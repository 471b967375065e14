/*
 * Checks the typed preference accessors against the raw key store: defaults, key names, reset,
 * language choice, the pop-up counter and number parsing. Values written through Pref are read
 * back through Prefs, and sometimes the reverse, so that a wrong key cannot hide behind a matching
 * getter and setter. The language cases also change the process environment and put it back.
 */
#include <cstdlib>

#include "core/ConstName.h"
#include "core/Pref.h"
#include "game/GameTestSupport.h"

using lk::Prefs;

class PrefTest : public GameTest {};

// Depends on a store with none of these keys in it; any value left behind would hide a default.
TEST_F(PrefTest, AFreshInstallReadsTheDefaults) {
    EXPECT_FLOAT_EQ(Pref::GetSensi(), 7.f);
    EXPECT_TRUE(Pref::GetMussic());
    EXPECT_TRUE(Pref::GetSfx());
    EXPECT_EQ(Pref::GetPointSave(), 0);
    EXPECT_EQ(Pref::GetPointLoadChapter(), 0);
    EXPECT_EQ(Pref::GetCheckSave(), 0);
    EXPECT_EQ(Pref::GetFirstGet(), 0);
    EXPECT_EQ(Pref::GetStartGame(1), 0);
    EXPECT_EQ(Pref::GetCountPopup(), 0);
    EXPECT_EQ(Pref::GetRate(), 0);
    EXPECT_EQ(Pref::GetShowRate(), 0);
}

TEST_F(PrefTest, EveryAccessorUsesItsOwnKey) {
    Pref::SetSensi(8.5f);
    Pref::SetMussic(false);
    Pref::SetSfx(false);
    Pref::SetPointSave(4);
    Pref::SetPointLoadChapter(3);
    Pref::SetCheckSave(1);
    Pref::SetFirstGet(1);
    // The argument is the map number and goes into the key, not the value: 2 writes 1 under
    // "StartGameCheck_2".
    Pref::SetStartGame(2);
    Pref::SetRate(1);
    Pref::SetShowRate(1);
    Pref::SetItemDisplay(-1);
    Pref::SetLanguage("Russian");
    const struct {
        const char* key;
        int value;
    } ints[] = {{"Music", 0},    {"Sound", 0},          {"PointSave", 4},
                {"PointLoadChapter", 3}, {"CheckSave", 1}, {"CheckFirstGet", 1},
                {"StartGameCheck_2", 1}, {"CheckShowRate", 1}, {"CheckShowRateFirst", 1},
                {"ItemDisPlay", -1}};
    // The fallback -99 is none of the expected values, so a key that was not written cannot pass
    // for a stored 0 or -1.
    for (const auto& e : ints) EXPECT_EQ(Prefs::GetInt(e.key, -99), e.value) << e.key;
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Sensitivity"), 8.5f);
    EXPECT_EQ(Prefs::GetString("Language"), "Russian");
}

// Only a stored 1 means on. Treating any non-zero number as true would wrongly accept 2 and -1.
TEST_F(PrefTest, MusicAndSoundReadOffForAnyStoredValueButOne) {
    for (int stored : {0, 2, -1}) {
        Prefs::SetInt("Music", stored);
        Prefs::SetInt("Sound", stored);
        EXPECT_FALSE(Pref::GetMussic()) << stored;
        EXPECT_FALSE(Pref::GetSfx()) << stored;
    }
}

TEST_F(PrefTest, ResetDataLeavesTheCheckpointsAlone) {
    Pref::SetPointSave(5);
    Pref::SetPointLoadChapter(3);
    Pref::SetCheckSave(1);
    Pref::ResetData();
    EXPECT_EQ(Pref::GetPointSave(), 5);
    EXPECT_EQ(Pref::GetPointLoadChapter(), 3);
    EXPECT_EQ(Pref::GetCheckSave(), 0);
    // The fallback -1 tells a stored 0 from a missing key: the reset writes zeros here.
    EXPECT_EQ(Prefs::GetInt("KeyTu", -1), 0);
    EXPECT_EQ(Prefs::GetInt("KeyDoor", -1), 0);
}

TEST_F(PrefTest, TheDefaultLanguageFollowsTheSystemLanguage) {
    // Languages without a translation fall back to English, and so does the plain "C" locale.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"vi_VN.UTF-8", "Vietnamese"}, {"ru_RU.UTF-8", "Russian"}, {"es_ES", "Spanish"},
        {"pt_BR.UTF-8", "Portuguese"}, {"id_ID", "Indonesian"},    {"en_GB.UTF-8", "English"},
        {"fr_FR.UTF-8", "English"},    {"eu_ES", "English"},       {"zh_CN.UTF-8", "English"},
        {"C", "English"},
    };
    const char* saved = std::getenv("LC_ALL");
    // Copied before the loop, because setenv may invalidate the text getenv returned. Afterwards
    // the old pointer is tested only for null.
    const std::string restore = saved ? saved : "";
    for (const auto& c : cases) {
        ::setenv("LC_ALL", c.locale, 1);
        // Reading must not store the derived language, or every later case would still answer
        // Vietnamese.
        EXPECT_EQ(Pref::GetLanguage(), c.language) << c.locale;
    }
    Pref::SetLanguage("Indonesian");
    // LC_ALL is still "C" here, which alone would give English.
    EXPECT_EQ(Pref::GetLanguage(), "Indonesian") << "a stored choice wins";
    // The environment belongs to the whole process. A variable that was unset is removed again,
    // since an empty one is not the same.
    if (saved) ::setenv("LC_ALL", restore.c_str(), 1);
    else ::unsetenv("LC_ALL");
}

TEST(ConstNameTable, EverySystemLanguageHasAnEntryWithTheThreeExceptions) {
    EXPECT_EQ(ConstName::COUTRY_CODES().size(), 43u);
    for (const auto& [language, name] : ConstName::COUTRY_CODES()) {
        const std::string enumName(lk::EnumName(language));
        // rfind from position 0 can match only at the start, which makes it a prefix test that
        // covers every enum name beginning with "Chinese".
        const bool chinese = enumName.rfind("Chinese", 0) == 0;
        const bool english =
            language == lk::SystemLanguage::Basque || language == lk::SystemLanguage::Unknown;
        const std::string expected = chinese ? "Chinese" : english ? "English" : enumName;
        EXPECT_EQ(name, expected) << enumName;
    }
}

TEST_F(PrefTest, ThePopUpCounterSendsItsEventOnlyForCountsOneToTen) {
    // Without an argument the call adds one. Twelve calls reach 12, but 11 and 12 send nothing.
    for (int i = 0; i < 12; ++i) Pref::SetCountPopup();
    EXPECT_EQ(Pref::GetCountPopup(), 12);
    std::vector<std::string> expected;
    for (int n = 1; n <= 10; ++n) expected.push_back("COUNTPOPUPSHOW_" + std::to_string(n));
    EXPECT_EQ(Events(), expected);
    lk::Analytics::ClearSent();
    // With an argument the counter is set silently: the list below holds just the event of the
    // call after it.
    Pref::SetCountPopup(0);  // a new launch
    Pref::SetCountPopup();
    EXPECT_EQ(Events(), (std::vector<std::string>{"COUNTPOPUPSHOW_1"}));
}

TEST(PrefConvert, ConverIntReadsDecimalsAndNothingElse) {
    EXPECT_EQ(Pref::ConverInt("7"), 7);
    EXPECT_EQ(Pref::ConverInt("12"), 12);
    EXPECT_EQ(Pref::ConverInt("x"), 0);
    EXPECT_EQ(Pref::ConverInt(""), 0);
    // A valid beginning is not enough: "3a" gives 0, where atoi would give 3.
    EXPECT_EQ(Pref::ConverInt("3a"), 0);
}
