/*
 * Checks the tween system by stepping a World in fixed slices and comparing the values that tweens
 * write. A tween is made through Tweens, which returns a small handle for shaping, pausing,
 * completing or killing it; the world's steps then move it on and run its callbacks. Tweens run in
 * the order they were made, and several tests rely on that to know what has been written when a
 * callback fires. Many setters capture test locals by reference, so a tween must be finished or
 * killed before its local goes out of scope and the world is stepped again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"

using namespace lk;

namespace {

// Many expected curve values are rounded to six decimals, so the tolerance has to stay wider than
// that rounding.
constexpr float kTol = 1e-4f;

// A component-backed value, as a render or UI module would tween a colour.
class Swatch : public Component {
public:
    glm::vec4 color{1.f};
    int writes = 0;
};

// Steps of 0.25 s are exact in binary, so the expected values are exact too.
class TweenTest : public testing::Test {
protected:
    // Takes whole steps until the time is covered: 0.75 s gives three, and a remainder is rounded
    // up to one more. The small margin keeps a rounding error in the sum from adding a step.
    void Run(float seconds, float step = 0.25f) {
        for (float t = 0; t + 1e-6f < seconds; t += step) world.Step(step);
    }
    // A linear tween of a plain float, with no target.
    Tween Value(float& v, float from, float to, float duration) {
        return Tweens::FromTo(nullptr, from, to, duration, [&v](const float& x) { v = x; })
            .SetEase(Ease::Linear);
    }
    // The order of these members matters: the world is built first, then the object inside it,
    // then the reference to that object's transform.
    World world;
    GameObject& object = world.CreateObject("Mover");
    Transform& transform = object.transform();
};

// A failure is reported at these lines and not at the caller's, so the text passed in is what
// tells the checks of one test apart.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

}  // namespace

// ---- eases -------------------------------------------------------------------------------------

TEST(Ease, CurvesGiveTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values can be worked out by hand: OutBounce at 0.2 is 7.5625 x 0.04 = 0.3025, and InBounce
    // at 0.5 is 1 - 0.765625 = 0.234375. The Back and Elastic rows leave the range 0 to 1 on
    // purpose, so the result must not be clamped, only the input.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.292893f},
        {Ease::OutSine, 0.5f, 0.707107f},
        {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.133975f},
        {Ease::OutCirc, 0.5f, 0.866025f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, kTol)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        // The ends are compared exactly, without a tolerance, so that a finished tween lands on
        // its end value and not just near it.
        EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f) << i;
        EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f) << i;
        EXPECT_EQ(EvaluateEase(ease, -2.f), 0.f) << i;
        EXPECT_EQ(EvaluateEase(ease, 3.f), 1.f) << i;
        // Relies on the order of the enum: Linear is 0, then each family takes three places as In,
        // Out, InOut. An ease inserted outside that pattern would make this pick the wrong curves.
        const bool inOut = i % 3 == 0 && i > 0;  // InOutSine, InOutQuad, ... InOutBounce
        if (inOut) {
            EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, kTol) << "symmetric " << i;
        }
    }
}

TEST_F(TweenTest, NewTweensTakeTheDefaultEaseOutQuadUnlessTheDefaultChanges) {
    float a = 0, b = 0;
    Tweens::FromTo(nullptr, 0.f, 1.f, 1.f, [&a](const float& x) { a = x; });
    // The ease is fixed when a tween is made, so this changes the second and not the first: at
    // half time OutQuad gives 0.75 and InCubic gives 0.125.
    Tweens::SetDefaultEase(Ease::InCubic);
    Tweens::FromTo(nullptr, 0.f, 1.f, 1.f, [&b](const float& x) { b = x; });
    Run(0.5f);
    EXPECT_NEAR(a, 0.75f, kTol);
    EXPECT_NEAR(b, 0.125f, kTol);
    EXPECT_EQ(Tweens::defaultEase(), Ease::InCubic);
}

TEST_F(TweenTest, SetEaseShapesTheValueOverTime) {
    Tweens::Move(transform, {10, 0, 0}, 1.f).SetEase(Ease::InOutBack);
    // InOutBack is -0.0996818 at a quarter of the way, which over a distance of 10 puts the object
    // at -0.996818.
    Run(0.25f);
    ExpectVec(transform.position(), {-0.996818f, 0, 0}, "overshoots backwards first");
    Run(0.75f);
    ExpectVec(transform.position(), {10, 0, 0});
}

// ---- loops -------------------------------------------------------------------------------------

TEST_F(TweenTest, LoopKindsRepeatRestartBackAndForthOrOnwards) {
    struct Sample {
        float time;  // since the tween was made
        float value;
    };
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        Ease ease;
        std::vector<Sample> samples;
        int stepCompletes;  // after the last sample
        bool activeAfter;
    };
    // Restart ends on 1 and not back on 0, while a yoyo of two loops ends on 0. The mirrored case
    // tells two readings apart: at 1.25 s the way back is InQuad(0.75) = 0.5625, where easing the
    // return afresh would give 1 - InQuad(0.25) = 0.9375. Incremental starts each loop where the
    // last one ended. The endless yoyo has finished ten loops at 10.25 s, so it runs forwards at
    // 0.25; one loop later it runs backwards at 0.75.
    const Case cases[] = {
        {"restart",
         LoopType::Restart,
         2,
         Ease::Linear,
         {{0.25f, 0.25f}, {1.25f, 0.25f}, {1.75f, 0.75f}, {2.f, 1.f}},
         2,
         false},
        {"yoyo",
         LoopType::Yoyo,
         2,
         Ease::Linear,
         {{0.5f, 0.5f}, {1.25f, 0.75f}, {1.75f, 0.25f}, {2.f, 0.f}},
         2,
         false},
        {"yoyo mirrors the ease",
         LoopType::Yoyo,
         2,
         Ease::InQuad,
         {{0.25f, 0.0625f}, {1.25f, 0.5625f}},
         1,
         true},
        {"incremental",
         LoopType::Incremental,
         3,
         Ease::Linear,
         {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.5f, 2.5f}, {3.f, 3.f}},
         3,
         false},
        {"endless yoyo",
         LoopType::Yoyo,
         kEndless,
         Ease::Linear,
         {{10.25f, 0.25f}, {11.25f, 0.75f}},
         11,
         true},
        {"below one loop means one", LoopType::Restart, 0, Ease::Linear, {{1.f, 1.f}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v = -1;
        int stepCompletes = 0, completes = 0;
        Tween t = Value(v, 0.f, 1.f, 1.f)
                      .SetEase(c.ease)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++stepCompletes; })
                      .OnComplete([&] { ++completes; });
        float now = 0;
        for (const Sample& s : c.samples) {
            // Sample times count from the tween's start, so just the difference is run. They must
            // rise within a case and fall on multiples of 0.25 s.
            Run(s.time - now);
            now = s.time;
            EXPECT_NEAR(v, s.value, kTol) << "at " << s.time;
        }
        EXPECT_EQ(stepCompletes, c.stepCompletes);
        EXPECT_EQ(t.IsActive(), c.activeAfter);
        // A case still active at its last sample must not have completed, even if some of its
        // loops have.
        EXPECT_EQ(completes, c.activeAfter ? 0 : 1);
        // Unfinished cases would otherwise go on writing to this iteration's float and counters
        // after they are gone.
        t.Kill();
    }
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenEndsItsCurrentLoop) {
    float v = 0;
    Tween t = Value(v, 0.f, 1.f, 1.f).SetLoops(kEndless, LoopType::Incremental);
    Run(2.5f);
    EXPECT_NEAR(v, 2.5f, kTol);
    // At 2.5 s the third loop is half done, so the end is 3. There is no last loop to jump to, and
    // the loop in progress supplies the end value.
    t.Complete();
    EXPECT_NEAR(v, 3.f, kTol);
    EXPECT_FALSE(t.IsActive());
}

// ---- delay, start value, relative --------------------------------------------------------------

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsNotWhenTheTweenIsMade) {
    Tween t = Tweens::Move(transform, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    ExpectVec(transform.position(), {0, 0, 0}, "still waiting");
    EXPECT_EQ(t.Elapsed(), 0.f);
    // Moved during the delay, so the tween must start from 2: half of the way to 10 is then 6. A
    // start read when the tween was made would give 5.
    transform.SetPosition({2, 0, 0});
    Run(0.75f);  // 0.25 s of delay left, then 0.5 s of the move
    ExpectVec(transform.position(), {6, 0, 0});
    EXPECT_NEAR(t.Elapsed(), 0.5f, kTol);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    transform.SetLocalPosition({1, 2, 3});
    // The end is (1,2,3) + (0,4,0). Left absolute, the tween would pull x and z to 0.
    Tweens::LocalMove(transform, {0, 4, 0}, 1.f).SetRelative();
    Run(1.f);
    ExpectVec(transform.localPosition(), {1, 6, 3});
}

TEST_F(TweenTest, ZeroLengthTweenSetsItsEndAtOnceAndTheNextTweenStartsFromThere) {
    Tweens::Scale(transform, 0.5f, 0.f);
    Tweens::Scale(transform, 1.7f, 0.5f).SetEase(Ease::Linear);  // made in the same frame
    // Half of the way from 0.5 to 1.7 is 1.1. Had the second tween read a scale of 1 before the
    // first one wrote, this would be 1.35.
    Run(0.25f);
    ExpectVec(transform.localScale(), glm::vec3(1.1f));
}

// ---- pause, play, time
// ---------------------------------------------------------------------------

TEST_F(TweenTest, PausedTweenStandsStillUntilPlayed) {
    float v = 0;
    Tween t = Value(v, 0.f, 1.f, 1.f);
    Run(0.5f);
    t.Pause();
    // A paused tween still counts as active; IsPlaying is what tells the two states apart.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Run(2.f);
    EXPECT_NEAR(v, 0.5f, kTol);
    t.Play();
    Run(0.25f);
    EXPECT_NEAR(v, 0.75f, kTol);
}

TEST_F(TweenTest, PauseAllHoldsOnlyTweensThatExistThenAndPlayAllResumesThem) {
    float a = 0, b = 0;
    Tweens::Move(transform, {4, 0, 0}, 1.f).SetEase(Ease::Linear);
    Value(a, 0.f, 1.f, 1.f);
    Tweens::PauseAll(object);  // the move, through the object's transform
    Run(0.5f);
    ExpectVec(transform.position(), {0, 0, 0});
    EXPECT_NEAR(a, 0.5f, kTol);
    // Holds the tweens that exist at this moment. The one made on the next line is not affected
    // and runs to 0.25, so pausing is a mark on each tween and not a global switch.
    Tweens::PauseAll();
    Value(b, 0.f, 1.f, 1.f);
    Run(0.25f);
    EXPECT_NEAR(a, 0.5f, kTol);
    EXPECT_NEAR(b, 0.25f, kTol);
    Tweens::PlayAll();
    // The move has had no time until now, so it covers 0.25 of 4, which is 1; the float goes on
    // from 0.5.
    Run(0.25f);
    ExpectVec(transform.position(), {1, 0, 0});
    EXPECT_NEAR(a, 0.75f, kTol);
}

TEST_F(TweenTest, AtTimeScaleZeroScaledTweensStandStillAndUnscaledOnesRun) {
    // Starts at -1, a value outside the tween's range, so that writing even the start value 0
    // would show.
    float scaled = -1, unscaled = 0;
    Value(scaled, 0.f, 1.f, 1.f);
    Value(unscaled, 0.f, 1.f, 1.f).SetUnscaled();
    Time::SetTimeScale(0.f);
    Run(0.5f);
    EXPECT_EQ(scaled, -1.f) << "not even started: nothing written";
    EXPECT_NEAR(unscaled, 0.5f, kTol);
    Time::SetTimeScale(0.5f);
    // At half speed 0.5 s counts as 0.25 s for the scaled tween, while the unscaled one gets the
    // full 0.5 s and ends.
    Run(0.5f);
    EXPECT_NEAR(scaled, 0.25f, kTol);
    EXPECT_NEAR(unscaled, 1.f, kTol);
}

// ---- targets -----------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently) {
    GameObject& doomed = world.CreateObject("Doomed");
    Swatch& swatch = doomed.AddComponent<Swatch>();
    int callbacks = 0;
    Tween move = Tweens::Move(doomed.transform(), {1, 0, 0}, 1.f)
                     .OnUpdate([&] { ++callbacks; })
                     .OnComplete([&] { ++callbacks; });
    // The component is the target here, not the transform, so this covers tweens that must die
    // with a component of the destroyed object.
    Tween color = Tweens::To(
        &swatch, [&swatch] { return swatch.color; },
        [&swatch](const glm::vec4& c) {
            swatch.color = c;
            ++swatch.writes;
        },
        glm::vec4(0.f), 1.f);
    Run(0.25f);
    EXPECT_EQ(callbacks, 1);
    Destroy(&doomed);
    Run(0.25f);  // the last frame of the object: tweens still run, then it is freed
    EXPECT_EQ(callbacks, 2);
    // Long enough for the move to have reached its end, so the unchanged count shows that neither
    // the update nor the completion callback ran. From here the component is gone and must not be
    // read through its reference.
    Run(1.f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(color.IsActive());
    move.SetEase(Ease::InBack).Complete();  // a dead handle is safe
}

TEST_F(TweenTest, KillAllOfAnObjectTakesItsTransformAndComponentTweensAndNoOthers) {
    Swatch& swatch = object.AddComponent<Swatch>();
    float other = 0;
    int completes = 0;
    Tweens::Rotate(transform, {0, 90, 0}, 1.f).OnComplete([&] { ++completes; });
    Tweens::FromTo(&swatch, glm::vec4(0.f), glm::vec4(1.f), 1.f,
                   [&swatch](const glm::vec4& c) { swatch.color = c; });
    Tween unrelated = Value(other, 0.f, 1.f, 1.f);
    // Counting by object takes in the tween on its transform and the one on its component.
    // Counting by component finds just its own, and the float without a target is in neither.
    EXPECT_EQ(Tweens::CountOf(object), 2u);
    EXPECT_EQ(Tweens::CountOf(swatch), 1u);
    // Completing on the way out puts the end values in place and runs the callback, without a
    // single step of the world.
    Tweens::KillAll(object, /*complete=*/true);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(swatch.color.x, 1.f, kTol);
    EXPECT_NEAR(transform.eulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(Tweens::CountOf(object), 0u);
    EXPECT_TRUE(unrelated.IsActive());
}

// To reads its start through the getter, FromTo is given it. Half time is the mean of both ends:
// 544 gives 272 and -1.3 gives -0.65. Alpha is 1 at both ends and must stay there.
TEST_F(TweenTest, ValueTweensDriveEveryValueType) {
    glm::vec2 anchor(0.f);
    glm::vec3 v3(0.f);
    glm::vec4 color(1.f);
    Tweens::To(
        nullptr, [&] { return anchor; }, [&](const glm::vec2& a) { anchor = a; },
        glm::vec2(544, -1.3f), 1.f)
        .SetEase(Ease::Linear);
    Tweens::FromTo(nullptr, glm::vec3(1.f), glm::vec3(3.f), 1.f, [&](const glm::vec3& v) {
        v3 = v;
    }).SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&] { return color; }, [&](const glm::vec4& c) { color = c; },
        glm::vec4(0, 0, 0, 1), 1.f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(anchor.x, 272.f, kTol);
    EXPECT_NEAR(anchor.y, -0.65f, kTol);
    ExpectVec(v3, glm::vec3(2.f));
    EXPECT_NEAR(color.r, 0.5f, kTol);
    EXPECT_NEAR(color.a, 1.f, kTol);
}

// ---- rotation, jump, shake ---------------------------------------------------------------------

TEST_F(TweenTest, RotationsTurnTheShortWayOrByTheFullDifference) {
    struct Case {
        const char* name;
        glm::vec3 start, end;
        RotateMode mode;
        bool relative;
        float at;  // share of the 1 s tween
        glm::vec3 expected;
    };
    // Shortest picks the smaller turn: 350 to 10 is +20, so half time is 0, and 0 to 270 is -90,
    // so half time is -45. FastBeyond360 keeps the whole 720, a quarter of which is 180. A
    // relative 180 from 30 has reached 30 + 90 = 120 at half time.
    const Case cases[] = {
        {"across zero", {0, 350, 0}, {0, 10, 0}, RotateMode::Shortest, false, 0.5f, {0, 0, 0}},
        {"the other way", {0, 0, 0}, {0, 270, 0}, RotateMode::Shortest, false, 0.5f, {0, -45, 0}},
        {"pitch below zero", {350, 0, 0}, {20, 0, 0}, RotateMode::Shortest, false, 0.5f, {5, 0, 0}},
        {"two turns", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, false, 0.25f, {0, 180, 0}},
        {"half a turn on from here",
         {0, 30, 0},
         {0, 180, 0},
         RotateMode::Shortest,
         true,
         0.5f,
         {0, 120, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transform.SetEulerAngles(c.start);
        Tween t = Tweens::Rotate(transform, c.end, 1.f, c.mode)
                      .SetEase(Ease::Linear)
                      .SetRelative(c.relative);
        Run(c.at);
        // Compares rotations and not angles, since different Euler angles can describe one
        // rotation. A quaternion and its negative are the same turn as well, hence the absolute
        // value; 1 means equal, and the tolerance allows about half a degree.
        const float match = std::abs(glm::dot(transform.rotation(), EulerToQuat(c.expected)));
        EXPECT_NEAR(match, 1.f, 1e-5f) << "euler now " << transform.eulerAngles().y;
        // Most cases stop partway, and the transform is shared, so a live tween would keep turning
        // it during the next case.
        t.Kill();
    }
}

TEST_F(TweenTest, LocalRotationIgnoresTheParentsTurn) {
    GameObject& child = world.CreateObject("Child", &object);
    transform.SetEulerAngles({0, 90, 0});
    // Local angles are measured against the parent, so the parent's 90 degrees must not show up in
    // the result.
    Tweens::LocalRotate(child.transform(), {0, 0, 40}, 1.f);
    Run(1.f);
    ExpectVec(child.transform().localEulerAngles(), {0, 0, 40});
}

TEST_F(TweenTest, JumpArcsAboveTheStraightPathAndLandsOnTheEnd) {
    struct Case {
        const char* name;
        int jumps;
        bool snapping;
        float at;
        glm::vec3 expected;
    };
    // The height follows a parabola, 4 x p x (1 - p) for a share p of one arc: 0.75 at a quarter,
    // 1 at the middle. Snapping rounds that 0.75 to 1. With two arcs, a quarter of the time is the
    // top of the first and half is the touchdown between them.
    const Case cases[] = {
        {"one arc, top", 1, false, 0.5f, {2, 1, 2}},
        {"one arc, rising", 1, false, 0.25f, {1, 0.75f, 1}},
        {"snapped", 1, true, 0.25f, {1, 1, 1}},
        {"two arcs, first top", 2, false, 0.25f, {1, 1, 1}},
        {"two arcs, between", 2, false, 0.5f, {2, 0, 2}},
        {"landed", 2, false, 1.f, {4, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transform.SetPosition({0, 0, 0});
        Tween t =
            Tweens::Jump(transform, {4, 0, 4}, 1.f, c.jumps, 1.f, c.snapping).SetEase(Ease::Linear);
        Run(c.at);
        ExpectVec(transform.position(), c.expected);
        t.Kill();
    }
}

namespace {
// Local offsets from the start of a 2 s shake of 2 shakes per second, at every 0.25 s.
std::vector<glm::vec3> ShakeOffsets(World& world, Transform& t, float randomness, bool fadeOut) {
    const glm::vec3 start = t.localPosition();
    Tweens::ShakePosition(t, 2.f, 1.f, 2, randomness, false, fadeOut).SetEase(Ease::Linear);
    std::vector<glm::vec3> offsets;
    for (int i = 0; i < 8; ++i) {
        world.Step(0.25f);
        offsets.push_back(t.localPosition() - start);
    }
    return offsets;
}
}  // namespace

TEST_F(TweenTest, ShakeRepeatsForASeedFadesOutAndEndsWhereItStarted) {
    transform.SetLocalPosition({5, 5, 5});
    Random::Seed(7);
    const auto first = ShakeOffsets(world, transform, 90.f, true);
    // The shake draws from the shared random source, so it is seeded again right before each run.
    // The runs can be compared because each one leaves the object where it found it.
    Random::Seed(7);
    const auto again = ShakeOffsets(world, transform, 90.f, true);
    Random::Seed(8);
    const auto other = ShakeOffsets(world, transform, 90.f, true);
    for (size_t i = 0; i < first.size(); ++i) ExpectVec(again[i], first[i]);
    // With the same fade both points lie 0.75 from the start, so a difference here comes from the
    // direction.
    EXPECT_GT(glm::length(other[1] - first[1]), 1e-3f);
    // Shakes reach their points at 0.5, 1 and 1.5 s (indices 1, 3, 5), fading 0.75, 0.5, 0.25.
    EXPECT_NEAR(glm::length(first[1]), 0.75f, kTol);
    EXPECT_NEAR(glm::length(first[3]), 0.5f, kTol);
    EXPECT_NEAR(glm::length(first[5]), 0.25f, kTol);
    ExpectVec(first[7], {0, 0, 0}, "back at the start");
    // Each shake turns at most 90 degrees away from straight back.
    EXPECT_GE(glm::dot(glm::normalize(first[3]), -glm::normalize(first[1])), -1e-4f);
    EXPECT_GE(glm::dot(glm::normalize(first[5]), -glm::normalize(first[3])), -1e-4f);
}

TEST_F(TweenTest, ShakeWithoutRandomnessOrFadeGoesBackAndForthAtFullStrength) {
    const auto offsets = ShakeOffsets(world, transform, 0.f, false);
    // Without fading, each point lies at full strength 1, and with no randomness the second is the
    // exact opposite of the first and the third repeats it.
    for (int i : {1, 3, 5}) EXPECT_NEAR(glm::length(offsets[i]), 1.f, kTol) << i;
    ExpectVec(offsets[3], -offsets[1]);
    ExpectVec(offsets[5], offsets[1]);
}

// ---- callbacks ---------------------------------------------------------------------------------

TEST_F(TweenTest, CompletionCallbackRunsOnceHoweverTheEndComes) {
    struct Case {
        const char* name;
        // Takes the handle by value; a copy refers to the same tween, so ending the copy ends the
        // original.
        std::function<void(Tween)> end;
    };
    const Case cases[] = {
        {"by time", [this](Tween) { Run(2.f); }},
        {"by Complete twice",
         [](Tween t) {
             t.Complete();
             t.Complete();
         }},
        {"by Kill(complete)", [](Tween t) { t.Kill(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0;
        int completes = 0;
        Tween t = Value(v, 0.f, 1.f, 1.f);
        // Ending it again from inside its own completion callback changes nothing.
        t.OnComplete([&completes, t] {
            ++completes;
            t.Complete();
            t.Kill(true);
        });
        c.end(t);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(v, 1.f);
        EXPECT_FALSE(t.IsActive());
        Run(1.f);
        EXPECT_EQ(completes, 1);
    }
    float v = 0;
    int completes = 0;
    Tween killed = Value(v, 0.f, 1.f, 1.f).OnComplete([&] { ++completes; });
    // Killed before the first step, so the float still holds what it was declared with and no end
    // value is written.
    killed.Kill();
    Run(2.f);
    EXPECT_EQ(completes, 0) << "a plain kill calls nothing";
    EXPECT_EQ(v, 0.f);
}

TEST_F(TweenTest, CallbacksMayKillTweensBeforeAndAfterThemselves) {
    float a = 0, b = 0, c = 0;
    int cWrites = 0;
    Tween ta = Value(a, 0.f, 1.f, 1.f);
    Tween tb = Value(b, 0.f, 1.f, 1.f);
    Tween tc = Tweens::FromTo(nullptr, 0.f, 1.f, 1.f, [&](const float& x) {
        c = x;
        ++cWrites;
    });
    // The three run in the order made. In the first step the first tween has written 0.25 before
    // this kills it, and the third is killed before its turn, so it writes nothing. In the second
    // step the same calls meet dead handles and change nothing.
    tb.OnUpdate([&] {
        ta.Kill();
        tc.Kill();
    });
    Run(0.5f);
    EXPECT_NEAR(a, 0.25f, kTol) << "ran before b killed it";
    EXPECT_NEAR(b, 0.5f, kTol);
    EXPECT_EQ(cWrites, 0);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tc.IsActive());
}

TEST_F(TweenTest, CallbackKillingEveryTweenItselfIncludedEndsCleanly) {
    float a = 0, b = 0;
    int completes = 0;
    // The update callback runs after the value is written, so the float has 0.25 when everything
    // stops. The tween made next is killed before its first turn and leaves its float at 0.
    Value(a, 0.f, 1.f, 1.f).OnUpdate([] { Tweens::KillAll(); }).OnComplete([&] { ++completes; });
    Tween other = Value(b, 0.f, 1.f, 1.f);
    Run(1.5f);
    EXPECT_NEAR(a, 0.25f, kTol);
    EXPECT_EQ(b, 0.f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(other.IsActive());
    // Freed slots are taken again by new tweens; the old handles stay dead.
    float d = 0;
    Tween reused = Value(d, 0.f, 1.f, 1.f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_TRUE(reused.IsActive());
}

TEST_F(TweenTest, TweenMadeInACompletionCallbackStartsOnTheNextFrame) {
    Tween second;
    Tweens::Move(transform, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // Made while the world is updating tweens. It gets no time in that step, so its elapsed
        // time is 0 after the run, and a quarter second later it has covered 0.25 of 4 in y.
        second = Tweens::Move(transform, {1, 4, 0}, 1.f).SetEase(Ease::Linear);
    });
    Run(0.5f);
    ExpectVec(transform.position(), {1, 0, 0});
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.Elapsed(), 0.f);
    Run(0.25f);
    ExpectVec(transform.position(), {1, 1, 0}, "read its start (1,0,0) when it began");
}

// ---- handles -----------------------------------------------------------------------------------

TEST_F(TweenTest, NullHandlesAndHandlesOfAGoneWorldAreSafe) {
    // A handle that was never given a tween: the chained setters still return a handle, and the
    // queries answer false and 0.
    Tween none;
    none.SetEase(Ease::OutBounce).SetLoops(3).OnComplete([] {}).Pause();
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Elapsed(), 0.f);

    // Declared outside the block so that it outlives the world that holds its tween. The fixture's
    // own world is still there when the handle is asked again.
    Tween orphan;
    {
        World inner;
        GameObject& o = inner.CreateObject("Inner");
        orphan = Tweens::Move(o.transform(), {1, 1, 1}, 1.f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive()) << "a handle never reaches into another world's tweens";
    orphan.Complete();
}

// Uses no fixture, because TweenTest would create a World and the missing-world path would not be
// reached.
TEST(TweensWithoutAWorld, ReportAnErrorAndGiveANullHandle) {
    std::vector<std::string> errors;
    Log::Capture capture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    GameObject detached("Template");
    Tween t = Tweens::Move(detached.transform(), {1, 0, 0}, 1.f);
    EXPECT_FALSE(t.IsActive());
    // Exactly one error, so the call is neither silent nor reported twice.
    EXPECT_EQ(errors.size(), 1u);
}
