/*
 * Runs the help screen inside a World and reads it back through the overlay items it appends. Key
 * and gamepad events are queued on Input, InputSystem takes them in on the next Step, and the
 * texts of the appended items are then searched. Input is static state shared by both tests, so
 * each resets it before adding its systems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/HelpScreen.h"

using namespace lk;

TEST(HelpScreen, F1OpensAndClosesAListOfEveryActionWithItsKeys) {
    World world;
    Input::Reset();
    world.AddSystem<InputSystem>();
    auto& help = world.AddSystem<ui::HelpScreen>();
    auto press = [&] {
        InputEvent down;
        down.type = InputEventType::KeyDown;
        down.scancode = 58;  // F1
        // Down and up get a step each, so one call is a complete key press and the next call
        // counts as a new one.
        Input::QueueEvent(down);
        world.Step(1.f / 60.f);
        InputEvent up = down;
        up.type = InputEventType::KeyUp;
        Input::QueueEvent(up);
        world.Step(1.f / 60.f);
    };
    std::vector<OverlayItem> items;
    // Append adds to the vector it is given; while the screen is closed it adds nothing, so the
    // same vector serves again below.
    help.Append({1280, 720}, items);
    EXPECT_TRUE(items.empty());

    press();
    ASSERT_TRUE(help.shown());
    help.Append({1280, 720}, items);
    auto hasText = [&](const std::string& text) {
        return std::any_of(items.begin(), items.end(),
                           [&](const OverlayItem& i) { return i.text == text; });
    };
    EXPECT_TRUE(hasText("Keys"));
    EXPECT_TRUE(hasText("Interact"));
    EXPECT_TRUE(hasText("E"));
    EXPECT_TRUE(hasText("W / Up"));
    EXPECT_TRUE(hasText("F1"));

    press();
    EXPECT_FALSE(help.shown());
}

// The rows keep the key file's order (moving first); with a controller plugged in a column of
// its buttons joins; the pause screen's button opens and closes the help as F1 does.
TEST(HelpScreen, ListsInTheFilesOrderWithAControllerColumnAndOpensFromAButton) {
    World world;
    Input::Reset();
    world.AddSystem<InputSystem>();
    auto& help = world.AddSystem<ui::HelpScreen>();
    auto& button = world.CreateObject("HUD").AddComponent<ui::HelpButton>();
    button.Toggle();
    ASSERT_TRUE(help.shown());
    auto texts = [&] {
        std::vector<OverlayItem> items;
        help.Append({1280, 720}, items);
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i.text);
        return out;
    };
    std::vector<std::string> rows = texts();
    const auto at = [&](const std::string& t) {
        // A text that is absent gives rows.size(), one past the last index, which is how the
        // controller checks tell absent from present.
        return std::find(rows.begin(), rows.end(), t) - rows.begin();
    };
    EXPECT_LT(at("Walk forward"), at("Jump"));
    EXPECT_LT(at("Jump"), at("Interact"));
    EXPECT_LT(at("Interact"), at("This help"));
    EXPECT_EQ(at("Left stick / D-pad up"), static_cast<long>(rows.size()));  // no controller yet

    InputEvent plugged;
    plugged.type = InputEventType::GamepadAdded;
    Input::QueueEvent(plugged);
    world.Step(1.f / 60.f);
    // The lambda at() searches rows by reference, so rows must be refilled before the new column
    // can be found.
    rows = texts();
    EXPECT_LT(at("Left stick / D-pad up"), static_cast<long>(rows.size()));
    EXPECT_LT(at("A"), static_cast<long>(rows.size()));
    EXPECT_LT(at("Start"), static_cast<long>(rows.size()));

    button.Toggle();
    EXPECT_FALSE(help.shown());
    Input::Reset();
}
