/*
 * Drives Animator components with hand-written JSON rigs and a door scene, steps the world in
 * fixed frames and compares the resulting poses, states and fired events with values worked out by
 * hand. Most rigs are assembled from text: MoveClip and Binding produce fragments that Rig wraps,
 * and the fixture loads the result into its World and steps it. AnimEventRecorder is the probe for
 * event order, reached by name from the JSON like a game component. The last two tests work on the
 * loader's result directly, checking fault messages and the round trip through saved fields.
 */
#include "TestPaths.h"
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/io/SceneLoader.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

using namespace lk;

namespace {

// Records the animation events bound to it, in the order they fire.
class AnimEventRecorder : public Component {
public:
    std::vector<int> hits;
    void Hit(int id) { hits.push_back(id); }
};

}  // namespace

// Registration lets the JSON bindings, which give component and method as strings, find the
// recorder and call Hit.
LK_REGISTER_COMPONENT(AnimEventRecorder) {
    type.Method("Hit", &AnimEventRecorder::Hit);
}

namespace {

constexpr float kFrame = 0.125f;  // exact in binary: clip times land on frames

// A rig with a recorder and an animator whose fields are `animator`, and a child "Bone".
std::string Rig(const std::string& animator) {
    // `animator` is pasted in as bare JSON members, without enclosing braces. The recorder sits on
    // the same object as the animator, under the name Rig that Binding targets.
    return R"({"objects": [{"name": "Rig", "components": [{"type": "AnimEventRecorder"},
              {"type": "Animator", )" +
           animator + R"(}], "children": [{"name": "Bone"}]}]})";
}

// One state "Move": Bone's x from 0 to 1 over a second, then `rest` (more clip keys).
std::string MoveClip(const std::string& loop, const std::string& rest = "") {
    // `rest` lands inside the clip, right after its tracks, so it must be empty or begin with a
    // comma. Text that a caller appends to the returned string lands one level further out, among
    // the animator's own fields; that is how the tests add "speed".
    return R"("states": [{"name": "Move", "clip": {"loop": ")" + loop +
           R"(", "tracks": [{"path": "Bone", "keys": [{"time": 0, "position": [0, 0, 0]},
                                                     {"time": 1, "position": [1, 0, 0]}]}])" +
           rest + "}}]";
}

// One entry of an event's "call" list. The id tells apart the hits that the recorder collects.
std::string Binding(int id) {
    return R"({"target": "Rig", "component": "AnimEventRecorder", "method": "Hit", "args": [)" +
           std::to_string(id) + "]}";
}

// Each test gets its own World. Faults while loading fail the test at once, so a mistake in a
// rig's text shows as a load fault and not as a puzzling pose.
class AnimatorTest : public testing::Test {
protected:
    World world;

    // Returns null when nothing could be loaded, which callers stop on with ASSERT_NE. Only the
    // first root is used, and it is moved into the world.
    GameObject* Load(const std::string& text) {
        LoadResult r = SceneLoader().LoadText(text, "test.json");
        for (const auto& f : r.faults) ADD_FAILURE() << f.ToString();
        if (r.roots.empty()) return nullptr;
        return &world.AddRoot(std::move(r.roots.front()));
    }
    GameObject* LoadFixture() {
        LoadResult r = SceneLoader().LoadFile(LK_TEST_DIR "/fixtures/scenes/anim_door.json");
        for (const auto& f : r.faults) ADD_FAILURE() << f.ToString();
        if (r.roots.empty()) return nullptr;
        return &world.AddRoot(std::move(r.roots.front()));
    }
    void Run(double seconds, float frame = kFrame) {
        // Rounds to the nearest frame count, so a quotient a hair below a whole number does not
        // lose a frame. With the default frame, 0.375 s is exactly 3 steps.
        for (long n = std::lround(seconds / frame); n > 0; --n) world.Step(frame);
    }
    // Expects a child called Bone, as Rig builds it; other rigs would yield a null dereference.
    static float X(GameObject& rig) { return rig.Find("Bone")->transform().localPosition().x; }
};

TEST_F(AnimatorTest, DoorReachesItsOpenPoseAtItsClipTime) {
    GameObject* hall = LoadFixture();
    ASSERT_NE(hall, nullptr);
    auto& door = *hall->Find("Door")->GetComponent<Animator>();
    Transform& hinge = hall->Find("Door/Hinge")->transform();
    auto& lamp = *hall->Find("Lamp")->GetComponent<Animator>();
    Run(0.5);
    EXPECT_EQ(door.GetCurrentState(), "Closed");
    EXPECT_NEAR(hinge.localEulerAngles().y, 0.f, 1e-3f);

    door.SetInteger("status", 1);
    // The state has changed as soon as SetInteger returns; only the pose needs frames to follow.
    EXPECT_EQ(door.GetCurrentState(), "Open");
    Run(0.5);
    EXPECT_NEAR(hinge.localEulerAngles().y, 45.f, 1e-2f);  // smooth: half way at half time
    // 0.875 s into the clip, one frame short of its end: the hinge has not arrived and the lamp
    // event has not fired.
    Run(0.375);
    EXPECT_LT(hinge.localEulerAngles().y, 89.f);
    EXPECT_EQ(lamp.GetCurrentState(), "Off");
    // The frame that lands exactly on 1 s has to deliver both the final pose and the event placed
    // there.
    Run(0.125);
    EXPECT_NEAR(hinge.localEulerAngles().y, 90.f, 1e-2f);
    EXPECT_EQ(lamp.GetCurrentState(), "Flicker");  // the event at 1 s
    Run(2.0);
    EXPECT_NEAR(hinge.localEulerAngles().y, 90.f, 1e-2f);  // a clip played once holds its end
    // The panel has no track checked here; its world position shows that the hinge's rotation
    // carries down to its children.
    const glm::vec3 panel = hall->Find("Door/Hinge/Panel")->transform().position();
    EXPECT_NEAR(panel.x, 0.f, 1e-4f);
    EXPECT_NEAR(panel.z, 4.f - 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, LoopingClipsWrapByRestartingOrMirroring) {
    struct Case {
        const char* loop;
        double seconds;
        float x;
    } cases[] = {{"once", 1.25, 1.f},       {"restart", 1.25, 0.25f}, {"restart", 2.5, 0.5f},
                 {"pingpong", 1.25, 0.75f}, {"pingpong", 2.5, 0.5f},  {"pingpong", 3.875, 0.125f}};
    // The clip lasts 1 s and x equals the clip time. Restart at 2.5 s is halfway through the third
    // pass, 0.5. Pingpong at 1.25 s is on the way back, 2 - 1.25 = 0.75, and at 3.875 s is near
    // the end of the second way back, 4 - 3.875 = 0.125.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + " after " + std::to_string(c.seconds) + " s");
        GameObject* rig = Load(Rig(MoveClip(c.loop)));
        ASSERT_NE(rig, nullptr);
        Run(c.seconds);
        EXPECT_NEAR(X(*rig), c.x, 1e-5f);
        // Removes the rig before the next case loads another one of the same name.
        world.DestroyNow(*rig);
    }
}

TEST_F(AnimatorTest, EventsFireOncePerPassInTheOrderTheyArePassed) {
    // Events are written out of order: 2 at 0.75 s, 1 at 0.5 s, 0 at the start.
    const std::string events = R"(, "events": [{"time": 0.75, "call": [)" + Binding(2) +
                               R"(]}, {"time": 0.5, "call": [)" + Binding(1) +
                               R"(]}, {"time": 0, "call": [)" + Binding(0) + "]}]";
    // Restart for 2.875 s covers two full passes and the third up to 0.875 s, past its last event:
    // nine hits. At speed 8 two frames advance the clip by 2 s, so the run ends exactly on the
    // start of a third pass and event 0 fires once more. Pingpong passes event 2 at 0.75 s and
    // 1.25 s, event 1 at 0.5 s and 1.5 s, and event 0 at 0 s and once at the turn at 2 s.
    struct Case {
        const char* loop;
        float speed;
        double seconds;
        std::vector<int> hits;
    } cases[] = {
        {"once", 1.f, 3.0, {0, 1, 2}},
        {"restart", 1.f, 2.875, {0, 1, 2, 0, 1, 2, 0, 1, 2}},
        {"restart", 8.f, 0.25, {0, 1, 2, 0, 1, 2, 0}},  // a whole pass of the clip a frame
        {"pingpong", 1.f, 2.25, {0, 1, 2, 2, 1, 0}},    // the way back passes them again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + " at speed " + std::to_string(c.speed));
        GameObject* rig =
            Load(Rig(MoveClip(c.loop, events) + ", \"speed\": " + std::to_string(c.speed)));
        ASSERT_NE(rig, nullptr);
        Run(c.seconds);
        EXPECT_EQ(rig->GetComponent<AnimEventRecorder>()->hits, c.hits);
        world.DestroyNow(*rig);
    }
}

TEST_F(AnimatorTest, ChangingStatusBlendsFromTheCurrentPose) {
    // Each state holds a single key, so its clip has no motion of its own. What moves the bone
    // between 0 and 8 is the blend alone.
    GameObject* rig = Load(Rig(R"("parameters": {"status": 0}, "states": [
        {"name": "Home", "when": {"status": 0}, "blend": 0.5,
         "clip": {"tracks": [{"path": "Bone", "keys": [{"time": 0, "position": [0, 0, 0]}]}]}},
        {"name": "Away", "when": {"status": 1}, "blend": 0.5,
         "clip": {"tracks": [{"path": "Bone", "keys": [{"time": 0, "position": [8, 0, 0]}]}]}}])"));
    ASSERT_NE(rig, nullptr);
    auto& animator = *rig->GetComponent<Animator>();
    Run(1.0);
    animator.SetInteger("status", 1);
    EXPECT_EQ(animator.GetCurrentState(), "Away");
    Run(0.25);
    EXPECT_NEAR(X(*rig), 4.f, 1e-4f);  // half way through the blend
    // The new blend starts at 4, not at Away's 8, so half of its 0.5 s brings the bone to 2.
    // Blending from the old state's full pose would make the bone jump.
    animator.SetInteger("status", 0);  // back, from where the bone is now
    Run(0.25);
    EXPECT_NEAR(X(*rig), 2.f, 1e-4f);
    Run(0.25);
    EXPECT_NEAR(X(*rig), 0.f, 1e-4f);
    animator.SetInteger("status", 0);  // unchanged: no new blend, no restart
    Run(0.125);
    EXPECT_NEAR(X(*rig), 0.f, 1e-4f);
}

TEST_F(AnimatorTest, PlayEntersAStateUntilAParameterNextChanges) {
    // Wave has no "when", so no parameter value can select it and Play is the way in.
    GameObject* rig = Load(Rig(R"("blend": 0, "states": [
        {"name": "Idle", "when": {"status": 0}},
        {"name": "Walk", "when": {"status": 1}, "clip": {"loop": "restart", "length": 1}},
        {"name": "Wave", "clip": {"length": 1}}])"));
    ASSERT_NE(rig, nullptr);
    auto& animator = *rig->GetComponent<Animator>();
    animator.Play("Wave");
    Run(0.5);
    EXPECT_EQ(animator.GetCurrentState(), "Wave");
    // Four frames of 0.125 s.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.5f);
    animator.Play("Wave");  // from its start again
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.f);
    // An unknown name is ignored and the current state goes on.
    animator.Play("Jump");  // no such state
    EXPECT_EQ(animator.GetCurrentState(), "Wave");
    animator.SetInteger("status", 0);  // the value it had: nothing changes
    EXPECT_EQ(animator.GetCurrentState(), "Wave");
    // A real change makes the animator choose by parameters again, which ends the state entered
    // through Play.
    animator.SetInteger("status", 1);
    EXPECT_EQ(animator.GetCurrentState(), "Walk");
    EXPECT_EQ(animator.GetInteger("status"), 1);
    EXPECT_EQ(animator.GetInteger("never set"), 0);
}

TEST_F(AnimatorTest, AHandlerThatSwitchesTheStateEndsTheOldStatesEvents) {
    // Both events of A lie at 0.5 s and the first one's handler switches to B. The second, Hit(1),
    // must then be dropped, while B's event at its start still fires Hit(2), leaving exactly {2}.
    GameObject* rig = Load(Rig(R"("states": [
        {"name": "A", "when": {"status": 0}, "clip": {"length": 1, "events": [
          {"time": 0.5, "call": [{"target": "Rig", "component": "Animator", "method": "SetInteger",
                                  "args": ["status", 1]}]},
          {"time": 0.5, "call": [)" +
                               Binding(1) + R"(]}]}},
        {"name": "B", "when": {"status": 1}, "clip": {"events": [{"time": 0, "call": [)" +
                               Binding(2) + "]}]}}]"));
    ASSERT_NE(rig, nullptr);
    Run(1.0);
    EXPECT_EQ(rig->GetComponent<Animator>()->GetCurrentState(), "B");
    EXPECT_EQ(rig->GetComponent<AnimEventRecorder>()->hits, std::vector<int>{2});
}

TEST_F(AnimatorTest, TimeScaleSpeedAndActivationGovernTheClipTime) {
    // The expected x is the clip time: 0.5 s times the speed, and times the time scale unless
    // unscaled time is on. So 1.5 gives 0.75, and a scale of 0 freezes the clip except in the
    // unscaled row. A negative speed counts as standing still, not as playing backwards.
    struct Case {
        float timeScale;
        bool unscaled;
        float speed;
        float x;  // after half a second of frames
    } cases[] = {{1.f, false, 1.f, 0.5f},   {0.f, false, 1.f, 0.f},    {0.f, true, 1.f, 0.5f},
                 {0.5f, false, 1.f, 0.25f}, {1.f, false, 1.5f, 0.75f}, {1.f, false, 0.f, 0.f},
                 {1.f, false, -1.f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + ", speed " +
                     std::to_string(c.speed) + (c.unscaled ? ", unscaled" : ""));
        world.time().timeScale = c.timeScale;
        GameObject* rig = Load(Rig(MoveClip("once") + ", \"speed\": " + std::to_string(c.speed) +
                                   ", \"unscaledTime\": " + (c.unscaled ? "true" : "false")));
        ASSERT_NE(rig, nullptr);
        Run(0.5);
        EXPECT_NEAR(X(*rig), c.x, 1e-5f);
        world.DestroyNow(*rig);
    }
    // Sets normal time explicitly, so what follows does not depend on which row comes last.
    world.time().timeScale = 1.f;
    GameObject* rig = Load(Rig(MoveClip("once")));
    ASSERT_NE(rig, nullptr);
    Run(0.25);
    rig->SetActive(false);  // stands still while inactive, and keeps its place
    Run(1.0);
    rig->SetActive(true);
    // 0.25 s before the pause plus 0.25 s after it; the second spent inactive adds nothing.
    Run(0.25);
    EXPECT_NEAR(X(*rig), 0.5f, 1e-5f);
    // The rigs destroyed by the cases above must have left the animation system, so the last one
    // is the only animator counted.
    EXPECT_EQ(AnimationSystem::Of(world).animatorCount(), 1u);
}

TEST_F(AnimatorTest, InstantiatedCopiesAnimateTheirOwnObjects) {
    LoadResult r = SceneLoader().LoadFile(LK_TEST_DIR "/fixtures/scenes/anim_door.json");
    ASSERT_TRUE(r.ok());
    // The hall is not added to the world and stays owned by `r`, so `r` has to outlive this
    // reference.
    const GameObject& door = *r.roots.front()->Find("Door");  // a detached template
    GameObject& first = Instantiate(door);
    GameObject& second = Instantiate(door);
    // Only the first copy gets the new status. If the copies still pointed at the template's
    // hinge, or shared one, the checks below would see the wrong door move.
    first.GetComponent<Animator>()->SetInteger("status", 1);
    Run(1.0);
    EXPECT_NEAR(first.Find("Hinge")->transform().localEulerAngles().y, 90.f, 1e-2f);
    EXPECT_NEAR(second.Find("Hinge")->transform().localEulerAngles().y, 0.f, 1e-3f);
    EXPECT_NEAR(door.Find("Hinge")->transform().localEulerAngles().y, 0.f, 1e-3f);
    EXPECT_EQ(second.GetComponent<Animator>()->GetCurrentState(), "Closed");

    GameObject& copyOfOpen = Instantiate(first);  // starts in the state its original is in
    // Read before any frame runs, so the state must come with the copy and not from a later
    // update.
    EXPECT_EQ(copyOfOpen.GetComponent<Animator>()->GetCurrentState(), "Open");
    EXPECT_EQ(copyOfOpen.GetComponent<Animator>()->GetInteger("status"), 1);
}

TEST(AnimatorData, FaultsAreReportedWithFileObjectAndField) {
    // One key at time 0, so the clip has no length of its own. That is the reason the looping case
    // built with it is refused.
    const std::string bone =
        R"("tracks": [{"path": "Bone", "keys": [{"time": 0, "position": [0, 0, 0]}]}])";
    // Each row holds a single mistake, so exactly one fault is expected and its field and message
    // can be checked without ambiguity.
    struct Case {
        std::string fields;
        const char* field;
        const char* message;
    } cases[] = {
        {R"("states": [{"name": "Open", "clip": {"tracks": [{"path": "Bone/Tip", "keys": [
            {"time": 0, "position": [0, 0, 0]}]}]}}])",
         "Animator.states", "state 'Open': no object at 'Bone/Tip' below 'Rig'"},
        {R"("states": [{"name": "Open", "clip": {"tracks": [{"path": "Bone", "keys": [
            {"time": 1, "position": [0, 0, 0]}, {"time": 0.5, "position": [1, 0, 0]}]}]}}])",
         "Animator.states", "state 'Open': clip: track 0: key 1: keys are not in time order"},
        {R"("states": [{"name": "Open", "clip": {"tracks": [{"path": "Bone", "keys": [
            {"time": 0, "rotate": [0, 0, 0]}]}]}}])",
         "Animator.states", "key 0: unknown key 'rotate'"},
        {R"("states": [{"name": "Open", "clip": {"tracks": [{"path": "Bone", "keys": [
            {"time": 0, "scale": [1, 1, 1], "ease": "bouncy"}]}]}}])",
         "Animator.states", "ease: expected one of \"linear\", \"smooth\", got \"bouncy\""},
        {R"("states": [{"name": "Open", "clip": {"loop": "restart", )" + bone + "}}]",
         "Animator.states", "state 'Open': clip: a looping clip needs a length above 0"},
        {R"("states": [{"name": "Open", "clip": {"length": 0.5, "events": [
            {"time": 1, "call": []}]}}])",
         "Animator.states", "a key or event lies after the clip's length"},
        {R"("states": [{"name": "Open", "clip": {"events": [{"time": 1, "call": [
            {"target": "Rig", "component": "Animator", "method": "Slam"}]}]}}])",
         "Animator.states", "Animator has no method 'Slam'"},
        {R"("states": [{"name": "Open"}, {"name": "Open"}])", "Animator.states",
         "two states are named 'Open'"},
        {R"("states": [{"name": "Open", "when": {"status": "open"}}])", "Animator.states",
         "'status' is a whole number"},
        {R"("state": "Shut", "states": [{"name": "Open"}])", "Animator.state",
         "no state named 'Shut'"},
        {R"("parameters": {"status": 1.5})", "Animator.parameters",
         "parameter 'status' is a whole number"},
    };
    World world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        LoadResult r = SceneLoader().LoadText(Rig(c.fields), "anim_faults.json");
        // A fault in one component leaves the load without any root, so no half-built rig is
        // handed out.
        EXPECT_TRUE(r.roots.empty());
        ASSERT_EQ(r.faults.size(), 1u) << r.faults.front().ToString();
        const LoadFault& f = r.faults.front();
        EXPECT_EQ(f.file, "anim_faults.json");
        EXPECT_EQ(f.object, "Rig");
        EXPECT_EQ(f.field, c.field);
        // The expected text is a fragment, as the full message may also say which state, track or
        // key is at fault.
        EXPECT_NE(f.message.find(c.message), std::string::npos) << f.message;
    }
}

TEST(AnimatorData, SavedFieldsLoadBackToTheSameAnimator) {
    World world;
    LoadResult r = SceneLoader().LoadFile(LK_TEST_DIR "/fixtures/scenes/anim_door.json");
    ASSERT_TRUE(r.ok());
    Component& door = *r.roots.front()->Find("Door")->GetComponent<Animator>();
    const ComponentType& type = *TypeRegistry::Of(door);
    Json saved = Json::object();
    // Goes through the type's registered fields, so a field registered later is covered without
    // touching this test.
    for (const auto& f : type.fields()) saved[f.name] = f.save(door);
    // The type name is added by hand because the loader needs it to know which component to
    // create.
    saved["type"] = "Animator";
    // The door's clip moves Hinge and its event calls the Lamp's animator. Both must exist in this
    // smaller scene, or loading would report them as missing.
    LoadResult again = SceneLoader().LoadText(
        R"({"objects": [{"name": "Hall", "children": [{"name": "Lamp", "components": [{"type": "Animator"}]},
           {"name": "Door", "components": [)" +
            saved.dump() + R"(], "children": [{"name": "Hinge"}]}]}]})",
        "saved.json");
    for (const auto& f : again.faults) ADD_FAILURE() << f.ToString();
    ASSERT_TRUE(again.ok());
    Component& copy = *again.roots.front()->Find("Door")->GetComponent<Animator>();
    // Compares the saved JSON of both animators rather than their members, so a field's type needs
    // no comparison of its own.
    for (const auto& f : type.fields()) EXPECT_EQ(f.save(copy), f.save(door)) << f.name;
}

}  // namespace
