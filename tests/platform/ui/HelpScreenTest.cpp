#include <gtest/gtest.h>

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
        Input::QueueEvent(down);
        world.Step(1.f / 60.f);
        InputEvent up = down;
        up.type = InputEventType::KeyUp;
        Input::QueueEvent(up);
        world.Step(1.f / 60.f);
    };
    std::vector<OverlayItem> items;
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
