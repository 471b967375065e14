/*
 * Drives the settings rows by direct calls and queued key events, then checks the files they write
 * and the bindings in force. Settings and bindings are static, so the fixture loads them from a
 * temporary config folder before each test and resets them afterwards. A rebinding takes two
 * steps: the row starts listening, then the next key pressed is taken.
 */
#include <fstream>

#include "game/GameTestSupport.h"
#include "interface/PcSettings.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/DataFile.h"
#include "platform/io/PlayerSettings.h"
#include "support/SavedEnvironment.h"

// The settings rows with the player's config folder in a temporary one.
class PcSettingsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Must come before the loads below, so that they and later saves use the temporary folder.
        lk::test::SavedEnvironment::Set("XDG_CONFIG_HOME", config.path().c_str());
        lk::PlayerSettings::Reset();
        lk::PlayerSettings::Load(config.path() / "settings.json");
        lk::Input::SetBindings(lk::KeyBindings::Load());
        rows = &world.CreateObject("Rows").AddComponent<PcSettings>();
        Frames(1);
    }
    void TearDown() override {
        lk::Input::SetBindings(lk::KeyBindings::Load());
        lk::PlayerSettings::Reset();
        GameTest::TearDown();
    }
    // Press and release fall in separate frames, so the rows get a frame in which the key is down.
    void Press(const char* key) {
        lk::InputEvent down;
        down.scancode = lk::ScancodeFromName(key);
        lk::Input::QueueEvent(down);
        lk::Input::BeginFrame();  // this world has no input system to apply the events
        Frames(1);
        lk::InputEvent up = down;
        up.type = lk::InputEventType::KeyUp;
        lk::Input::QueueEvent(up);
        lk::Input::BeginFrame();
        Frames(1);
    }
    lk::test::SavedEnvironment saved{{"XDG_CONFIG_HOME"}};
    lk::test::TempFolder config{"lk-config"};
    PcSettings* rows = nullptr;
};

TEST_F(PcSettingsTest, TogglesAndTheWindowModeAreSavedAtOnce) {
    rows->ToggleInvertY();
    rows->NextWindowMode();
    rows->ToggleSubtitles();
    // Read with no frame in between, so the calls themselves must have written the file.
    const auto text = lk::ReadTextFile(config.path() / "settings.json");
    ASSERT_TRUE(text.has_value());
    const auto saved = nlohmann::json::parse(*text);
    EXPECT_EQ(saved["invertY"], true);
    EXPECT_EQ(saved["windowMode"], "borderless");
    EXPECT_EQ(saved["subtitles"], false);
}

TEST_F(PcSettingsTest, ThePickedActionTakesTheNextKeyAndResetBringsTheDefaultBack) {
    // A copy: every rebinding replaces the bindings, and a pointer into them would dangle.
    const lk::KeyBinding first = lk::Input::bindings().actions.front();
    const std::string& action = first.action;
    const std::vector<int>& defaults = first.keys;
    rows->RebindKey();
    Press("Escape");  // keeps the key
    EXPECT_EQ(lk::Input::bindings().Find(action)->keys, defaults);
    rows->RebindKey();
    Press("J");
    EXPECT_EQ(lk::Input::bindings().Find(action)->keys,
              std::vector<int>{lk::ScancodeFromName("J")});
    // Only the keys are replaced; the buttons bound to the same action stay.
    EXPECT_EQ(lk::Input::bindings().Find(action)->buttons, first.buttons);
    EXPECT_TRUE(std::filesystem::exists(lk::KeyBindings::UserFile()));
    rows->ResetKeys();
    // Resetting removes the player's file, so a later load finds no old choice there.
    EXPECT_FALSE(std::filesystem::exists(lk::KeyBindings::UserFile()));
    EXPECT_EQ(lk::Input::bindings().Find(action)->keys, defaults);
}
