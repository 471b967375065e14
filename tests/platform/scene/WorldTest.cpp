/*
 * Drives a World by hand through Step, with frame lengths picked so that fixed steps and waited
 * frames can be counted, and checks which callbacks and sequences ran. Recorder writes lifecycle
 * calls to the global gCalls, while the other components keep results in their own fields. Waking
 * an active object and running a sequence to its first wait happen at once; Start, the updates,
 * the end of a wait and the end of a destroyed object need a Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/Time.h"
#include "platform/scene/World.h"

using namespace lk;

namespace {

std::vector<std::string> gCalls;

// Records every lifecycle call as "<name>.<callback>".
class Recorder : public Component {
public:
    explicit Recorder(std::string l) : label(std::move(l)) {}
    std::string label;
    void Awake() override { gCalls.push_back(label + ".Awake"); }
    void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }
    void Start() override { gCalls.push_back(label + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(label + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(label + ".Update"); }
    void LateUpdate() override { gCalls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(label + ".OnDestroy"); }
};

// GoogleTest makes a new fixture, and with it a new world, for each test; the global list outlives
// both and has to be emptied here.
class WorldTest : public testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    World world;
};

Recorder& AddRecorder(GameObject& o, std::string label) {
    return o.AddComponent<Recorder>(std::move(label));
}

}  // namespace

TEST_F(WorldTest, LifecycleRunsInOrderWithStartBeforeTheFirstUpdate) {
    GameObject& o = world.CreateObject("A");
    // The object is active, so Awake and OnEnable run inside AddComponent, while Start is left for
    // the next Step.
    AddRecorder(o, "a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    world.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    gCalls.clear();
    Destroy(&o);
    EXPECT_TRUE(gCalls.empty()) << "destroy waits for the end of the frame";
    // A frame of zero length has no fixed step, but it still updates the object marked for
    // destruction before ending it.
    world.Step(0.f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectsWakeWhenFirstActivatedAndOnlyOnce) {
    GameObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    // A child made under an inactive parent is inactive too, so adding its component calls
    // nothing. Start is missing from the list below because no Step runs.
    GameObject& child = world.CreateObject("C", &parent);
    AddRecorder(child, "c");
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

// The order docs/engine.md states: a parent's components wake before its children's, and the
// tree starts in the same order once all of it is awake.
TEST_F(WorldTest, ParentsWakeAndStartBeforeTheirChildren) {
    GameObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    GameObject& child = world.CreateObject("C", &parent);
    // The child's component is added first, so the order checked below comes from the tree and not
    // from the order of adding.
    AddRecorder(child, "child");
    AddRecorder(parent, "parent1");
    AddRecorder(parent, "parent2");
    parent.SetActive(true);
    world.Step(0.f);
    // Awake and OnEnable run as a pair for each component, while Start, Update and LateUpdate each
    // cover the whole tree before the next begins.
    EXPECT_EQ(gCalls, (std::vector<std::string>{
                          "parent1.Awake", "parent1.OnEnable", "parent2.Awake", "parent2.OnEnable",
                          "child.Awake", "child.OnEnable", "parent1.Start", "parent2.Start",
                          "child.Start", "parent1.Update", "parent2.Update", "child.Update",
                          "parent1.LateUpdate", "parent2.LateUpdate", "child.LateUpdate"}));
}

TEST_F(WorldTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    GameObject& o = world.CreateObject("A");
    AddRecorder(o, "a");
    auto fixedSteps = [] { return std::count(gCalls.begin(), gCalls.end(), "a.FixedUpdate"); };
    world.Step(0.1f);  // 5 fixed steps of 0.02
    EXPECT_EQ(fixedSteps(), 5);
    gCalls.clear();
    Time::SetTimeScale(0.f);
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(fixedSteps(), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "a.Update"), 10) << "Update still runs";
    gCalls.clear();
    Time::SetTimeScale(0.5f);
    world.Step(0.08f);  // 0.04 s of game time
    EXPECT_EQ(fixedSteps(), 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.08f);
}

namespace {
class FixedCounter : public Component {
public:
    long long steps = 0;
    void FixedUpdate() override { ++steps; }
};
}  // namespace

// A time scale written into the world's clock (not through Time::SetTimeScale) that is huge,
// infinite or not a number must not make one frame take endless fixed steps.
TEST_F(WorldTest, AnyTimeScaleGivesAFrameABoundedNumberOfFixedSteps) {
    struct Case {
        float timeScale;
        long long steps;  // in one long frame (maxDelta, 1/3 s)
    };
    const float inf = std::numeric_limits<float>::infinity();
    // At scale 1 a frame of 1/3 s holds 16 whole steps of 0.02 s; at 100 it holds 33.3 / 0.02 =
    // 1666. Larger scales and infinity are held to that same count, and negative or NaN scales
    // give no steps.
    const Case cases[] = {{1.f, 16}, {100.f, 1666},      {1e6f, 1666},
                          {-3.f, 0}, {std::nanf(""), 0}, {inf, 1666}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        World w;
        auto& counter = w.CreateObject("A").AddComponent<FixedCounter>();
        w.time().timeScale = c.timeScale;
        // The 1 s asked for is cut to maxDelta. The count may be off by one, since rounding can
        // push the last step over the frame's edge.
        w.Step(1.f);
        EXPECT_NEAR(counter.steps, c.steps, 1);
        EXPECT_TRUE(std::isfinite(w.time().time));
    }
    // Through the setter the stored scale itself is bounded: a huge one reads back as
    // kMaxTimeScale and NaN as 0.
    Time::SetTimeScale(1e10f);
    EXPECT_EQ(Time::timeScale(), kMaxTimeScale);
    Time::SetTimeScale(std::nanf(""));
    EXPECT_EQ(Time::timeScale(), 0.f);
}

namespace {
// Logs how far its sequences got: each co_await hands control back, so an entry after a wait shows
// that the wait has ended.
class Sequencer : public Component {
public:
    std::vector<std::string> log;
    Sequence Steps() {
        log.push_back("begin");
        co_await Wait(0.3f);
        log.push_back("after 0.3");
        co_await WaitFrame();
        log.push_back("next frame");
        co_await Nested();
        log.push_back("end");
    }
    Sequence Nested() {
        co_await Wait(0.1f);
        log.push_back("nested");
    }
    // Has no end of its own, so it serves the tests that stop a sequence from outside.
    Sequence Forever() {
        for (;;) {
            co_await Wait(0.1f);
            log.push_back("tick");
        }
    }
    // A coroutine may be destroyed from outside only while it is suspended, so the deactivation
    // cannot free this one on the spot; it has to end once it reaches the co_await, without being
    // resumed.
    Sequence StopsItself() {
        log.push_back("stopping");
        gameObject().SetActive(false);
        co_await WaitFrame();
        log.push_back("must not run");
    }
};
}  // namespace

TEST_F(WorldTest, SequencesWaitInScaledTimeAndRunNestedSequences) {
    auto& s = world.CreateObject("S").AddComponent<Sequencer>();
    s.StartSequence(s.Steps());
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    int frames = 0;
    while (s.log.size() < 2) {
        world.Step(1.f / 60.f);
        ++frames;
    }
    EXPECT_EQ(frames, 18) << "0.3 s at 60 frames per second";
    world.Step(1.f / 60.f);
    EXPECT_EQ(s.log.back(), "next frame");
    Time::SetTimeScale(0.f);
    for (int i = 0; i < 100; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(s.log.back(), "next frame") << "stands still at time scale 0";
    Time::SetTimeScale(1.f);
    // The nested wait of 0.1 s takes 6 frames, and the seventh is one to spare. The hundred frames
    // at scale 0 added nothing to it.
    for (int i = 0; i < 7; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(s.log,
              (std::vector<std::string>{"begin", "after 0.3", "next frame", "nested", "end"}));
    EXPECT_EQ(world.runningSequences(), 0u);
}

TEST_F(WorldTest, DeactivationAndDestructionStopTheOwnersSequences) {
    GameObject& o = world.CreateObject("S");
    auto& s = o.AddComponent<Sequencer>();
    s.StartSequence(s.Forever());
    for (int i = 0; i < 6; ++i) world.Step(1.f / 60.f);
    ASSERT_EQ(s.log.size(), 1u);
    o.SetActive(false);
    EXPECT_EQ(world.runningSequences(), 0u);
    o.SetActive(true);
    for (int i = 0; i < 30; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(s.log.size(), 1u) << "reactivation does not restart a stopped sequence";

    s.StartSequence(s.Forever());
    // Two run side by side; stopping one by its id must leave the other, which then ends with its
    // owner.
    const SequenceId second = s.StartSequence(s.Forever());
    s.StopSequence(second);
    EXPECT_EQ(world.runningSequences(), 1u);
    Destroy(&o);
    world.Step(0.f);
    EXPECT_EQ(world.runningSequences(), 0u);
}

TEST_F(WorldTest, StoppingOneOwnersSequencesLeavesTheOthersRunning) {
    GameObject& a = world.CreateObject("A");
    auto& first = a.AddComponent<Sequencer>();
    // Two components on one object tell apart StopAllSequences, which stops those of one
    // component, and SetActive, which stops those of the whole object.
    auto& second = a.AddComponent<Sequencer>();
    auto& other = world.CreateObject("B").AddComponent<Sequencer>();
    const SequenceId ended = first.StartSequence(first.Nested());  // done after 0.1 s
    other.StartSequence(other.Forever());
    first.StartSequence(first.Forever());
    second.StartSequence(second.Forever());
    const SequenceId stopped = other.StartSequence(other.Forever());
    for (int i = 0; i < 7; ++i) world.Step(1.f / 60.f);
    // Five were started and Nested ended after 6 frames, which leaves 4. StopAllSequences on first
    // takes that to 3, deactivating A ends second's, and stopping one of other's two leaves 1.
    EXPECT_EQ(world.runningSequences(), 4u);
    other.StopSequence(ended);  // an id that has ended stops nothing
    EXPECT_EQ(world.runningSequences(), 4u);
    first.StopAllSequences();
    EXPECT_EQ(world.runningSequences(), 3u);
    a.SetActive(false);
    other.StopSequence(stopped);
    EXPECT_EQ(world.runningSequences(), 1u);
    other.log.clear();
    // The sequence left over ticked at frame 6 and is due again near frame 12 of the 14 stepped; a
    // single entry also shows that its stopped twin stays silent.
    for (int i = 0; i < 7; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(other.log, std::vector<std::string>{"tick"});
}

TEST_F(WorldTest, ASequenceThatDeactivatesItsOwnObjectEndsCleanly) {
    GameObject& o = world.CreateObject("S");
    auto& s = o.AddComponent<Sequencer>();
    // StartSequence runs the body at once, so the object is deactivated while this call is still
    // under way, before the sequence reaches its first wait.
    s.StartSequence(s.StopsItself());
    for (int i = 0; i < 3; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"stopping"}));
    EXPECT_EQ(world.runningSequences(), 0u);
}

namespace {
// Starts more sequences from inside its own, so the list grows while the pass runs it.
class Spawner : public Component {
public:
    int ticks = 0;
    bool ready = false;
    // The first hundred start inside the StartSequence call that runs Spawn up to its wait, the
    // second hundred inside a Step once ready is set.
    Sequence Spawn() {
        for (int i = 0; i < 100; ++i) StartSequence(Tick());
        co_await WaitUntil([this] { return ready; });
        for (int i = 0; i < 100; ++i) StartSequence(Tick());
    }
    Sequence Tick() {
        co_await Wait(0.1f);
        ++ticks;
    }
};
}  // namespace

TEST_F(WorldTest, SequencesStartedByARunningSequenceWaitTheirTurn) {
    GameObject& o = world.CreateObject("S");
    auto& s = o.AddComponent<Spawner>();
    s.StartSequence(s.Spawn());
    EXPECT_EQ(world.runningSequences(), 101u);
    for (int i = 0; i < 6; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(s.ticks, 100);
    s.ready = true;
    world.Step(1.f / 60.f);  // the spawner resumes in the pass and starts a hundred more
    // Spawn has finished and no longer counts, while the hundred it just started still have their
    // 0.1 s, or 6 frames, to wait.
    EXPECT_EQ(world.runningSequences(), 100u);
    for (int i = 0; i < 6; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(s.ticks, 200);
    s.StartSequence(s.Tick());
    o.SetActive(false);
    for (int i = 0; i < 12; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(s.ticks, 200) << "a waiting sequence ends with its owner's deactivation";
    EXPECT_EQ(world.runningSequences(), 0u);
}

namespace {
class RealtimeWaiter : public Component {
public:
    bool done = false;
    Sequence Run() {
        co_await WaitRealtime(0.5f);
        done = true;
    }
};
}  // namespace

TEST_F(WorldTest, ARealtimeWaitRunsOnWhileTheGameStandsStill) {
    auto& w = world.CreateObject("W").AddComponent<RealtimeWaiter>();
    Time::SetTimeScale(0.f);
    w.StartSequence(w.Run());
    // 0.5 s is 30 frames of 1/60 s, so 29 must fall short and the next must do. A wait counted in
    // game time would not end here.
    for (int i = 0; i < 29; ++i) world.Step(1.f / 60.f);
    EXPECT_FALSE(w.done);
    world.Step(1.f / 60.f);
    EXPECT_TRUE(w.done) << "0.5 s of real time at time scale 0";
    Time::SetTimeScale(1.f);
}

TEST_F(WorldTest, InvokeRunsAnActionAfterItsDelay) {
    auto& s = world.CreateObject("S").AddComponent<Sequencer>();
    // The action holds s by reference, which stays valid because its object lives to the end of
    // the test. It is due on the thirtieth frame.
    s.Invoke(0.5f, [&s] { s.log.push_back("done"); });
    for (int i = 0; i < 29; ++i) world.Step(1.f / 60.f);
    EXPECT_TRUE(s.log.empty());
    world.Step(1.f / 60.f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"done"}));
}

TEST_F(WorldTest, SceneLoadsEndEverythingButSurvivors) {
    GameObject& keep = world.CreateObject("Keep");
    AddRecorder(keep, "keep");
    DontDestroyOnLoad(keep);
    GameObject& gone = world.CreateObject("Gone");
    AddRecorder(gone, "gone");
    Ref<GameObject> goneRef = gone;
    gCalls.clear();
    // Unlike Destroy, this ends objects without a Step: the callbacks have run and the reference
    // reads null on return. OnDisable and OnDestroy come even though Start has not run.
    world.DestroyAllButSurvivors();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"gone.OnDisable", "gone.OnDestroy"}));
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(world.Find("Keep"), &keep);
}
