// The player's body in the test room: gravity and the held landing speed, jumps, the freeze
// switches, the sideways push, crouching, and the ladder and lift volumes.
#include <algorithm>
#include <cmath>

#include "game/player/PlayerFixture.h"
#include "interface/UiManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"

namespace {

TEST_F(PlayerRoomTest, FallsOntoTheFloorAndKeepsPressingWithTheLandingSpeed) {
    Place({0, 6, 0});
    Seconds(2.f);
    EXPECT_TRUE(pm->isGrounded);
    EXPECT_NEAR(Position().y, 0.f, 0.45f);
    // Standing still does not reset the vertical speed: it outweighs the 0.1 lift.
    EXPECT_LT(pm->velocity.y, -0.1f * pm->speed);
}

TEST_F(PlayerRoomTest, JumpRisesAboutTheJumpHeightAndLandsAgain) {
    Seconds(1.f);
    ASSERT_TRUE(pm->isGrounded);
    const float ground = Position().y;
    pm->Jump();
    EXPECT_FLOAT_EQ(pm->velocity.y, std::sqrt(2.f * -pm->gravity * pm->jumpHeight));
    float peak = ground;
    for (int i = 0; i < 90; ++i) {
        world.Step(kFrame);
        peak = std::max(peak, Position().y);
    }
    // The take-off reaches jumpHeight; the lift of every walking frame adds a little.
    EXPECT_GT(peak - ground, pm->jumpHeight);
    EXPECT_LT(peak - ground, pm->jumpHeight + 1.5f);
    EXPECT_TRUE(pm->isGrounded);
    EXPECT_NEAR(Position().y, ground, 0.45f);
}

TEST_F(PlayerRoomTest, TakeOffSpeedsOfTheJumpKinds) {
    struct Case {
        const char* name;
        float gravity;
        bool highJump;
        float expected;
    } cases[] = {
        {"jump", -30.f, false, std::sqrt(2.f * 30.f * 2.f)},
        {"high jump, twice the speed", -30.f, true, 2.f * std::sqrt(2.f * 30.f * 2.f)},
        {"jump without downward gravity", 5.f, false, 0.f},
        {"high jump without gravity", 0.f, true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pm->gravity = c.gravity;
        pm->velocity = {0, -3, 0};
        pm->isGrounded = true;
        c.highJump ? pm->StartJumpX2() : pm->Jump();
        EXPECT_FLOAT_EQ(pm->velocity.y, c.expected);
    }
}

TEST_F(PlayerRoomTest, JumpInTheAirOnlyLeavesTheLadder) {
    Place({0, 20, 0});
    Seconds(0.2f);
    ASSERT_FALSE(pm->isGrounded);
    pm->IsThangDoc = true;
    const float falling = pm->velocity.y;
    pm->Jump();
    EXPECT_FALSE(pm->IsThangDoc);
    EXPECT_FLOAT_EQ(pm->velocity.y, falling);
}

TEST_F(PlayerRoomTest, HighJumpStartsInTheAir) {
    Place({0, 20, 0});
    Seconds(0.2f);
    pm->StartJumpX2();
    EXPECT_GT(pm->velocity.y, 20.f);
}

// Frozen hangs where it is; input-less still falls.
TEST_F(PlayerRoomTest, FreezeHangsInTheAirWhileInputLessKeepsFalling) {
    struct Case {
        const char* name;
        bool checkMovePlayer, canMove, falls;
    } cases[] = {{"frozen", false, true, false}, {"input-less", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place({0, 20, 0});
        pm->velocity = {};
        pm->isGrounded = false;
        pm->CheckMovePlayer = c.checkMovePlayer;
        pm->canMove = c.canMove;
        Seconds(0.5f);
        EXPECT_EQ(Position().y < 19.f, c.falls) << "y " << Position().y;
    }
}

TEST_F(PlayerRoomTest, PausePlayerSetsTheMasterSwitchAfterItsTime) {
    pm->SetPausePlayer(false, 1.f);
    Seconds(0.95f);
    EXPECT_TRUE(pm->CheckMovePlayer);
    Seconds(0.1f);
    EXPECT_FALSE(pm->CheckMovePlayer);
    pm->SetPausePlayer(true, 0.f);
    Seconds(0.05f);
    EXPECT_TRUE(pm->CheckMovePlayer);
}

TEST_F(PlayerRoomTest, SidewaysPushLastsTwoSecondsAndIsNotAppliedOnALadder) {
    Seconds(1.f);
    const float startX = Position().x;
    pm->SetVelocity();
    Seconds(1.95f);
    EXPECT_FLOAT_EQ(pm->velocity.x, 2.f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(pm->velocity.x, 0.f);
    EXPECT_NEAR(Position().x - startX, 4.f, 0.1f);

    Place({5, 10, 0});
    pm->SetThangDoc(true);
    pm->SetVelocity();
    Seconds(1.f);
    EXPECT_FLOAT_EQ(Position().x, 5.f);
    EXPECT_FLOAT_EQ(Position().y, 10.f);  // nor gravity
}

TEST_F(PlayerRoomTest, CrouchTweensTheCapsuleHeightOnceEachWay) {
    pm->SetDownUp(true);
    pm->SetDownUp(true);  // already crouching: no second tween
    EXPECT_EQ(lk::Tweens::CountOf(*pm), 1u);
    Seconds(0.25f);
    EXPECT_LT(body->height, PlayerMovement::kStandHeight);
    EXPECT_GT(body->height, PlayerMovement::kCrouchHeight);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(body->height, PlayerMovement::kCrouchHeight);
    EXPECT_TRUE(pm->SetDown);
    pm->SetDownUp(false);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(body->height, PlayerMovement::kStandHeight);
    EXPECT_FALSE(pm->SetDown);
}

TEST_F(PlayerRoomTest, StandingUpHalfwayThroughACrouchEndsStanding) {
    pm->SetDownUp(true);
    Seconds(0.2f);
    pm->SetDownUp(false);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(body->height, PlayerMovement::kStandHeight);
}

// The foot volume starts ladder mode and, 0.5 s later, arms the top volume; leaving the top ends
// it and disarms the foot for another 0.5 s.
TEST_F(PlayerRoomTest, LadderVolumesAndTheirHalfSecondLatch) {
    Place({20, 0.1f, 21});
    ASSERT_TRUE(StepUntil([&] { return pm->IsThangDoc; }));
    const float hanging = Position().y;
    Seconds(0.45f);
    EXPECT_FALSE(pm->IsMoveUp);
    Seconds(0.1f);
    EXPECT_TRUE(pm->IsMoveUp);
    EXPECT_FLOAT_EQ(Position().y, hanging);  // no gravity on the ladder

    Place({20, 5, 20.5f});  // into the top volume: entering it does nothing
    Seconds(0.1f);
    EXPECT_TRUE(pm->IsThangDoc);
    Place({20, 9, 20.5f});  // out through its top
    ASSERT_TRUE(StepUntil([&] { return !pm->IsThangDoc; }));

    // Back into the foot volume before the latch has dropped: ignored.
    Place({20, 0.1f, 21});
    Seconds(0.4f);
    EXPECT_FALSE(pm->IsThangDoc);
    EXPECT_TRUE(pm->IsMoveUp);
    Seconds(0.15f);
    EXPECT_FALSE(pm->IsMoveUp);
}

TEST_F(PlayerRoomTest, LadderVolumeWithoutItsDigitChangesNothing) {
    Volume("ThangDoc0").SetName("ThangDocFoot");
    Place({20, 0.1f, 21});
    Seconds(0.7f);
    EXPECT_FALSE(pm->IsThangDoc);
    EXPECT_FALSE(pm->IsMoveUp);
}

TEST_F(PlayerRoomTest, ElevatorVolumeStartsLiftModeAndLineVolumeEndsIt) {
    Place({-20, 0.1f, 10});
    Seconds(0.1f);
    EXPECT_TRUE(pm->IsElevator);
    Place({-15, 0.1f, 10});
    Seconds(0.1f);
    EXPECT_FALSE(pm->IsElevator);
}

TEST_F(PlayerRoomTest, CrouchVolumesWorkOnlyForThePlayersBody) {
    Place({40, 0.1f, 5});
    Seconds(0.6f);
    EXPECT_TRUE(pm->SetDown);
    EXPECT_FLOAT_EQ(body->height, PlayerMovement::kCrouchHeight);

    player->SetTag("Untagged");
    Place({40, 0.1f, 30});
    Seconds(0.6f);
    EXPECT_TRUE(pm->SetDown);
    player->SetTag("Player_Tag");
    Place({40, 0.1f, 10});
    Seconds(0.1f);
    Place({40, 0.1f, 30});
    Seconds(0.6f);
    EXPECT_FALSE(pm->SetDown);
    EXPECT_FLOAT_EQ(body->height, PlayerMovement::kStandHeight);
}

TEST_F(PlayerRoomTest, EnablingGivesJoystickInputBack) {
    pm->canMove = false;
    pm->SetEnabled(false);
    pm->SetEnabled(true);
    EXPECT_TRUE(pm->canMove);
}

}  // namespace

namespace {

// The walk status reaches the animator only when it changes.
TEST_F(PlayerRoomTest, WalkStatusIsSentOnlyWhenItChanges) {
    lk::Animator& hands = *pm->ani;
    pm->SetAni(1);
    EXPECT_EQ(hands.GetInteger("status"), 1);
    EXPECT_EQ(hands.GetCurrentState(), "Walk");
    hands.SetInteger("status", 5);
    pm->SetAni(1);  // already sent: the animator is left alone
    EXPECT_EQ(hands.GetInteger("status"), 5);
    pm->SetAni(0);
    EXPECT_EQ(hands.GetInteger("status"), 0);
    EXPECT_EQ(pm->idStatus, 0);
}

// The controller hand walks along only while the HUD shows the controller item as held.
TEST_F(PlayerRoomTest, TheControllerHandWalksOnlyWhileTheControllerIsShown) {
    lk::GameObject& hud = world.CreateObject("Hud");
    UiManager& manager = hud.AddComponent<UiManager>();
    lk::GameObject& held = world.CreateObject("Held", &hud);
    manager.dieuKhien = &held;
    held.SetActive(false);
    lk::Animator& hand = world.CreateObject("ControllerHand").AddComponent<lk::Animator>();
    pm->aniDk = &hand;

    pm->SetAni(1);
    EXPECT_EQ(hand.GetInteger("status"), 0) << "the controller is not held";
    held.SetActive(true);
    pm->SetAni(0);
    EXPECT_EQ(hand.GetInteger("status"), 0);
    pm->SetAni(1);
    EXPECT_EQ(hand.GetInteger("status"), 1);
    EXPECT_EQ(pm->ani->GetInteger("status"), 1);
}

}  // namespace

namespace {

// One frame's input direction in each mode, with the camera pitched down 30 degrees and turned
// to face +x: walking keeps only the horizontal parts and adds the 0.1 lift, the lift mode drops
// depth (z), the ladder climbs by the up axis alone.
TEST_F(PlayerRoomTest, InputDirectionOfEachMode) {
    Place({0, 20, 0});  // in the air, far from every volume
    sc->moveCamPath = true;
    sc->camTarget->SetEulerAngles({30, 90, 0});
    const glm::vec3 R = sc->camTarget->right(), F = sc->camTarget->forward(),
                    U = sc->camTarget->up();
    const float h = 0.3f, v = 0.6f;  // inside the joystick's unit circle
    struct Case {
        const char* name;
        bool elevator, ladder;
        glm::vec3 expected;
    } cases[] = {
        {"walking", false, false, {h * R.x + v * F.x, 0.1f, h * R.z + v * F.z}},
        {"lift", true, false, {h * R.x + v * F.x, h * R.y + v * F.y, 0}},
        {"ladder", false, true, {0, v * U.y, 0}},
        {"lift wins over ladder", true, true, {h * R.x + v * F.x, h * R.y + v * F.y, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pm->IsElevator = c.elevator;
        pm->IsThangDoc = c.ladder;
        joystick->SetInput({h, v});
        world.Step(kFrame);
        EXPECT_NEAR(pm->move.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(pm->move.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(pm->move.z, c.expected.z, 1e-5f);
        EXPECT_EQ(pm->idStatus, 1);
    }
}

TEST_F(PlayerRoomTest, JoystickIsIgnoredWithoutInputControlOrWhenFrozen) {
    Seconds(0.5f);
    const glm::vec3 start = Position();
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "input-less");
        pm->canMove = frozen;
        pm->CheckMovePlayer = !frozen;
        joystick->SetInput({0, 1});
        Seconds(0.3f);
        EXPECT_NEAR(Position().x, start.x, 1e-4f);
        EXPECT_NEAR(Position().z, start.z, 1e-4f);
    }
}

// Keyboard testing: once the A key has gone down the keyboard axes steer, never the joystick.
TEST_F(PlayerRoomTest, AKeySwitchesToTheKeyboardAxesForGood) {
    Seconds(0.5f);
    lk::InputEvent key;
    key.scancode = lk::Scancode::A;
    lk::Input::QueueEvent(key);
    world.Step(kFrame);
    EXPECT_TRUE(pm->editor);
    key.type = lk::InputEventType::KeyUp;
    lk::Input::QueueEvent(key);
    world.Step(kFrame);
    const float z = Position().z;
    joystick->SetInput({0, 1});
    Seconds(0.3f);
    EXPECT_NEAR(Position().z, z, 1e-4f);
    EXPECT_TRUE(pm->editor);
}

TEST_F(PlayerRoomTest, TakingControlAwayPutsTheJoystickAtRestAndStopsTheWalk) {
    joystick->SetInput({0, 1});
    world.Step(kFrame);
    ASSERT_EQ(pm->idStatus, 1);
    pp->ContinueMovePlayer(false, 0.f);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
    EXPECT_EQ(pm->idStatus, 0);
}

}  // namespace
