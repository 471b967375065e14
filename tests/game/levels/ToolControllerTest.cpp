// The developer's chapter panel: on the HUD only when the game was started with --chapter-panel.
#include "TestPaths.h"
#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "levels/ToolController.h"
#include "platform/io/SceneManager.h"
#include "platform/services/Settings.h"

namespace {

class ToolControllerTest : public GameTest {
protected:
    // The flag is set through a static call and belongs to no world, so it is put back to false
    // here; otherwise a later test could load its HUD with the panel on.
    void TearDown() override {
        lk::Settings::Set("chapterPanel", false);
        GameTest::TearDown();
    }
    // The flag is set before the scene loads, and one frame runs before the lookup, so callers see
    // the panel after its components have had a first update. The result is null if the scene has
    // no such path, hence the ASSERT_TRUE in callers.
    lk::GameObject* LoadHud(bool flag) {
        lk::Settings::Set("chapterPanel", flag);
        EXPECT_TRUE(world.scenes().LoadSceneFileNow(LK_TEST_DIR "/fixtures/scenes/doors.json"));
        Frames(1);
        return world.Find("HUD/DevTools");
    }
};

TEST_F(ToolControllerTest, APlayersGameHasNoPanel) {
    lk::GameObject* tools = LoadHud(false);
    // The object exists even in a player's game; it is found and merely inactive, which differs
    // from being absent.
    ASSERT_TRUE(tools);
    EXPECT_FALSE(tools->activeSelf());
}

TEST_F(ToolControllerTest, TheFlagShowsThePanelWhoseButtonsStoreTheChapter) {
    lk::GameObject* tools = LoadHud(true);
    ASSERT_TRUE(tools && tools->activeSelf());
    ToolController& panel = *tools->GetComponent<ToolController>();
    EXPECT_FALSE(panel.tool->activeSelf());
    panel.OnOff();
    EXPECT_TRUE(panel.tool->activeSelf());
    // One press writes two stored values: 7 becomes both the chapter to load and the save point.
    panel.btn_Chapter(7);
    EXPECT_EQ(Pref::GetPointLoadChapter(), 7);
    EXPECT_EQ(Pref::GetPointSave(), 7);
    panel.OnOff();
    EXPECT_FALSE(panel.tool->activeSelf());
}

}  // namespace
