/*
 * Loads the game scene at stored checkpoints and checks what SaveGame makes of them: the map
 * templates built and registered, the camera set-up, the positions of player and drone, the
 * restored counters and the analytics events. A checkpoint is chosen by writing preferences before
 * scene 2 is loaded, and the build happens in that scene's first frame. Scene 0 is loaded first in
 * SetUp, and objects such as the data counters live on from one load to the next.
 */
#include "core/SaveGame.h"

#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "interface/UiManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/render/VirtualCamera.h"
#include "player/EventUi.h"

namespace {

// The game scene (scene 2) after scene 0, on the test stand-ins of the map templates.
class SaveGameTest : public GameTest {
protected:
    static void SetUpTestSuite() {  // the clips the audio manager of scene 0 names
        // One clip stands for the whole directory: if it is registered, the sounds are already
        // loaded and are not read again.
        if (!lk::AudioClips::Get("ButtonClick"))
            lk::AudioClips::LoadDirectory(lk::Resources::Root() / "sounds");
    }
    void SetUp() override {
        GameTest::SetUp();
        // The overlay must be set before the build list and scene 0 are loaded, so that their
        // resource look-ups can already find the fixtures.
        lk::Resources::SetOverlay(LK_TEST_DIR "/fixtures");
        ASSERT_TRUE(world.scenes().LoadBuildList());
        LoadScene(0);
    }
    void TearDown() override {
        // The overlay is global, so it is cleared for whatever test runs next.
        lk::Resources::SetOverlay({});
        GameTest::TearDown();
    }
    void LoadScene(int index) {
        world.scenes().LoadScene(index);
        // LoadScene only requests the change; applying it here makes the new scene usable as soon
        // as the helper returns.
        world.scenes().ApplyPendingLoad();
        // Faults while loading are reported as failures, so a broken object in a scene cannot pass
        // unnoticed.
        for (const auto& fault : world.scenes().lastFaults()) ADD_FAILURE() << fault.ToString();
        ASSERT_EQ(world.scenes().activeSceneIndex(), index);
    }
    // Reloads the game scene at a stored checkpoint and runs its first frame; a new game (0)
    // runs the loader as the intro's end does.
    void LoadCheckpoint(int point, bool checkSave = true) {
        // Both preferences must be written before the load, because the new scene takes its
        // checkpoint from them.
        Pref::SetPointSave(point);
        Pref::SetCheckSave(checkSave ? 1 : 0);
        LoadScene(2);
        world.Step(kFrame);
        if (point == 0) SaveGame::instance->LoadSave();
    }
    // Joins the names of the registered maps with spaces, so that one string comparison proves
    // both that the expected map is there and that no other is.
    static std::string Registered() {
        const MapController* maps = MapController::Ins.get();
        std::string found;
        auto add = [&](bool set, const char* name) {
            if (set) found += found.empty() ? name : std::string(" ") + name;
        };
        add(bool(maps->Map1), "Map1");
        add(bool(maps->Map2), "Map2");
        add(bool(maps->Mini1), "Mini1");
        add(bool(maps->Mini2), "Mini2");
        add(bool(maps->Mini3), "Mini3");
        add(bool(maps->Mini4), "Mini4");
        return found;
    }
    lk::GameObject* Find(const std::string& path) { return world.Find(path); }
};

TEST_F(SaveGameTest, EveryCheckpointBuildsItsTemplatesRegistersThemAndRestoresItsState) {
    // The rows share one preference store and run in order. The STARTGAME events come once per
    // install, so row 0 must be the first to reach map 1 and row 3 the first to reach map 2; rows
    // 4 and 7 build the same objects as row 3 without any event.
    const struct Row {
        int point;
        std::vector<std::string> built;  // objects under the registry
        std::string registered;
        int dronePoint;
        std::vector<std::string> events;
        int cameraSlots;  // the rig's slots after registration
        float heading, farPlane;
        bool minimap;
    } rows[] = {
        {0, {"Map1New", "Map1"}, "Map1", 0, {"STARTGAME_1", "PLAYGAME_1_0"}, 12, 0, 300, false},
        {1, {"Map1New", "Map1"}, "Map1", 1, {}, 12, 0, 300, false},
        {2, {"Map1New", "Map1"}, "Map1", 5, {}, 12, 0, 300, false},
        {3, {"Map2New", "Map2"}, "Map2", 9, {"STARTGAME_2", "PLAYGAME_2_0"}, 6, 90, 200, false},
        {4, {"Map2New", "Map2"}, "Map2", 9, {}, 6, 90, 200, false},
        {7, {"Map2New", "Map2"}, "Map2", 9, {}, 6, 90, 200, false},
        {8, {"Map2Mini1New"}, "Mini1", 11, {"PLAYGAME_2_1_DOC_CAO"}, 3, 90, 150, false},
        {9, {"Map2Mini2New", "Map2Mini2"}, "Mini2", 12, {"PLAYGAME_2_2_NHAY"}, 2, 0, 300, false},
        {10, {"Map2Mini3New"}, "Mini3", 10, {"PLAYGAME_2_3_MECUNG"}, 2, 0, 200, true},
        {11, {"Map2Mini4New"}, "Mini4", 13, {"PLAYGAME_2_4_DAY_CHUYEN"}, 4, 0, 200, false},
        {12, {"Map2Mini3New"}, "Mini3", 10, {}, 2, 0, 200, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("checkpoint " + std::to_string(row.point));
        lk::Analytics::ClearSent();
        LoadCheckpoint(row.point);
        const SaveGame& save = *SaveGame::instance;
        EXPECT_EQ(save.Point, row.point);
        EXPECT_EQ(Pref::GetPointSave(), row.point);
        const lk::GameObject* registry = Find("MapController");
        // The exact count catches extra objects, which the look-ups by name below would miss. It
        // is an assertion because those look-ups need the registry.
        ASSERT_EQ(registry->transform().childCount(), row.built.size());
        for (const auto& name : row.built)
            EXPECT_NE(Find("MapController/" + name), nullptr) << name;
        EXPECT_EQ(Registered(), row.registered);
        EXPECT_EQ(EventUi::instance->AddressPlayer, row.dronePoint);
        EXPECT_EQ(Events(), row.events);
        const GameController& game = *GameController::ins;
        EXPECT_EQ(game.cameras.size(), static_cast<size_t>(row.cameraSlots));
        EXPECT_FLOAT_EQ(game.VirtualCamera->farClipPlane, row.farPlane);
        EXPECT_FLOAT_EQ(game.setCam->tempCamTarget.y, row.heading);
        EXPECT_EQ(Shown(UiManager::ins->MiniMap3), row.minimap);
        // Past checkpoint 0 the drone is restored and parked at its start point.
        const bool resumed = row.point != 0;
        EXPECT_EQ(game.CheckDrone, resumed);
        EXPECT_EQ(Pref::GetFirstGet(), resumed ? 1 : 0);
        if (resumed) {
            const glm::vec3 start =
                Find("DronePoints")->transform().GetChild(row.dronePoint - 1).position();
            EXPECT_EQ(Find("Drone")->transform().position(), start);
        }
        const glm::vec3 player = Find("Player")->transform().position();
        const glm::vec3 mark = Find("StartPoints")->transform().GetChild(row.point).position();
        EXPECT_FLOAT_EQ(player.x, mark.x);
        EXPECT_FLOAT_EQ(player.z, mark.z);
    }
}

TEST_F(SaveGameTest, MapOneResumesPastItsPointsHidingTheResumeListAndRestoringProgress) {
    // Lists which of R0 to R9 are switched off under the resume list.
    auto hidden = [this] {
        std::vector<int> found;
        for (int i = 0; i <= 9; ++i)
            if (!Find("MapController/Map1New/Resume/R" + std::to_string(i))->activeSelf())
                found.push_back(i);
        return found;
    };
    LoadCheckpoint(0);
    EXPECT_EQ(hidden(), std::vector<int>{});
    EXPECT_FALSE(MapController::Ins->Map1->btnOpenDoor[1]->Open);

    LoadCheckpoint(1);
    // Hiding is cumulative: checkpoint 1 hides R0 to R2, checkpoint 2 goes on to R8, and R9 stays
    // visible in both.
    EXPECT_EQ(hidden(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(MapController::Ins->Map1->btnOpenDoor[1]->Open);
    EXPECT_FALSE(MapController::Ins->Map1->btnOpenDoor[0]->Open);
    EXPECT_TRUE(Shown(UiManager::ins->dieuKhien));

    LoadCheckpoint(2);
    EXPECT_EQ(hidden(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(DataController::ins->eggs, 3);
    EXPECT_EQ(Find("MapController/Map1New/VoLang")->tag(), "none");
    // The resumed story point 2: held now, free after 8.5 s.
    EXPECT_FALSE(GameController::ins->playerMovement->canMove);
    Seconds(8.6f);
    EXPECT_TRUE(GameController::ins->playerMovement->canMove);
}

// "CheckSave" decides which number counts: when it is 0 the chapter wins, when it is 1 the save
// point does.
TEST_F(SaveGameTest, TheChapterRuleResumesAtTheChapterFromTheMenuAndAtTheSavePointOnAReload) {
    Pref::SetPointLoadChapter(3);
    LoadCheckpoint(7, /*checkSave=*/false);  // the menu cleared "CheckSave"
    EXPECT_EQ(SaveGame::instance->Point, 3);
    // The stored save point is rewritten from 7 to 3, so a later reload agrees with the chapter
    // that was started.
    EXPECT_EQ(Pref::GetPointSave(), 3);
    EXPECT_EQ(DataController::ins->eggs, 3);  // map 2 arrives with its counters reset

    // Play on: a room lever stores checkpoint 8 and reloads; the counters are kept.
    DataController::ins->ItemsActive[1] = 1;
    LoadCheckpoint(8);
    EXPECT_EQ(SaveGame::instance->Point, 8);
    EXPECT_EQ(DataController::ins->ItemsActive[1], 1);
    EXPECT_EQ(Pref::GetPointLoadChapter(), 3);
}

TEST_F(SaveGameTest, ATemplateThatDoesNotLoadIsAFaultNamingItsPathAndTheRestIsBuilt) {
    std::vector<std::string> log_;
    // The capture ends with the test. It writes into log_, which is declared before it and
    // therefore outlives it.
    lk::Log::Capture capture{[&](lk::LogLevel, std::string_view m) { log_.emplace_back(m); }};
    Pref::SetPointSave(9);
    Pref::SetCheckSave(1);
    LoadScene(2);
    // The path is replaced between the load and the first frame, since the templates are built in
    // that frame. LoadCheckpoint does both at once and would leave no room for this.
    SaveGame::instance->Map = "Maps/Nowhere";
    world.Step(kFrame);
    EXPECT_NE(Find("MapController/Map2Mini2New"), nullptr);
    // Checkpoint 9 normally builds two objects; with one path failing, the other must still be
    // there alone.
    EXPECT_EQ(Find("MapController")->transform().childCount(), 1u);
    EXPECT_EQ(EventUi::instance->AddressPlayer, 12);
    bool named = false;
    for (const auto& line : log_) named |= line.find("'Maps/Nowhere'") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(SaveGameTest, AStoredNumberThatIsNoCheckpointStartsAtCheckpointZero) {
    // The helper calls LoadSave only for point 0, so with 57 the map has to come from the first
    // frame.
    LoadCheckpoint(57);
    EXPECT_EQ(SaveGame::instance->Point, 0);
    // The stored number is replaced as well, so the bad value does not return on the next load.
    EXPECT_EQ(Pref::GetPointSave(), 0);
    EXPECT_NE(Find("MapController/Map1New"), nullptr);
}

TEST_F(SaveGameTest, TheStartGameEventIsSentOncePerInstallForEachMap) {
    // Six loads, three for each map, with the event list never cleared in between. A repeated
    // event would raise its count above 1.
    for (int reload = 0; reload < 3; ++reload) {
        LoadCheckpoint(0);
        LoadCheckpoint(3);
    }
    int map1 = 0, map2 = 0;
    for (const auto& name : Events()) {
        map1 += name == "STARTGAME_1";
        map2 += name == "STARTGAME_2";
    }
    EXPECT_EQ(map1, 1);
    EXPECT_EQ(map2, 1);
}

}  // namespace
