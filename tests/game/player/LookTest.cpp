// Looking around: the look panel's drag through the touch field into the look controller, and the
// simpler drag-to-turn panel.
#include "core/Pref.h"
#include "game/player/PlayerFixture.h"
#include "platform/input/InputEvents.h"
#include "platform/render/Screen.h"
#include "platform/ui/DragPanel.h"
#include "player/FixedTouchField.h"
#include "player/RotationCamera.h"

namespace {

// A finger on the screen, in pixels from the bottom-left corner.
void Finger(lk::InputEventType type, glm::vec2 pixels) {
    lk::InputEvent e;
    e.type = type;
    e.fingerId = 3;
    const glm::vec2 size(lk::Screen::size());
    e.touch = {pixels.x / size.x, 1.f - pixels.y / size.y};
    lk::Input::QueueEvent(e);
}

TEST_F(PlayerRoomTest, LookSensitivityIsTheStoredSettingFromTheFirstFrame) {
    Pref::SetSensi(5.f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(sc->sensitivityCam, 5.f);
}

// Each case drags the same pixels in every one of `frames` frames, from a level view facing
// yaw 0: degrees = pixels × (1/60 s) × sensitivity.
TEST_F(PlayerRoomTest, DragTurnsTheViewWithThePitchClampedAndTheYawUnbounded) {
    struct Case {
        const char* name;
        glm::vec2 perFrame;
        int frames;
        glm::vec2 expected;  // pitch, yaw
    } cases[] = {
        {"right turns right", {60, 0}, 10, {0, 70}},
        {"up looks up", {0, 12}, 10, {-14, 0}},
        {"far up stops 15 degrees above the horizon", {0, 600}, 10, {-15, 0}},
        {"far down stops at the scene's limit", {0, -600}, 10, {60, 0}},
        {"yaw runs past a full turn", {600, 0}, 10, {0, 700}},
    };
    world.Step(kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sc->tempCamTarget = {0, 0};
        for (int i = 0; i < c.frames; ++i) {
            ui.AddLookDelta(c.perFrame);
            world.Step(kFrame);
        }
        EXPECT_NEAR(sc->tempCamTarget.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(sc->tempCamTarget.y, c.expected.y, 1e-3f);
        const glm::quat expected = lk::EulerToQuat({c.expected.x, c.expected.y, 0});
        EXPECT_NEAR(std::abs(glm::dot(sc->camTarget->rotation(), expected)), 1.f, 1e-5f);
    }
}

// The same hand movement turns the view as far at any frame rate: 300 px with sensitivity 6 is
// 300 × (1/60) × 6 = 30 degrees, spread over half a second of 30, 60 or 144 fps frames.
TEST_F(PlayerRoomTest, ADragTurnsTheSameAngleAtEveryFrameRate) {
    Pref::SetSensi(6.f);
    world.Step(kFrame);
    for (const int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        sc->tempCamTarget = {0, 0};
        const int frames = fps / 2;
        for (int i = 0; i < frames; ++i) {
            ui.AddLookDelta({300.f / frames, -60.f / frames});
            world.Step(1.f / fps);
        }
        EXPECT_NEAR(sc->tempCamTarget.y, 30.f, 1e-3f);
        EXPECT_NEAR(sc->tempCamTarget.x, 6.f, 1e-3f);
    }
}

TEST_F(PlayerRoomTest, SuspendedLookIgnoresTheDrag) {
    world.Step(kFrame);
    sc->moveCamPath = true;
    for (int i = 0; i < 5; ++i) {
        ui.AddLookDelta({100, 100});
        world.Step(kFrame);
    }
    EXPECT_EQ(sc->tempCamTarget, glm::vec2(0, 0));
}

TEST_F(PlayerRoomTest, TouchFieldFollowsTheFingerThatPressedThePanel) {
    auto* field = world.Find("HUD/Look")->GetComponent<FixedTouchField>();
    Finger(lk::InputEventType::FingerDown, {1000, 300});
    world.Step(kFrame);
    EXPECT_TRUE(field->Pressed);
    EXPECT_EQ(field->TouchDist, glm::vec2(0, 0));
    Finger(lk::InputEventType::FingerMotion, {1030, 290});
    world.Step(kFrame);
    EXPECT_NEAR(field->TouchDist.x, 30.f, 0.01f);
    EXPECT_NEAR(field->TouchDist.y, -10.f, 0.01f);
    EXPECT_NEAR(field->PointerOld.x, 1030.f, 0.01f);
    world.Step(kFrame);  // held still
    EXPECT_EQ(field->TouchDist, glm::vec2(0, 0));
    Finger(lk::InputEventType::FingerUp, {1030, 290});
    world.Step(kFrame);
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(field->TouchDist, glm::vec2(0, 0));
}

// The look controller may update before the touch field does and still turns by this frame's
// drag, not the last frame's.
TEST_F(PlayerRoomTest, LookUsesThisFramesDragWhicheverComponentRunsFirst) {
    world.Find("HUD/Look")->GetComponent<lk::ui::DragPanel>()->look = false;
    lk::GameObject& late = world.CreateObject("LateLook");  // enabled after the player
    late.AddComponent<lk::ui::DragPanel>().look = true;
    sc->touchField = &late.AddComponent<FixedTouchField>();
    world.Step(kFrame);
    const float before = sc->tempCamTarget.y;
    ui.AddLookDelta({60, 0});
    world.Step(kFrame);
    EXPECT_NEAR(sc->tempCamTarget.y - before, 60.f * kFrame * sc->sensitivityCam, 1e-3f);
}

TEST(RotationCamera, DragTurnsTheTargetAgainstTheDragByAFifthOfADegreePerPixel) {
    lk::World world;
    lk::GameObject& target = world.CreateObject("Target");
    target.transform().SetEulerAngles({10, 20, 0});
    auto& panel = world.CreateObject("Panel").AddComponent<RotationCamera>();
    panel.playerTransform = &target.transform();
    world.Step(1.f / 60.f);
    lk::ui::PointerEvent drag;
    drag.delta = {30, 10};
    panel.OnDrag(drag);
    panel.OnDrag(drag);
    EXPECT_FLOAT_EQ(panel.delta, 12.f);
    EXPECT_FLOAT_EQ(panel.delta2, 4.f);
    const glm::quat expected = lk::EulerToQuat({10 - 4, 20 - 12, 0});
    EXPECT_NEAR(std::abs(glm::dot(target.transform().rotation(), expected)), 1.f, 1e-5f);
}

}  // namespace
