/*
 * Checks how the one process-wide settings record is loaded, clamped, saved and announced to
 * listeners, using files in a temporary folder. Load fills the record from a file and logs what it
 * could not take; Set clamps, tells the listeners and saves to the file last loaded. The record is
 * static, so a Reset stands before and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/PlayerSettings.h"
#include "support/TempFolder.h"

using lk::PlayerSettings;

class PlayerSettingsTest : public testing::Test {
protected:
    void SetUp() override { PlayerSettings::Reset(); }
    void TearDown() override { PlayerSettings::Reset(); }
    std::filesystem::path Write(const std::string& text) {
        const auto file = folder.path() / "settings.json";
        std::ofstream(file) << text;
        return file;
    }
    // Loads `file` and returns the log lines it wrote.
    std::vector<std::string> LoadLogged(const std::filesystem::path& file) {
        std::vector<std::string> lines;
        lk::Log::Capture capture([&](lk::LogLevel, std::string_view m) { lines.emplace_back(m); });
        PlayerSettings::Load(file);
        return lines;
    }
    lk::test::TempFolder folder{"lk-settings"};
};

TEST_F(PlayerSettingsTest, AMissingOrBrokenFileGivesTheDefaultsAndOneLineNamingIt) {
    // The empty text stands for a file that does not exist. The others are JSON cut short, JSON
    // that is no object, and bytes that are not UTF-8.
    const std::string cases[] = {"", "{\"fieldOfView\": 70", "[1, 2]", "\xff\xfe"};
    for (const std::string& text : cases) {
        const auto file = text.empty() ? folder.path() / "none.json" : Write(text);
        const auto lines = LoadLogged(file);
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_EQ(PlayerSettings::Current().ToJson(), PlayerSettings{}.ToJson());
    }
    EXPECT_TRUE(PlayerSettings{}.subtitles) << "subtitles are on by default";
}

TEST_F(PlayerSettingsTest, OutOfRangeValuesAreClampedAndWrongOnesKeepTheirDefault) {
    const auto lines = LoadLogged(Write(
        R"({"fieldOfView": 170, "masterVolume": -2, "subtitleSize": 4, "invertY": "yes",
            "windowMode": "maximised", "vsync": false, "shader": 1, "// note": "ok"})"));
    const PlayerSettings& s = PlayerSettings::Current();
    EXPECT_FLOAT_EQ(s.fieldOfView, 100.f);
    EXPECT_FLOAT_EQ(s.masterVolume, 0.f);
    EXPECT_FLOAT_EQ(s.subtitleSize, 18.f);
    EXPECT_FALSE(s.invertY);
    EXPECT_EQ(s.windowMode, "windowed");
    EXPECT_FALSE(s.vsync);
    // The six are the three clamped numbers, the two values of a wrong kind and the unknown name
    // shader. vsync is taken as written and the note is passed over in silence.
    EXPECT_EQ(lines.size(), 6u) << "one line for each value it did not take as written";
}

TEST_F(PlayerSettingsTest, SetSavesAppliesAtOnceAndTheNextRunReadsIt) {
    // The folder sub does not exist yet, so saving has to create it.
    const auto file = folder.path() / "sub" / "settings.json";
    PlayerSettings::Load(file);
    PlayerSettings seen;
    const int id = PlayerSettings::OnChange([&](const PlayerSettings& s) { seen = s; });
    PlayerSettings changed;
    changed.invertY = true;
    changed.fieldOfView = 300;  // clamped before anyone sees it
    PlayerSettings::Set(changed);
    PlayerSettings::RemoveListener(id);
    EXPECT_TRUE(seen.invertY);
    EXPECT_FLOAT_EQ(seen.fieldOfView, 100.f);
    // Clears the record in memory, so the values checked next can only come from the file. The
    // empty log also shows that 100 was saved and not 300, which would be clamped again with a
    // line.
    PlayerSettings::Reset();
    EXPECT_TRUE(LoadLogged(file).empty());
    EXPECT_TRUE(PlayerSettings::Current().invertY);
    EXPECT_FLOAT_EQ(PlayerSettings::Current().fieldOfView, 100.f);
}
