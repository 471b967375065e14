// The test room's HUD as a desktop player sees it with each device, drawn in a 1280x720 window
// and saved for a person to look at in the temporary folder: hud-keyboard.png, hud-gamepad.png,
// hud-touch.png, the pause screen (pause.png) and the key help (help-gamepad.png). The checks:
// the key caps are drawn for keys and the controller, and not for fingers.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/AudioClips.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"
#include "platform/ui/HelpScreen.h"
#include "platform/ui/Image.h"
#include "platform/window/Window.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

TEST(HudScreenshots, TheTestRoomHudForKeysAControllerAndFingers) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    WindowDesc desc;
    desc.title = "lk_hud_screenshots";
    desc.resizable = false;
    std::unique_ptr<Window> window = Window::Create(desc);
    ASSERT_NE(window, nullptr);
    Screen::SetSize(window->drawableSize().x, window->drawableSize().y);
    const fs::path data = fs::temp_directory_path() / ("lk-hud-shots-" + std::to_string(getpid()));
    Prefs::Open(data);  // a new game: the first hint is up
    const fs::path root = Resources::Root();
    LoadLayerSettings(root / "settings" / "layers.json");
    AudioClips::LoadDirectory(root / "sounds");
    Localization::LoadTables(root / "locale");
    Input::Reset();
    {
        World world;
        AddEngineSystems(world);
        world.GetSystem<RenderSystem>()->SetFrameSink(
            [&window](const RenderFrame& frame) { window->Render(frame); });
        ASSERT_TRUE(world.scenes().LoadSceneFileNow(root / "scenes" / "TestRoom.json"));
        const struct {
            InputMode mode;
            const char* file;
        } shots[] = {{InputMode::KeyboardMouse, "hud-keyboard.png"},
                     {InputMode::Gamepad, "hud-gamepad.png"},
                     {InputMode::Touch, "hud-touch.png"}};
        for (const auto& shot : shots) {
            Input::SetMode(shot.mode);
            for (int i = 0; i < 40; ++i) world.Step(1.f / 60.f);
            const std::string path = (fs::temp_directory_path() / shot.file).string();
            EXPECT_TRUE(window->Screenshot(path)) << path;
            window->Swap();
            const bool caps =
                world.Find("HUD/Controls/Jump/Key")->GetComponent<ui::Image>()->enabled();
            EXPECT_EQ(caps, shot.mode != InputMode::Touch) << shot.file;
        }
        // The pause screen, with its way to the key help.
        world.Find("HUD/UiPauseGame")->SetActive(true);
        world.Step(1.f / 60.f);
        EXPECT_TRUE(window->Screenshot((fs::temp_directory_path() / "pause.png").string()));
        window->Swap();
        world.Find("HUD/UiPauseGame")->SetActive(false);
        // The key help with the controller's column, as a controller player opens it.
        Input::SetMode(InputMode::Gamepad);
        world.GetSystem<ui::HelpScreen>()->SetShown(true);
        world.Step(1.f / 60.f);
        EXPECT_TRUE(window->Screenshot((fs::temp_directory_path() / "help-gamepad.png").string()));
        window->Swap();
    }
    Input::Reset();
    Prefs::Close();
    std::error_code ignored;
    fs::remove_all(data, ignored);
}

}  // namespace
}  // namespace lk
