// Every scene a player can start: each button the HUD shows once the scene runs does something
// when pressed. A button without a binding (the test room's jump button once was) is listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/services/Localization.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> PlayableScenes() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(lk::Resources::Root() / "scenes"))
        if (entry.path().extension() == ".json" && entry.path().stem() != "build")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Buttons active under an enabled canvas, enabled, interactable and with a rectangle on screen.
std::vector<lk::ui::Button*> ShownButtons(lk::World& world) {
    lk::ui::LayoutCanvases(world, lk::Screen::size());
    const glm::vec2 screen(lk::Screen::size());
    std::vector<lk::ui::Button*> shown;
    for (const auto& root : world.roots())
        for (lk::ui::Button* b : root->GetComponentsInChildren<lk::ui::Button>()) {
            if (!b->isActiveAndEnabled() || !b->interactable ||
                !lk::ui::IsOnCanvas(b->gameObject()))
                continue;
            if (auto* rect = b->GetComponent<lk::ui::RectTransform>()) {
                const lk::ui::ScreenRect s = rect->screenRect();
                if (s.max.x <= 0 || s.max.y <= 0 || s.min.x >= screen.x || s.min.y >= screen.y)
                    continue;
            }
            shown.push_back(b);
        }
    return shown;
}

// The services a started game has: clips, locale tables and settings, as the app loads them.
class PlayableScenesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const fs::path root = lk::Resources::Root();
        lk::AudioClips::LoadDirectory(root / "sounds");
        lk::Localization::LoadTables(root / "locale");
        lk::Settings::Load(root / "settings" / "services.json");
    }
};

TEST_F(PlayableScenesTest, EveryShownButtonIsBound) {
    lk::Input::Reset();
    lk::AddEngineSystems(world);
    ASSERT_TRUE(world.scenes().LoadBuildList());
    for (const std::string& name : PlayableScenes()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(
            world.scenes().LoadSceneFileNow(lk::Resources::Root() / "scenes" / (name + ".json")));
        Seconds(1.f);  // past the scene's opening moments, which may show or hide controls
        for (lk::ui::Button* b : ShownButtons(world))
            EXPECT_FALSE(b->onClick.empty())
                << "'" << b->gameObject().path() << "' is shown but does nothing";
    }
    lk::Input::Reset();
}

}  // namespace
