/*
 * Runs the HUD against the game fixture scene and checks what is on screen, stored and sent at
 * chosen moments of game time. A test loads the scene, calls a UiManager method or starts one of
 * its sequences, advances the world and then looks at the objects, the time scale, Pref and the
 * sent events. Timed steps are checked shortly before and shortly after they fall due, so coming
 * early fails as well as coming late. The time scale, Pref and the resource root are static state,
 * which is why tests set them before use.
 */
#include "TestPaths.h"
#include "interface/UiManager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DataController.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/runtime/Time.h"
#include "platform/services/Browser.h"
#include "platform/services/Settings.h"

namespace {

// LK_TEST_DIR has to be a string literal, as it is joined to the rest of the path at compile time.
constexpr const char* kGameScene = LK_TEST_DIR "/fixtures/scenes/core_game.json";

class UiManagerTest : public GameTest {
protected:
    // The time scale outlives a test, and several tests here set it to 0, so it goes back to 1
    // before each one.
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
    }
    // Loads the game fixture and runs the HUD's first frame.
    void LoadGame() {
        ASSERT_TRUE(world.scenes().LoadSceneFileNow(kGameScene));
        // Read again after each load: the scene brings its own UiManager, and the pointer from the
        // load before must not be used any more.
        ui = UiManager::ins.get();
        ASSERT_NE(ui, nullptr);
        world.Step(kFrame);
    }
    // Opacity of the full-screen fade: 1 is fully black, 0 lets the game show through.
    float OverlayAlpha() const { return ui->UiConvertMapImg->color.a; }

    // Null until LoadGame has run, and good only until the scene is replaced.
    UiManager* ui = nullptr;
};

// The stored checkpoint alone decides how the HUD opens: 0 gives the intro and no fade, another
// value gives the fade and no intro.
TEST_F(UiManagerTest, ANewGameShowsTheIntroAndAStoredCheckpointFadesInFromBlack) {
    LoadGame();
    EXPECT_TRUE(Shown(ui->Intro));
    EXPECT_EQ(Pref::GetFirstGet(), 0);
    // Looks at 0, 1, 2, 3 and 4 s, which spans the time a fade would be on screen.
    for (int second = 0; second < 5; ++second) {
        EXPECT_FALSE(Shown(ui->UiConvertMap)) << "no fade for a new game, at " << second << " s";
        Seconds(1);
    }

    Pref::SetPointSave(3);
    LoadGame();
    EXPECT_FALSE(Shown(ui->Intro));
    const struct {
        float at;
        bool shown;
        float minAlpha, maxAlpha;
    } fade[] = {{0.5f, true, 1, 1},
                {0.95f, true, 1, 1},
                {2.5f, true, 0.05f, 0.95f},
                {3.9f, true, 0, 0.05f},
                {4.1f, false, 0, 0}};
    // LoadGame has already run one frame, so the clock starts there. Each row then advances by the
    // difference to the last one, for example 2.5 - 0.95 = 1.55 s.
    float now = kFrame;
    for (const auto& f : fade) {
        Seconds(f.at - now);
        now = f.at;
        EXPECT_EQ(Shown(ui->UiConvertMap), f.shown) << "at " << f.at;
        EXPECT_GE(OverlayAlpha(), f.minAlpha) << "at " << f.at;
        EXPECT_LE(OverlayAlpha(), f.maxAlpha) << "at " << f.at;
    }

    Pref::SetPointSave(0);  // a revive before the first save point
    LoadGame();
    EXPECT_TRUE(Shown(ui->Intro));
}

// Follows the old HUD frame by frame to the switch, then checks that the new one starts just as
// black, so that the game is never seen in between.
TEST_F(UiManagerTest, AMapChangeStaysBlackUntilTheReloadedSceneTakesOver) {
    // The reload is the game scene of the build list: this fixture, in a resource folder of its
    // own.
    const auto root = dataDir_ / "resources";
    // Comes first because the copies and the build list below need their parent folders to exist.
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::copy(lk::Resources::Root() / "Prefabs", root / "Prefabs");
    std::filesystem::copy_file(kGameScene, root / "scenes" / "Game.json");
    {
        // The stream is a temporary, so the file is flushed and closed at the semicolon, before
        // LoadBuildList reads it.
        std::ofstream(root / "scenes" / "build.json")
            << R"({"scenes": ["Startup", "Menu", "Game"]})";
    }
    // Kept so that the shared resource root can be put back at the end.
    const auto resources = lk::Resources::Root();
    lk::Resources::SetRoot(root);
    world.scenes().LoadBuildList();

    LoadGame();
    Pref::SetPointSave(4);  // the lever stores the next checkpoint first
    ui->SetConverMap(0, 1, 1);
    // The Ref turns false when the old HUD is destroyed, which marks the frame of the switch; the
    // plain pointer could not tell.
    lk::Ref<UiManager> before(ui);
    int frames = 0;
    // The limit of 600 frames ends the loop if the scene never changes; the check of the elapsed
    // time then fails.
    while (before && frames < 600) {
        world.Step(kFrame);
        ++frames;
        // The step may just have destroyed the old HUD, so this has to come before it is read
        // again.
        if (!before) break;
        ASSERT_TRUE(Shown(before->UiConvertMap)) << "frame " << frames;
        ASSERT_TRUE(before->asyncLoad && !before->asyncLoad->isDone);
    }
    EXPECT_NEAR(frames * kFrame, 3.f, 0.05f);
    ASSERT_NE(UiManager::ins.get(), nullptr);
    ui = UiManager::ins.get();
    world.Step(kFrame);  // the new HUD's first frame: black again, fading in
    EXPECT_TRUE(Shown(ui->UiConvertMap));
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);

    lk::Resources::SetRoot(resources);
    // The list is read again after the root is restored, so that it no longer names the scenes of
    // the temporary folder.
    world.scenes().LoadBuildList();
}

// Each death is checked 0.1 s before and after its screen is due, for blood at 1.4 and 1.6 s. The
// menu button is still hidden then and shown 3 s later.
TEST_F(UiManagerTest, GameOverShowsItsScreenThenTheMenuButton) {
    // Plain functions, not pointers to members: GCC 12's null check on a call through a member
    // pointer reads a pointer of 0 while `this` and `ui` are both valid (a false report under
    // LK_SANITIZE; checked in a debugger).
    const struct {
        const char* how;
        void (*start)(UiManager&);
        float screenAt;  // seconds until the game-over screen
        // Null where the death sends no event.
        const char* event;
    } deaths[] = {{"blood", [](UiManager& u) { u.SetEffectBlood(); }, 1.5f, "LOSEDGAME_3_1"},
                  {"warning", [](UiManager& u) { u.SetWarringOver(); }, 1.5f, nullptr},
                  {"fade", [](UiManager& u) { u.SetConverOver(); }, 2.f, nullptr}};
    for (const auto& death : deaths) {
        SCOPED_TRACE(death.how);
        LoadGame();
        // Cleared after the load, so that only what this death sends is compared below.
        lk::Analytics::ClearSent();
        death.start(*ui);
        lk::GameObject& player = GameController::ins->ProccessPlayer->gameObject();
        Seconds(death.screenAt - 0.1f);
        EXPECT_FALSE(Shown(ui->GameOverUi));
        EXPECT_TRUE(player.activeSelf());
        Seconds(0.2f);
        EXPECT_TRUE(Shown(ui->GameOverUi));
        EXPECT_FALSE(player.activeSelf()) << "the player leaves with the game-over screen";
        EXPECT_FALSE(Shown(ui->Btn_MainMenuOver));
        Seconds(3);
        EXPECT_TRUE(Shown(ui->Btn_MainMenuOver));
        EXPECT_EQ(Events(),
                  death.event ? std::vector<std::string>{death.event} : std::vector<std::string>{});
    }
    // After the loop ui belongs to the last row's scene, so these two checks are about the fade
    // only.
    EXPECT_FALSE(Shown(ui->Hander)) << "the fade to game over hides the player group";
    EXPECT_FALSE(Shown(ui->UiConvertMap));
}

// The looks fall at 0.9, 1.1, 3.9 and 4.1 s: the bird appears at about 1 s and the game ends at
// about 4 s.
TEST_F(UiManagerTest, TheDemonBirdAttacksOnceThePlayerFacesItAndEndsTheGameFourSecondsLater) {
    LoadGame();
    auto* game = GameController::ins.get();
    lk::AudioSource& voice = *game->aus;
    voice.clip = std::make_shared<lk::AudioClip>(
        lk::AudioClip{"test_voice", 1000, std::vector<float>(20000, 0.5f)});
    // Must be playing before the attack, or the isPlaying check at the end would hold without any
    // pause.
    voice.Play();
    const float heading = game->ProccessPlayer->transform().eulerAngles().y;
    game->ProccessPlayer->ContinueMovePlayer(false, 0);  // the bird's attack freezes the player
    ui->StartSequence(ui->ChimQuyAttack());
    Seconds(0.9f);
    EXPECT_FALSE(Shown(ui->ChimQuy)) << "the view is still turning round";
    Seconds(0.2f);
    EXPECT_TRUE(Shown(ui->ChimQuy));
    const float turned = game->ProccessPlayer->Camera->transform().eulerAngles().y;
    // Adding 360 before the remainder keeps the difference positive: from 270 to 90 degrees gives
    // -180 + 360 = 180, where the plain difference would be -180.
    EXPECT_NEAR(std::fmod(turned - heading + 360.f, 360.f), 180.f, 1.f);
    Seconds(2.8f);
    EXPECT_FALSE(Shown(ui->GameOverUi));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(ui->GameOverUi));
    EXPECT_FALSE(voice.isPlaying()) << "the game-over screen pauses the voice";
    EXPECT_EQ(Events(), (std::vector<std::string>{"LOSEDGAME_1_3"}));
}

TEST_F(UiManagerTest, ThePowerPanelExitOffersItsPopUpOnlyTheFirstTime) {
    LoadGame();
    // Closing first shows that this neither opens the pop-up nor uses up its one showing.
    EXPECT_FALSE(OpensPopUp([&] { ui->SetExit(false); }));
    EXPECT_TRUE(OpensPopUp([&] { ui->SetExit(true); }));
    EXPECT_TRUE(Shown(ui->Btn_exit));
    EXPECT_FALSE(Shown(ui->MissionTitle));
    EXPECT_FALSE(OpensPopUp([&] { ui->SetExit(false); }));
    EXPECT_TRUE(Shown(ui->MissionTitle));
    EXPECT_FALSE(OpensPopUp([&] { ui->SetExit(true); }));
}

// The refused calls at 10 and 19.7 s must not restart the wait; if they did, the last call would
// come too soon to open the pop-up.
TEST_F(UiManagerTest, TheLeverPopUpComesBackAfterTwentySecondsOfGameTime) {
    LoadGame();
    EXPECT_TRUE(OpensPopUp([&] { ui->SetCanGat(); }));
    Seconds(10);
    EXPECT_FALSE(OpensPopUp([&] { ui->SetCanGat(); }));
    lk::Time::SetTimeScale(0);
    Seconds(30);  // behind a pop-up: no game time passes
    lk::Time::SetTimeScale(1);
    Seconds(9.7f);
    EXPECT_FALSE(OpensPopUp([&] { ui->SetCanGat(); })) << "19.7 s of game time";
    Seconds(0.8f);
    EXPECT_TRUE(OpensPopUp([&] { ui->SetCanGat(); })) << "20.5 s of game time";
}

TEST_F(UiManagerTest, PauseRoutinesWaitTheirDelaysInGameTime) {
    LoadGame();
    const struct {
        int id;  // -1 for PauseGame()
        float delay;
        float scale;
    } pauses[] = {{-1, 0.3f, 0}, {0, 0.6f, 0}, {1, 0.f, 1}};
    for (const auto& p : pauses) {
        // Starts from the opposite scale so that the change can be seen. For id 1 this means
        // stopped game time, in which a wait in game time would never end.
        lk::Time::SetTimeScale(p.scale == 0 ? 1.f : 0.f);
        ui->StartSequence(p.id < 0 ? ui->PauseGame() : ui->PauseGame(p.id));
        if (p.delay > 0) {
            // A delay of 0.3 s is looked at after 0.25 s, still unchanged, and again after 0.35 s.
            Seconds(p.delay - 0.05f);
            EXPECT_NE(lk::Time::timeScale(), p.scale) << "routine " << p.id;
            Seconds(0.1f);
        } else {
            world.Step(kFrame);
        }
        EXPECT_EQ(lk::Time::timeScale(), p.scale) << "routine " << p.id;
    }
}

TEST_F(UiManagerTest, RatingLightsTheStarsAndOnlyFiveStarsStoreAndOpenTheStore) {
    lk::Settings::Set("storeUrl", "https://example.invalid/store/lampkeeper");
    lk::Browser::Reset();
    LoadGame();
    ui->SetRatePopUpStart();
    EXPECT_TRUE(Shown(ui->PopUpRate));
    EXPECT_EQ(Pref::GetShowRate(), 1);
    // Just past the 0.6 s after which the panel's pause falls due.
    Seconds(0.7f);
    EXPECT_EQ(lk::Time::timeScale(), 0);

    // Three stars light indexes 0 to 2 and leave the panel open with nothing stored, sent or
    // opened, so a second rating can follow.
    ui->SetRate(3);
    for (int star = 0; star < 5; ++star) EXPECT_EQ(Shown(ui->StarRates[star]), star < 3) << star;
    EXPECT_FALSE(Shown(ui->Btn_MaybeLate));
    EXPECT_TRUE(Shown(ui->Btn_Close));
    EXPECT_EQ(Pref::GetRate(), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(lk::Browser::Opened().empty());

    ui->SetRate(5);
    for (int star = 0; star < 5; ++star) EXPECT_TRUE(Shown(ui->StarRates[star])) << star;
    EXPECT_EQ(Pref::GetRate(), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"RATE_US_5_STAR"}));
    EXPECT_FALSE(Shown(ui->PopUpRate));
    world.Step(kFrame);
    EXPECT_EQ(lk::Time::timeScale(), 1) << "closing the panel resumes the game";
    EXPECT_EQ(lk::Browser::Opened(),
              (std::vector<std::string>{"https://example.invalid/store/lampkeeper"}));

    // Set back to 0 so that a write by the next call would show.
    Pref::SetShowRate(0);
    ui->SetRatePopUpStart();  // rated: nothing, not even the shown flag
    EXPECT_FALSE(Shown(ui->PopUpRate));
    EXPECT_EQ(Pref::GetShowRate(), 0);
}

// A panel answered before its 0.6 s pause falls due must not freeze the game afterwards with
// nothing on screen.
TEST_F(UiManagerTest, RatingAnsweredBeforeThePauseLeavesTheGameRunning) {
    LoadGame();
    ui->SetRatePopUpStart();
    Seconds(0.2f);
    ui->SetPopUpRate(false);
    // Brings the total to 1.2 s, well past the moment the pause was due.
    Seconds(1.f);
    EXPECT_FALSE(Shown(ui->PopUpRate));
    EXPECT_EQ(lk::Time::timeScale(), 1);
}

TEST_F(UiManagerTest, CountersAndIconsShowWhatIsHeld) {
    LoadGame();
    auto* game = GameController::ins.get();
    game->SetCard(1);
    game->SetCard(2);
    ui->DisPlayerData();
    EXPECT_EQ(ui->CountCard->text, "2");

    ui->SetThangUi(5);
    EXPECT_TRUE(Shown(ui->IconUi[0]));
    ui->SetThangUi(0);
    EXPECT_FALSE(Shown(ui->IconUi[0]));
    // A count of 0 hides the icon but leaves the last text in place.
    EXPECT_EQ(ui->TextUi[0]->text, "5");

    ui->SetPoinSave2();
    EXPECT_EQ(DataController::ins->eggs, 3);
    EXPECT_TRUE(Shown(ui->IconUi[2]));
    EXPECT_EQ(ui->TextUi[1]->text, "3/3");
    EXPECT_TRUE(Shown(ui->UiMission[3]));
    for (int mission : {0, 1, 2, 4, 5}) EXPECT_FALSE(Shown(ui->UiMission[mission])) << mission;

    ui->SetUiMission(40);  // a mission the HUD does not have changes nothing
    EXPECT_TRUE(Shown(ui->UiMission[3]));
}

// The second group takes the opposite of the first group's old state, whatever its own was: false
// and true become true and true, where toggling each by itself would give true and false.
TEST_F(UiManagerTest, SetUiTogglesBothGroupsByTheFirst) {
    LoadGame();
    const struct {
        bool first, second;
        bool after;
    } cases[] = {
        {true, true, false}, {true, false, false}, {false, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        ui->Ui[0]->SetActive(c.first);
        ui->Ui[1]->SetActive(c.second);
        ui->SetUi();
        EXPECT_EQ(Shown(ui->Ui[0]), c.after);
        EXPECT_EQ(Shown(ui->Ui[1]), c.after);
    }
}

TEST_F(UiManagerTest, PausingTheHudTouchesOnlyTheControlsThePlayerHas) {
    LoadGame();
    auto* game = GameController::ins.get();
    const struct {
        bool controller, drone;
    } holds[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& h : holds) {
        game->CheckDieuKhien = h.controller;
        game->CheckDrone = h.drone;
        // Both are switched on again for each row, so a hidden one was hidden by this call and not
        // by the row before.
        ui->dieuKhien->SetActive(true);
        ui->UiDroneBtn->SetActive(true);
        ui->SetDayDienMap1(true);
        EXPECT_FALSE(ui->joystick->gameObject().activeSelf());
        EXPECT_FALSE(Shown(ui->Jump));
        // A control the player does not hold is left as it was, here still visible.
        EXPECT_EQ(Shown(ui->dieuKhien), !h.controller);
        EXPECT_EQ(Shown(ui->UiDroneBtn), !h.drone);
        ui->SetDayDienMap1(false);
        EXPECT_TRUE(ui->joystick->gameObject().activeSelf());
        EXPECT_TRUE(Shown(ui->Jump));
    }
}

TEST_F(UiManagerTest, TheFirstTutorialUsesItsViewAndClosesBackToThePlayer) {
    LoadGame();
    auto* game = GameController::ins.get();
    const PlayerMovement& body = *game->playerMovement;
    ui->Settutorial();
    EXPECT_FALSE(body.canMove);
    EXPECT_TRUE(Shown(ui->tutorial1[1]));
    EXPECT_TRUE(Shown(ui->Jump));
    EXPECT_TRUE(Shown(game->cameras[11]));
    EXPECT_FLOAT_EQ(game->CameraBlender->defaultBlend, 0.3f);
    // Opening is a plain call, but this overload is a sequence and does nothing visible until it
    // is started; one frame is then enough to close the tutorial.
    ui->StartSequence(ui->Settutorial(false, 1, 0));
    world.Step(kFrame);
    EXPECT_FALSE(Shown(ui->tutorial1[1]));
    EXPECT_FALSE(Shown(game->cameras[11]));
    EXPECT_TRUE(Shown(game->cameras[0]));
    EXPECT_TRUE(body.canMove);
}

}  // namespace
