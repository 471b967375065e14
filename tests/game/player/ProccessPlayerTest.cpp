// The control handover: who may walk and look, when it is given back, and the camera turns
// that end a scripted moment.
#include <cmath>

#include "game/player/PlayerFixture.h"

namespace {

// Walking and looking go together: given back is (canMove true, look on).
bool InControl(const PlayerMovement& pm, const SetCamControl& sc) {
    // moveCamPath is the look flag turned round: true while looking is suspended. In step
    // therefore means the two flags are opposites. A mismatch is reported here without ending the
    // test, and the answer is then canMove alone.
    EXPECT_EQ(pm.canMove, !sc.moveCamPath) << "walking and looking out of step";
    return pm.canMove;
}

TEST_F(PlayerRoomTest, ContinueMovePlayerTakesControlAtOnceAndGivesItBackAfterItsTime) {
    // A wait of 0 has to act within the call itself, since no frame runs before the next check.
    pp->ContinueMovePlayer(false, 0.f);
    EXPECT_FALSE(InControl(*pm, *sc));
    pp->ContinueMovePlayer(true, 1.f);
    // The checks at 0.95 s and 1.05 s bracket the 1 s wait, which leaves some slack for whole
    // frames.
    Seconds(0.95f);
    EXPECT_FALSE(InControl(*pm, *sc));
    Seconds(0.1f);
    EXPECT_TRUE(InControl(*pm, *sc));
}

// Handovers close together finish in the order of their waits: the last to finish wins.
TEST_F(PlayerRoomTest, TheHandoverThatFinishesLastDecides) {
    struct Case {
        const char* name;
        bool first;
        float firstTime;
        bool second;
        float secondTime;
        bool inControlAfter;
    } cases[] = {
        {"freeze now, release after 2 s", false, 0.f, true, 2.f, true},
        {"release after 1 s, freeze after 2 s", true, 1.f, false, 2.f, false},
        {"freeze after 2 s, release after 1 s", false, 2.f, true, 1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pp->SetContinue(c.first, c.firstTime, c.second, c.secondTime);
        // Just past the longer wait, so both handovers are done. In the third case the release
        // comes at 1 s and the freeze at 2 s, so the player ends frozen although the release was
        // passed second.
        Seconds(2.05f);
        EXPECT_EQ(InControl(*pm, *sc), c.inControlAfter);
        // Gives control back between cases. Otherwise the freeze left by the second case could
        // make the third one pass without its own freeze having run.
        pp->ContinueMovePlayer(true, 0.f);
    }
}

TEST_F(PlayerRoomTest, StoryPointTwoHoldsThePlayerForEightAndAHalfSeconds) {
    pp->SetPlayPoint2();
    EXPECT_FALSE(InControl(*pm, *sc));
    Seconds(8.45f);
    EXPECT_FALSE(InControl(*pm, *sc));
    Seconds(0.1f);
    EXPECT_TRUE(InControl(*pm, *sc));
}

TEST_F(PlayerRoomTest, SetMovePlayerSwitchesOnlyJoystickInput) {
    pp->SetMovePlayer(false);
    EXPECT_FALSE(pm->canMove);
    // InControl would report a mismatch here, because this call stops walking and leaves looking
    // on.
    EXPECT_FALSE(sc->moveCamPath);
    EXPECT_EQ(pm->idStatus, 0);
    pp->SetMovePlayer(true);
    EXPECT_TRUE(pm->canMove);
}

TEST_F(PlayerRoomTest, WiringViewTakesWalkingAndLookingAwayUntilLeft) {
    pp->SetNoiDayMap1(true, 0.f);
    EXPECT_FALSE(InControl(*pm, *sc));
    pp->SetNoiDayMap1(false, 0.5f);
    Seconds(0.45f);
    EXPECT_FALSE(InControl(*pm, *sc));
    Seconds(0.1f);
    EXPECT_TRUE(InControl(*pm, *sc));
}

// A target ahead, to the right and below: yaw 45, pitch atan2(dy, dz) + 45.
TEST_F(PlayerRoomTest, CameraTurnTowardsATargetAimsTheLookAndGivesControlBackOnRequest) {
    Seconds(0.5f);
    lk::GameObject& target = world.CreateObject("Target");
    const glm::vec3 from = player->transform().position();
    target.transform().SetPosition(from + glm::vec3(10, -5, 10));
    // 57.29578 is degrees per radian: atan2(-5, 10) is about -26.57 degrees, so the expected pitch
    // is about 18.43. The yaw is 45 because the x and z offsets are equal.
    const float pitch = std::atan2(-5.f, 10.f) * 57.29578f + 45.f;
    lk::GameObject& camera = *world.Find("Player/Camera");
    for (bool callBack : {false, true}) {
        SCOPED_TRACE(callBack ? "with callback" : "without callback");
        // The pass without a callback ends frozen, so the second pass needs control back before it
        // starts.
        pp->ContinueMovePlayer(true, 0.f);
        pp->StartRotationCameraXY(&target.transform(), 0.5f, callBack);
        EXPECT_FALSE(InControl(*pm, *sc));
        Seconds(0.45f);
        EXPECT_FALSE(InControl(*pm, *sc));
        // 1.55 s in all, past the 0.5 s wait and the turn that follows it.
        Seconds(1.1f);
        EXPECT_NEAR(sc->tempCamTarget.x, pitch, 1e-3f);
        EXPECT_NEAR(sc->tempCamTarget.y, 45.f, 1e-3f);
        EXPECT_NEAR(camera.transform().eulerAngles().x, pitch, 0.01f);
        EXPECT_NEAR(camera.transform().eulerAngles().y, 45.f, 0.01f);
        EXPECT_EQ(InControl(*pm, *sc), callBack);
    }
}

TEST_F(PlayerRoomTest, CameraTurnToAVanishedTargetLeavesThePlayerFrozen) {
    lk::GameObject& target = world.CreateObject("Target");
    pp->StartRotationCameraXY(&target.transform(), 0.2f, true);
    // The target goes while the 0.2 s wait is still running. Even with the callback requested,
    // control has not come back 1.5 s later.
    lk::Destroy(&target);
    Seconds(1.5f);
    EXPECT_FALSE(InControl(*pm, *sc));
}

TEST_F(PlayerRoomTest, DemonAttackTurnsTheCameraToFaceBackwardsThenCallsBack) {
    player->transform().SetEulerAngles({0, 30, 0});
    lk::GameObject& camera = *world.Find("Player/Camera");
    int called = 0;
    pp->ContinueMovePlayer(false, 0.f);  // as the attack always starts: the look is suspended
    pp->ChimQuyAttack([&] { ++called; });
    Seconds(0.9f);
    EXPECT_EQ(called, 0);
    Seconds(0.2f);
    EXPECT_EQ(called, 1);
    // Backwards is relative to the player's own heading: 30 + 180 = 210.
    EXPECT_NEAR(camera.transform().eulerAngles().y, 210.f, 0.01f);
}

}  // namespace
