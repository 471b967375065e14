// Waypoint paths and the path follower, set up as scene data with their events bound to a
// recording component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/nav/PathFollower.h"
#include "platform/scene/Event.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

// Records the follower's events as "0", "1", ... and "end"; can pause the follower from one.
class WaypointLog : public Component {
public:
    std::vector<std::string> calls;
    // The numbers come from the args in the scene data, so the log shows which entry of onWaypoint
    // fired, independently of what the follower reports in currentPoint.
    void Reached(int index) { calls.push_back(std::to_string(index)); }
    void Ended() { calls.push_back("end"); }
    // Runs while the follower is still dispatching the waypoint's event, so the pause lands in the
    // middle of its movement for that frame.
    void PauseHere() { GetComponent<PathFollower>()->Pause(); }
};

}  // namespace
}  // namespace lk

using lk::WaypointLog;
// Bindings find methods by string. The names registered here must match the "method" values in the
// scene data and in the bindings the tests add, or those events have nothing to call.
LK_REGISTER_COMPONENT(WaypointLog) {
    type.Method("Reached", &WaypointLog::Reached);
    type.Method("Ended", &WaypointLog::Ended);
    type.Method("PauseHere", &WaypointLog::PauseHere);
}

namespace lk {
namespace {

// Builds the binding list for one waypoint: Reached(2) gives a one-element JSON array whose args
// are [2]. Scene() joins four of them, so entry i of onWaypoint logs the number i.
std::string Reached(int index) {
    return R"([{"target": "Walker", "component": "WaypointLog", "method": "Reached", "args": [)" +
           std::to_string(index) + "]}]";
}

// A square path of 10 m sides, P0 (0,0,0) → P1 (10,0,0) → P2 (10,0,10) → P3 (0,0,10), and a
// second path, Short, of two waypoints; the walker starts 5 m short of P0.
std::string Scene() {
    // The raw string is closed and reopened around the Reached() calls. The waypoints are the
    // children of the path object, in child order, and onWaypoint holds one binding list for each
    // waypoint number.
    return R"({"objects": [
  {"name": "Square", "components": [{"type": "WaypointPath"}], "children": [
    {"name": "P0"}, {"name": "P1", "position": [10, 0, 0]},
    {"name": "P2", "position": [10, 0, 10]}, {"name": "P3", "position": [0, 0, 10]}]},
  {"name": "Short", "components": [{"type": "WaypointPath"}], "children": [
    {"name": "A", "position": [0, 0, 20]}, {"name": "B", "position": [0, 0, 30]}]},
  {"name": "Walker", "position": [-5, 0, 0], "components": [
    {"type": "WaypointLog"},
    {"type": "PathFollower", "path": "Square", "speed": 10,
     "onWaypoint": [)" +
           Reached(0) + "," + Reached(1) + "," + Reached(2) + "," + Reached(3) + R"(],
     "onPathEnd": [{"target": "Walker", "component": "WaypointLog", "method": "Ended"}]}]}
]})";
}

// Each test gets a new world with the scene freshly loaded. The three pointers refer to objects
// held by that world and must not outlive it.
class PathFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadResult result = SceneLoader().LoadText(Scene(), "paths.json");
        // The streamed message is evaluated only when the assertion fails, so front() is not
        // called on the empty list of a good load.
        ASSERT_TRUE(result.ok()) << result.faults.front().ToString();
        for (auto& root : result.roots) world.AddRoot(std::move(root));
        walker = world.Find("Walker");
        follower = walker->GetComponent<PathFollower>();
        log = walker->GetComponent<WaypointLog>();
    }
    // Advances in steps of 0.02 s, which is 0.2 m at the scene's 10 m/s. The 1e-4 margin absorbs
    // rounding in the summed t: Run(0.5f) takes 25 steps, where a sum just under 0.5 would
    // otherwise add a 26th and put the walker 0.2 m too far.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.Step(0.02f);
    }
    glm::vec3 at() const { return walker->transform().position(); }
    using Calls = std::vector<std::string>;

    World world;
    GameObject* walker = nullptr;
    PathFollower* follower = nullptr;
    WaypointLog* log = nullptr;
};

// The tolerance bounds the distance between the two points, not each coordinate, and defaults to a
// millimetre.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(PathFollowerTest, EventsFireInOrderForwardsAndReversed) {
    struct Case {
        bool reverse;
        Calls calls;
        glm::vec3 end;
    };
    // The path is open here, so a trip is three sides, 30 m. Reversed, it starts at P3 and ends at
    // P0 with the same waypoint numbers in the opposite order.
    const Case cases[] = {{false, {"0", "1", "2", "3", "end"}, glm::vec3(0, 0, 10)},
                          {true, {"3", "2", "1", "0", "end"}, glm::vec3(0, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reverse ? "reversed" : "forwards");
        log->calls.clear();
        follower->reverse = c.reverse;
        follower->StartMove();
        Run(2.9f);  // 30 m at 10 m/s
        // After 29 m the third waypoint of the trip, at 20 m, is behind and the last one is still
        // 1 m away.
        EXPECT_EQ(log->calls.size(), 3u);
        Run(0.2f);
        EXPECT_EQ(log->calls, c.calls);
        ExpectNear(at(), c.end);
        EXPECT_FALSE(follower->isMoving());
        // currentPoint is the number within the path, not along the trip, so a reversed trip
        // finishes on 0.
        EXPECT_EQ(follower->currentPoint, c.reverse ? 0 : 3);
        Run(1.0f);
        EXPECT_EQ(log->calls.size(), c.calls.size());  // a finished trip stays finished
    }
}

TEST_F(PathFollowerTest, LoopTypesGoRoundOrTurnAtTheEnds) {
    struct Case {
        PathLoopType loop;
        Calls calls;
        bool reverseAfter;
    };
    // 8.1 s at 10 m/s is 81 m. Looping passes P0 at 0, 40 and 80 m, with "end" at 30 and 70 m.
    // Ping-pong ends its legs at 30 and 60 m without repeating the waypoint it turns on, then
    // reaches P1 at 70 m and P2 at 80 m. Two turns leave reverse as it began.
    const Case cases[] = {
        {PathLoopType::Loop, {"0", "1", "2", "3", "end", "0", "1", "2", "3", "end", "0"}, false},
        {PathLoopType::PingPong,
         {"0", "1", "2", "3", "end", "2", "1", "0", "end", "1", "2"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        log->calls.clear();
        follower->loopType = c.loop;
        follower->reverse = false;
        follower->StartMove();
        // A lap is 40 m (back from P3 to P0); a ping-pong leg is 30 m.
        Run(8.1f);
        EXPECT_EQ(log->calls, c.calls);
        EXPECT_TRUE(follower->isMoving());
        EXPECT_EQ(follower->reverse, c.reverseAfter);
    }
}

TEST_F(PathFollowerTest, TravelsAtItsSpeedInScaledTime) {
    follower->StartMove();
    Run(0.5f);
    ExpectNear(at(), glm::vec3(5, 0, 0));
    // The new speed applies to the trip in progress. 20 m/s for 0.5 s is 10 m: 5 m to P1 and 5 m
    // beyond. At 0.4 m a step the corner falls halfway through the 13th step, so the remaining 0.2
    // m must be spent on the next side.
    follower->ChangeSpeed(20);
    Run(0.5f);
    ExpectNear(at(), glm::vec3(10, 0, 5));  // round the corner without losing distance
    // The world is still stepped 50 times, but no scaled time passes, so the walker must not move.
    world.time().timeScale = 0;
    Run(1.0f);
    ExpectNear(at(), glm::vec3(10, 0, 5));
}

TEST_F(PathFollowerTest, MoveToPathTravelsToTheStartFirstInsteadOfJumping) {
    follower->moveToPath = true;
    follower->StartMove();
    // One step covers 0.2 m of the 5 m to P0. The waypoint is not reached yet, so nothing may be
    // logged.
    Run(0.02f);
    ExpectNear(at(), glm::vec3(-4.8f, 0, 0));
    EXPECT_TRUE(log->calls.empty());
    Run(0.5f);
    EXPECT_EQ(log->calls, Calls{"0"});

    log->calls.clear();
    walker->transform().SetPosition(glm::vec3(-5, 0, 0));
    follower->moveToPath = false;
    follower->StartMove();
    // Checked before any step: without moveToPath the jump to the start happens inside StartMove
    // itself.
    ExpectNear(at(), glm::vec3(0, 0, 0));
    Run(0.02f);
    EXPECT_EQ(log->calls, Calls{"0"});  // the start waypoint counts as reached
}

TEST_F(PathFollowerTest, StartPointCountsAlongTheTrip) {
    struct Case {
        bool reverse;
        int startPoint;
        glm::vec3 start;
        Calls calls;
    };
    // startPoint counts from the end where the trip begins: reversed, 1 means P2, since 3 - 1 = 2.
    // A value of 9 is limited to the last waypoint of the trip, P0, which leaves only its own
    // event and "end".
    const Case cases[] = {{false, 2, glm::vec3(10, 0, 10), {"2", "3", "end"}},
                          {true, 1, glm::vec3(10, 0, 10), {"2", "1", "0", "end"}},
                          {true, 9, glm::vec3(0, 0, 0), {"0", "end"}}};  // clamped
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startPoint);
        log->calls.clear();
        follower->reverse = c.reverse;
        follower->startPoint = c.startPoint;
        follower->StartMove();
        ExpectNear(at(), c.start);
        // 40 m is more than any of these trips needs; the longest, from P2 back to P0, is 20 m.
        Run(4.0f);
        EXPECT_EQ(log->calls, c.calls);
    }
}

TEST_F(PathFollowerTest, PausesResumesAndStops) {
    follower->StartMove();
    Run(0.5f);
    follower->Pause();
    EXPECT_TRUE(follower->isPaused());
    Run(1.0f);
    ExpectNear(at(), glm::vec3(5, 0, 0));
    follower->Resume();
    // 6 m from (5, 0, 0): 5 m to P1 and 1 m along the next side. The second spent paused adds
    // nothing.
    Run(0.6f);
    ExpectNear(at(), glm::vec3(10, 0, 1));
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(log->calls, (Calls{"0", "1"}));
    follower->Stop();
    EXPECT_FALSE(follower->isMoving());
    Run(1.0f);
    ExpectNear(at(), glm::vec3(10, 0, 1));
    follower->Resume();  // nothing to resume after a stop
    Run(0.5f);
    ExpectNear(at(), glm::vec3(10, 0, 1));
}

TEST_F(PathFollowerTest, AHandlerThatPausesHaltsAtItsWaypointWhateverTheSpeed) {
    // Appended after the binding from the scene data, so "1" is logged before the pause takes
    // effect.
    follower->onWaypoint[1].bindings.push_back({walker->handle(), "WaypointLog", "PauseHere", {}});
    follower->speed = 1000;  // 20 m in one frame: past P1 and P2 if nothing stopped it
    follower->StartMove();
    Run(0.02f);
    // The follower has to notice the pause between waypoints within one frame and drop the 10 m it
    // has left.
    ExpectNear(at(), glm::vec3(10, 0, 0));
    EXPECT_EQ(log->calls, (Calls{"0", "1"}));
    EXPECT_TRUE(follower->isPaused());
}

TEST_F(PathFollowerTest, ATripPausedByAHandlerResumesTowardsTheNextWaypoint) {
    follower->onWaypoint[1].bindings.push_back({walker->handle(), "WaypointLog", "PauseHere", {}});
    follower->StartMove();
    // Unpaused, 16 m would end at (10, 0, 6); the handler holds the walker on P1 from 1.0 s on.
    Run(1.6f);
    ExpectNear(at(), glm::vec3(10, 0, 0));
    follower->Resume();
    Run(0.5f);
    ExpectNear(at(), glm::vec3(10, 0, 5));
    EXPECT_EQ(log->calls, (Calls{"0", "1"})) << "waypoint 1 is not reached twice";
    Run(1.0f);
    EXPECT_EQ(log->calls, (Calls{"0", "1", "2"}));
}

TEST_F(PathFollowerTest, TurnsTowardTheWaypointAhead) {
    follower->StartMove();
    Run(0.5f);  // heading +X
    ExpectNear(walker->transform().forward(), glm::vec3(1, 0, 0));
    Run(1.0f);  // round P1, heading +Z
    ExpectNear(walker->transform().forward(), glm::vec3(0, 0, 1));

    follower->orientToPath = false;
    Run(1.0f);  // heading -X past P2, still facing +Z
    ExpectNear(walker->transform().forward(), glm::vec3(0, 0, 1));
}

TEST_F(PathFollowerTest, SetPathEndsTheTripAndStartMoveFollowsTheNewPath) {
    follower->StartMove();
    Run(0.5f);
    std::string error;
    // Goes through reflection with a string argument, as an event binding does, so the name
    // "Short" has to be resolved to that object's WaypointPath.
    ASSERT_TRUE(CallMethod(*follower, "SetPath", {"Short"}, error)) << error;
    EXPECT_FALSE(follower->isMoving());
    Run(0.5f);
    ExpectNear(at(), glm::vec3(5, 0, 0));
    follower->StartMove();
    ExpectNear(at(), glm::vec3(0, 0, 20));
    Run(1.1f);
    ExpectNear(at(), glm::vec3(0, 0, 30));
    // The first "0" is from Square. The rest are from Short, which has two waypoints and so uses
    // only the first two of the four onWaypoint entries.
    EXPECT_EQ(log->calls, (Calls{"0", "0", "1", "end"}));  // the same events, by number
}

TEST_F(PathFollowerTest, ResetToStartEndsTheTripOnTheStartWaypoint) {
    follower->reverse = true;
    follower->StartMove();
    Run(0.5f);
    follower->ResetToStart();
    EXPECT_FALSE(follower->isMoving());
    // Reversed, the start is P3; the walker had covered 5 m of the side towards P2.
    ExpectNear(at(), glm::vec3(0, 0, 10));
    EXPECT_EQ(follower->currentPoint, 3);
}

TEST_F(PathFollowerTest, WithoutWaypointsStartMoveWarnsAndDoesNothing) {
    std::vector<std::string> warnings;
    Log::Capture capture([&](LogLevel level, std::string_view line) {
        // The line arrives as a view, so it is copied into a string that outlives the callback.
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    follower->SetPath(nullptr);
    follower->StartMove();
    EXPECT_FALSE(follower->isMoving());
    GameObject& empty = world.CreateObject("Empty");
    // Waypoints are child objects, so a path on an object without children is set but empty. It
    // has to be refused just like a null path.
    follower->SetPath(&empty.AddComponent<WaypointPath>());
    follower->StartMove();
    EXPECT_FALSE(follower->isMoving());
    // One warning for each refused StartMove, and none from the SetPath calls.
    EXPECT_EQ(warnings.size(), 2u);
    Run(0.5f);
    ExpectNear(at(), glm::vec3(-5, 0, 0));
}

}  // namespace
}  // namespace lk
