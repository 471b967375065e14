/*
 * Exercises GameController in the core_game fixture scene: the drone unlock, the scripted camera
 * views, the card and wire counters, the voice source and the arrival at a map. Calls go straight
 * to the controller, simulated time is then advanced, and the live camera slot, the blend time or
 * the player's freedom to move is read back. Timed behaviour is sampled shortly before and after
 * the moment it should change. Tests that try several sequences reload the scene for each one and
 * fetch the controller again.
 */
#include "TestPaths.h"
#include "core/GameController.h"

#include <functional>
#include <string>
#include <vector>

#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "interface/UiManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/runtime/Time.h"

namespace {


class GameControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(world.scenes().LoadSceneFileNow(LK_TEST_DIR "/fixtures/scenes/core_game.json"));
        game = GameController::ins.get();
        ASSERT_NE(game, nullptr);
    }
    // The slot whose camera is the live view, -1 when none is.
    int LiveSlot() const {
        // The comparison is by game object identity, so a live camera that is not in the slot list
        // also gives -1.
        auto* live = lk::VirtualCamera::Live(&world);
        for (size_t i = 0; i < game->cameras.size(); ++i)
            if (live && &live->gameObject() == game->cameras[i].get()) return static_cast<int>(i);
        return -1;
    }
    // The id indexes the vector without a check, so callers must pass an existing slot.
    bool SlotOn(int id) const { return game->cameras[id]->activeSelf(); }
    float Blend() const { return game->CameraBlender->defaultBlend; }
    // Points into the loaded scene. A test that reloads the scene must assign it again before
    // using it.
    GameController* game = nullptr;
};

TEST_F(GameControllerTest, TheDroneUnlocksOnceWhenTheLastOfPinsAndControllerIsTaken) {
    const auto takeController = [](GameController& g) {
        g.CheckDieuKhien = true;  // what the controller pick-up does before it checks
        g.CheckGetDrone();
    };
    const auto pin0 = [](GameController& g) { g.SetPin(0); };
    const auto pin1 = [](GameController& g) { g.SetPin(1); };
    const auto bothPins = [](GameController& g) { g.SetPinAll(); };
    using Step = std::function<void(GameController&)>;
    // Only the last step of an order completes the set. The fourth order takes pin 1 twice: code
    // that counted pins, not which ones are held, would unlock at the controller, one step early.
    const struct {
        const char* order;
        std::vector<Step> steps;
    } orders[] = {
        {"controller, pin 0, pin 1", {takeController, pin0, pin1}},
        {"pin 0, controller, pin 1", {pin0, takeController, pin1}},
        {"pin 1, pin 0, controller", {pin1, pin0, takeController}},
        {"pin 1, pin 1, controller, pin 0", {pin1, pin1, takeController, pin0}},
        {"controller, both pins", {takeController, bothPins}},
        {"pin 0, both pins, controller", {pin0, bothPins, takeController}},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.order);
        // Pins and the controller are state of the scene, so a reload keeps one order from helping
        // the next. The old pointer goes with the old scene.
        ASSERT_TRUE(world.scenes().LoadSceneFileNow(LK_TEST_DIR "/fixtures/scenes/core_game.json"));
        game = GameController::ins.get();
        for (size_t i = 0; i < order.steps.size(); ++i) {
            order.steps[i](*game);
            const bool last = i + 1 == order.steps.size();
            EXPECT_EQ(game->CheckDrone, last) << "after step " << i;
            // The show makes slot 5 live at once, and until then the view stays on slot 0.
            EXPECT_EQ(LiveSlot(), last ? 5 : 0) << "after step " << i;
        }
        Seconds(5.1f);
        EXPECT_EQ(LiveSlot(), 0);
        // All the parts are already held, so each repeated call meets a complete set again and
        // must still leave the view on slot 0.
        for (const Step& again : std::vector<Step>{pin0, pin1, bothPins, takeController})
            again(*game);
        EXPECT_EQ(LiveSlot(), 0) << "the show plays only once";
    }
}

TEST_F(GameControllerTest, TheDroneUnlockShowRunsItsSlotsAndBlendsOnTime) {
    game->SetMap1();
    // The samples lie on both sides of each switch: slot 5 gives way to 3 between 1.9 and 2.1 s,
    // and 3 to 0 between 4.4 and 4.6 s. The blend of 0.5 outlasts the last switch and is back to 0
    // by 5.1 s.
    const struct {
        float at;
        int live;
        float blend;
    } expected[] = {{0.1f, 5, 0.5f}, {1.9f, 5, 0.5f}, {2.1f, 3, 0.5f},
                    {4.4f, 3, 0.5f}, {4.6f, 0, 0.5f}, {5.1f, 0, 0.f}};
    float now = 0;
    for (const auto& e : expected) {
        // The table holds times since the start, so only the difference is run: from 0.1 to 1.9
        // this advances 1.8 s.
        Seconds(e.at - now);
        now = e.at;
        EXPECT_EQ(LiveSlot(), e.live) << "at " << e.at;
        EXPECT_FLOAT_EQ(Blend(), e.blend) << "at " << e.at;
    }
    for (int slot : {3, 5}) EXPECT_FALSE(SlotOn(slot));
}

// Every view must hold the player within 0.1 s of its start and let go at its own time, whether it
// ends by itself or by a second call.
TEST_F(GameControllerTest, ScriptedViewsTakeThePlayerAndGiveItBackOnTime) {
    using Call = std::function<void(GameController&)>;
    const struct {
        const char* view;
        Call start, finish;   // finish: null when the view ends by itself
        float releasedAfter;  // seconds after the finish (or the start)
    } views[] = {
        {"drone unlock", [](GameController& g) { g.SetMap1(); }, nullptr, 5.f},
        {"wiring done", [](GameController& g) { g.SetNoiDay(true, 0); },
         [](GameController& g) { g.SetNoiDay(false, 1); }, 3.f},
        {"panel left early", [](GameController& g) { g.SetNoiDay(true, 0); },
         [](GameController& g) { g.SetNoiDay(false, 0); }, 0.5f},
        {"steering wheel", [](GameController& g) { g.RoVoLang(true); },
         [](GameController& g) { g.RoVoLang(false); }, 0.3f},
        {"conveyor", [](GameController& g) { g.BangChuyen(true); },
         [](GameController& g) { g.BangChuyen(false); }, 0.f},
        {"mini-level 1 intro", [](GameController& g) { g.StartCamMini1(); }, nullptr, 4.f},
        {"drone mode", [](GameController& g) { g.SetDrone(); },
         [](GameController& g) { g.SetPlayer(); }, 0.f},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        ASSERT_TRUE(world.scenes().LoadSceneFileNow(LK_TEST_DIR "/fixtures/scenes/core_game.json"));
        game = GameController::ins.get();
        world.Step(kFrame);
        // A reference, so canMove is read afresh at each check while the scene stays loaded.
        const PlayerMovement& body = *game->playerMovement;
        ASSERT_TRUE(body.canMove);
        v.start(*game);
        Seconds(0.1f);
        EXPECT_FALSE(body.canMove);
        if (v.finish) v.finish(*game);
        if (v.releasedAfter > 0.1f) {
            // Stops 0.1 s before the release. With a finish call at 3 s it runs 2.9 s. Without
            // one, 0.1 s has already passed since the start, so a release at 5 s needs 4.8 s. The
            // 0.2 s below then crosses the release.
            Seconds(v.releasedAfter - (v.finish ? 0.1f : 0.2f));
            EXPECT_FALSE(body.canMove) << "released too early";
        }
        Seconds(0.2f);
        EXPECT_TRUE(body.canMove) << "not released";
    }
}

TEST_F(GameControllerTest, LeavingTheWirePanelMakesThePlayerCameraLiveAndLeavesSlotTwoOn) {
    game->SetNoiDay(true, 0);
    EXPECT_EQ(LiveSlot(), 2);
    EXPECT_FALSE(SlotOn(0));
    game->SetNoiDay(false, 0);
    // Slots 0 and 2 are both active now, so the live view is decided between active cameras and
    // not by switching slot 2 off.
    EXPECT_EQ(LiveSlot(), 0);
    EXPECT_TRUE(SlotOn(2));
    EXPECT_FALSE(SlotOn(7));
    // The panel left early releases after 0.5 s, so 0.6 s is late enough for the blend to be back
    // at 0.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Blend(), 0.f);
}

TEST_F(GameControllerTest, BadSlotsCardsAndPinsChangeNothing) {
    for (int id : {-1, 12, 40}) {
        // Slot 0 is the one to switch off and the bad id the one to switch on, so the first half
        // of the call still takes effect.
        game->SetCam(0, id);
        game->SetCard(id);
        game->SetPin(id);
        game->SetSnackCamera(id);
    }
    EXPECT_EQ(LiveSlot(), -1);  // slot 0 went off; no slot was switched on
    EXPECT_EQ(game->GetCard(), 0);
    EXPECT_FALSE(game->pins[0]->CheckPin || game->pins[1]->CheckPin);
}

TEST_F(GameControllerTest, CardsOfEveryNumberAddUp) {
    for (int id : {0, 2, 2, 3}) game->SetCard(id);
    // One count per card number: number 2 was taken twice and number 1 not at all. GetCard returns
    // the sum, 1 + 0 + 2 + 1 = 4.
    EXPECT_EQ(game->card, (std::vector<int>{1, 0, 2, 1}));
    EXPECT_EQ(game->GetCard(), 4);
}

TEST_F(GameControllerTest, SetCountdayOffersAllWiresOnTheThirdContactSinceTheReset) {
    // The offer asks for reward pop-up 8 with "ConnectAll".
    const auto offers = [this](int index) {
        // The size must grow as well, because after the third contact the last entry stays
        // "8:ConnectAll" and the fourth would look like a new offer. Testing it first also keeps
        // back() off an empty list.
        const size_t before = PopUps().size();
        game->SetCountday(index);
        return PopUps().size() > before && PopUps().back() == "8:ConnectAll";
    };
    // Index 0 adds a contact, and the offer comes exactly at three, not at four. Index 1 also adds
    // its contact and then resets: from 2 it makes the third and offers, from 4 it offers nothing,
    // and both end at 0.
    const struct {
        int index;
        bool offered;
        int countAfter;
    } calls[] = {{0, false, 1}, {0, false, 2}, {0, true, 3},  {0, false, 4},
                 {1, false, 0}, {0, false, 1}, {0, false, 2}, {1, true, 0}};
    for (size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_EQ(offers(calls[i].index), calls[i].offered) << "call " << i;
        EXPECT_EQ(game->Count, calls[i].countAfter) << "call " << i;
    }
}

TEST_F(GameControllerTest, TheVoiceFollowsTheSoundSettingAndPausesOnRequest) {
    // The clip is built from constant samples in memory, so the test needs no sound file.
    lk::AudioClips::Add(std::make_shared<lk::AudioClip>(
        lk::AudioClip{"test_voice", 1000, std::vector<float>(5000, 0.5f)}));
    const lk::ClipRef voice = lk::AudioClips::Get("test_voice");
    lk::AudioSource& source = *game->aus;

    Pref::SetSfx(false);
    Pref::SetMussic(true);
    game->SetMusic(voice, 0.7f, 0.5f);
    Seconds(1);
    EXPECT_FALSE(source.isPlaying()) << "sound effects off: no voice, whatever the music";

    Pref::SetSfx(true);
    game->SetMusic(voice, 0.7f, 0.5f);
    // The last argument of SetMusic is a delay: with 0.5 the source is still silent at 0.4 s and
    // plays at 0.6 s.
    Seconds(0.4f);
    EXPECT_FALSE(source.isPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip, voice);
    EXPECT_FLOAT_EQ(source.volume, 0.7f);

    game->SetPause(true, 0);
    Seconds(0.5f);
    EXPECT_FALSE(source.isPlaying());
    // Read after half a second of pause. Resuming must go on from this position rather than from
    // the beginning.
    const float heldAt = source.time();
    game->SetPause(false, 0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), heldAt, 1e-3);
}

TEST_F(GameControllerTest, ArrivalAtAMapSetsTheViewTheLightAndThePlace) {
    game->SavePoint3(90, 250);
    EXPECT_FLOAT_EQ(game->VirtualCamera->farClipPlane, 250.f);
    EXPECT_EQ(game->setCam->tempCamTarget, glm::vec2(0, 90)) << "pitch 0, heading 90";
    // The far plane and heading are set at once, but the light fades: halfway it lies strictly
    // between 0.2 and 0.9, and by 1.1 s it has reached its final value.
    Seconds(0.5f);
    const float halfway = game->lightMain->intensity;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.9f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(game->lightMain->intensity, 0.9f);

    // Any transform can mark the place, so a pin is borrowed and moved to a spot chosen for the
    // test.
    lk::Transform& spot = game->pins[1]->transform();
    spot.SetPosition({6, 0.5f, -3});
    game->SetPlayerMoveup(&spot);
    EXPECT_EQ(game->ProccessPlayer->transform().position(), glm::vec3(6, 0.5f, -3));
    EXPECT_TRUE(game->ProccessPlayer->gameObject().activeSelf());
}

}  // namespace
