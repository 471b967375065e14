// The map-1 pursuers in their fixture room: what the sensors let through, the stop volumes, the
// end stop with its wait and timeout, and the looks and jumps kept from the pursuer marked
// IsVelmo. The walk itself is played in tests/scenarios/creatures.
#include <cmath>
#include <string>
#include "TestPaths.h"

#include "core/GameController.h"
#include "creatures/ProccessEffectBot.h"
#include "creatures/ProccessInteracBot.h"
#include "creatures/ProccessSheriff.h"
#include "game/GameTestSupport.h"
#include "interface/UiManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"
#include "player/ProccessPlayer.h"

namespace {

constexpr const char* kScene = LK_TEST_DIR "/fixtures/scenes/sheriff_room.json";

// Loads the room anew for each test and finds its objects by name. The tests call trigger handlers
// and setters directly and then step time, so no body has to walk into a volume and the outcome
// does not hang on the route.
class SheriffTest : public GameTest {
protected:
    static void SetUpTestSuite() {  // the room's sound manager names its clips
        lk::AudioClips::LoadDirectory(lk::Resources::Root() / "sounds");
    }
    void SetUp() override {
        // The time scale is static and outlives a test, so it goes back to 1 before timed steps
        // are taken. The systems join the world before the scene is loaded into it, and the
        // closing frame lets the loaded components run once before a test touches them.
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        lk::AddEngineSystems(world);
        // A fatal assertion here makes GoogleTest skip the test body, so the lookups below are not
        // reached without a room.
        ASSERT_TRUE(LoadScene(kScene));
        Frames(1);
    }
    // The name must belong to an object of the room that carries the component, since both results
    // are dereferenced directly. The same holds for the other lookups.
    ProccessSheriff& Sheriff(const std::string& name) {
        return *world.Find(name)->GetComponent<ProccessSheriff>();
    }
    ProccessInteracBot& Sensor(const std::string& path) {
        return *world.Find(path)->GetComponent<ProccessInteracBot>();
    }
    lk::Collider& PlayerBody() { return *world.Find("Player")->GetComponent<lk::Collider>(); }
    lk::Collider& Volume(const std::string& path) {
        return *world.Find(path)->GetComponent<lk::Collider>();
    }
    lk::Ref<lk::WaypointPath> Path(int k) {
        return world.Find("Map1/Paths/Path" + std::to_string(k))->GetComponent<lk::WaypointPath>();
    }
    static int Status(ProccessSheriff& sheriff) { return sheriff.anim->GetInteger("status"); }
    static float Yaw(const lk::Transform& t) {  // heading of the forward axis, degrees in [0, 360)
        // Taking atan2(x, z) puts 0 at +z and 90 at +x. Its negative half is shifted by a full
        // turn: facing -x gives -90, returned as 270.
        const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
        const float yaw = glm::degrees(std::atan2(f.x, f.z));
        return yaw < 0 ? yaw + 360.f : yaw;
    }
    ProccessPlayer& Player() { return *world.Find("Player")->GetComponent<ProccessPlayer>(); }
};

// A sensor that reacts drops checkProccess for its pause, as the next test shows. Here it stays
// true, so the ignored entry costs the sensor nothing and it can still react to the next event.
TEST_F(SheriffTest, AnEntrySensorMetWhileTheWayIsClearChangesNothing) {
    ProccessSheriff& patrol = Sheriff("Patrol");
    patrol.StartMove();
    ProccessInteracBot& follow = Sensor("Patrol/Follow");
    follow.OnTriggerEnter(PlayerBody());
    EXPECT_TRUE(patrol.checkMove);
    EXPECT_TRUE(follow.checkProccess);
    EXPECT_FALSE(patrol.sm->isPaused());
}

TEST_F(SheriffTest, TwoSensorEventsWithinASecondTurnOnceAndTheTurnEndsOnTheLatest) {
    ProccessSheriff& patrol = Sheriff("Patrol");
    patrol.StartMove();
    Seconds(1);
    ProccessInteracBot& watch = Sensor("Patrol/Watch");
    watch.OnTriggerExit(PlayerBody());  // the player falls behind: stop and turn to watch
    EXPECT_FALSE(patrol.checkMove);
    EXPECT_TRUE(patrol.sm->isPaused());
    // False means that this sensor has reacted and is in its pause. The flag belongs to the
    // sensor, so the entry sensor can still answer 0.3 s later.
    EXPECT_FALSE(watch.checkProccess);
    Seconds(0.3f);
    ProccessInteracBot& follow = Sensor("Patrol/Follow");
    follow.OnTriggerEnter(PlayerBody());  // and comes back at once
    EXPECT_TRUE(patrol.checkMove);
    EXPECT_FALSE(follow.checkProccess) << "the entry sensor has its own pause";
    // The first turn completes with the way clear: it turns back and walks on, not watching.
    Seconds(2.2f);
    // This is 2.5 s after the exit and 2.2 s after the entry. By then the turn and the turn back
    // are over and both sensors have finished their pauses.
    EXPECT_FALSE(patrol.CheckLook);
    EXPECT_FALSE(patrol.sm->isPaused());
    EXPECT_EQ(Status(patrol), 1);
    EXPECT_TRUE(watch.checkProccess);
    EXPECT_TRUE(follow.checkProccess);
}

TEST_F(SheriffTest, AWatchingPursuerFacesThePlayerAndASensorSwitchedOffIsNotLeftDeaf) {
    ProccessSheriff& patrol = Sheriff("Patrol");
    patrol.StartMove();
    Seconds(1);
    ProccessInteracBot& watch = Sensor("Patrol/Watch");
    watch.OnTriggerExit(PlayerBody());
    watch.gameObject().SetActive(false);  // switched off during its pause (a stop volume)
    // Long enough for the turn to end with the player still behind, so the pursuer stands with
    // status 0 and keeps watching.
    Seconds(1.5f);
    EXPECT_TRUE(patrol.CheckLook);
    EXPECT_EQ(Status(patrol), 0);
    const glm::vec3 p = patrol.transform().position();
    const glm::vec3 t = world.Find("Player")->transform().position();
    // Facing the player: the heading of the offset towards it.
    const float expected = glm::degrees(std::atan2(t.x - p.x, t.z - p.z));
    // The yaw lies in [0, 360) but atan2 gives (-180, 180], so equal headings can differ by a full
    // turn. Adding 720 keeps the fmod argument positive: yaw 350 against -10 gives 1080, which
    // wraps to 0.
    EXPECT_NEAR(std::fmod(Yaw(patrol.transform()) - expected + 720.f, 360.f), 0.f, 0.5f);
    // Switching the sensor back on must restore its flag, because the pause it was switched off in
    // did not get to end normally.
    watch.gameObject().SetActive(true);
    EXPECT_TRUE(watch.checkProccess);
}

struct StopCase {
    std::string volume;  // under Map1
    int path;            // the path the pursuer runs
    bool stops;
    bool volumeLeft;  // the volume is still active afterwards
};

class StopVolumes : public SheriffTest, public testing::WithParamInterface<StopCase> {};

// The handler is called once and the result read without another frame. A stop shows as a paused
// path and status 0; a runner that is let through keeps status 3.
TEST_P(StopVolumes, StopOnlyWhereTheirDigitAndThePathSay) {
    const StopCase& c = GetParam();
    ProccessSheriff& runner = Sheriff("Runner");
    runner.ChangePath(Path(c.path), 3, 10, 0);
    Frames(2);
    runner.OnTriggerEnter(Volume("Map1/" + c.volume));
    EXPECT_EQ(runner.sm->isPaused(), c.stops);
    EXPECT_EQ(Status(runner), c.stops ? 0 : 3);
    EXPECT_EQ(world.Find("Map1/" + c.volume)->activeSelf(), c.volumeLeft);
}

// A volume that stops the runner is switched off, and one that does not stays active. SetBot1
// stops on both paths, while SetBot0 stops on path 4 and is ignored on path 2. SetBot7 has another
// digit and SetBotEnd has none, and neither stops it.
INSTANTIATE_TEST_SUITE_P(
    Creatures, StopVolumes,
    testing::Values(StopCase{"SetBot1", 4, true, false}, StopCase{"SetBot1", 2, true, false},
                    StopCase{"SetBot0", 4, true, false}, StopCase{"SetBot0", 2, false, true},
                    StopCase{"SetBot7", 4, false, true}, StopCase{"SetBotEnd", 4, false, true}));

TEST_F(SheriffTest, AtTheEndStopAPlayerAlreadyNearRunsItOnAfterASecond) {
    ProccessSheriff& runner = Sheriff("Runner");
    runner.ChangePath(Path(4), 3, 10, 0);
    runner.SetColliPlayer(true);  // the player is inside its near volume already
    // IsMove does not tell whether a path is being run: ChangePath with arguments leaves it false.
    // It turns true when the runner goes on from the end stop.
    EXPECT_FALSE(runner.IsMove) << "before the end stop nearness does nothing";
    runner.OnTriggerEnter(Volume("Map1/SetBot0"));
    EXPECT_TRUE(runner.sm->isPaused());
    // The two steps bracket the one-second wait: still standing at 0.9 s, running again at 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(runner.sm->isPaused());
    Seconds(0.2f);
    EXPECT_FALSE(runner.sm->isPaused());
    EXPECT_TRUE(runner.IsMove);
    EXPECT_EQ(Status(runner), 3);
}

TEST_F(SheriffTest, AtTheEndStopAPlayerArrivingLaterRunsItOnAtOnce) {
    ProccessSheriff& runner = Sheriff("Runner");
    runner.ChangePath(Path(4), 3, 10, 0);
    runner.OnTriggerEnter(Volume("Map1/SetBot0"));
    // Three seconds is well past the one-second wait of the test above, so the pause shows that
    // time alone does not release the runner. The setter then does so within the call, with no
    // frame in between.
    Seconds(3);
    EXPECT_TRUE(runner.sm->isPaused());
    runner.SetColliPlayer(true);
    EXPECT_FALSE(runner.sm->isPaused());
    EXPECT_EQ(Status(runner), 3);
}

struct TimeoutCase {
    bool passedStoryPoint3;
    bool attacked;
};

class EndStopTimeout : public SheriffTest, public testing::WithParamInterface<TimeoutCase> {};

TEST_P(EndStopTimeout, TheDemonBirdKillsAPlayerWhoHasNotPassedStoryPoint3In10Seconds) {
    const TimeoutCase& c = GetParam();
    ProccessSheriff& runner = Sheriff("Runner");
    runner.ChangePath(Path(4), 3, 10, 0);
    runner.OnTriggerEnter(Volume("Map1/SetBot0"));
    // Set after the stop has begun, so the outcome depends on the flag being read later than the
    // trigger call.
    Player().CheckFinishMap1 = c.passedStoryPoint3;
    Seconds(9.9f);
    EXPECT_FALSE(world.Find("HUD/ChimQuy")->activeSelf());
    // From 9.9 s to 11.2 s. The timeout falls at 10 s and the turn ends at 11 s, which leaves 0.2
    // s to spare before the bird is looked for.
    Seconds(1.3f);  // the timeout, then the view's 1 s turn towards the bird
    EXPECT_EQ(world.Find("HUD/ChimQuy")->activeSelf(), c.attacked);
    EXPECT_TRUE(runner.sm->isPaused()) << "the pursuer still waits for the player";
}

INSTANTIATE_TEST_SUITE_P(Creatures, EndStopTimeout,
                         testing::Values(TimeoutCase{false, true}, TimeoutCase{true, false}));

TEST_F(SheriffTest, ThePursuerMarkedIsVelmoNeverLooksAtTheDemonBirdNorJumps) {
    const glm::vec3 landing = world.Find("Map1/Meet")->transform().position();
    // Both passes use the same runner. The first leaves it on the landing point, so the second can
    // expect a distance from there because changing the path carries it away again.
    for (bool velmo : {false, true}) {
        ProccessSheriff& runner = Sheriff("Runner");
        runner.IsVelmo = velmo;
        // ChangePath without arguments does nothing when there is no manager and restarts the path
        // when the runner is on the manager's own. Path 0 is neither of the paths run here, so the
        // call at the end of path 5 can lead to the jump.
        runner.pathManager = Path(0);
        runner.TargetFly = world.Find("Map1/Meet")->transform();
        // Waypoint 0 of path 2: the demon-bird look, a turn that pauses it.
        runner.ChangePath(Path(2), 3, 10, 0);
        Frames(1);
        // Called by hand in place of the runner's arrival at the waypoint.
        runner.SetPoint();
        EXPECT_EQ(runner.sm->isPaused(), !velmo) << velmo;
        // The end of path 5: the jump.
        runner.ChangePath(Path(5), 3, 10, 0);
        Seconds(1.1f);
        runner.ChangePath();
        // The jump shows status 4 at once and 5 after 0.3 s, when the runner is at TargetFly. The
        // marked pursuer keeps status 3 throughout and stays away from that point.
        EXPECT_EQ(Status(runner), velmo ? 3 : 4) << velmo;
        Seconds(0.3f);
        EXPECT_EQ(Status(runner), velmo ? 3 : 5) << velmo;
        EXPECT_EQ(glm::distance(runner.transform().position(), landing) < 0.01f, !velmo) << velmo;
    }
}

TEST_F(SheriffTest, ChangePathWithoutAPathManagerDoesNothing) {
    ProccessSheriff& runner = Sheriff("Runner");
    runner.ChangePath(Path(3), 3, 10, 0);
    runner.ChangePath();
    EXPECT_FALSE(runner.IsMove);
    EXPECT_EQ(runner.sm->path, Path(3));
    runner.pathManager = Path(3);
    runner.ChangePath();  // on its manager's path: on to path 3 from its start
    EXPECT_TRUE(runner.IsMove);
    // No frame has passed since the call, so the position can be compared exactly with the first
    // point of path 3.
    EXPECT_EQ(runner.transform().position(), glm::vec3(-30, 0, 20));
}

TEST_F(SheriffTest, ClosingTheSteeringWheelViewSendsBothPursuersOn) {
    ProccessSheriff& runner = Sheriff("Runner");
    ProccessSheriff& patrol = Sheriff("Patrol");
    runner.ChangePath(Path(4), 3, 10, 0);
    patrol.StartMove();
    runner.OnTriggerEnter(Volume("Map1/SetBot1"));  // a stop: standing, sensors off
    // The patrol is paused directly and the runner by a volume, so the release is checked from two
    // different kinds of standstill.
    patrol.sm->Pause();
    GameController::ins->RoVoLang(false);
    for (ProccessSheriff* sheriff : {&runner, &patrol}) {
        EXPECT_FALSE(sheriff->sm->isPaused()) << sheriff->gameObject().name();
        // Both go on with status 1, even the runner that was started with 3.
        EXPECT_EQ(Status(*sheriff), 1);
        EXPECT_TRUE(sheriff->ProccessInteracBotl[0]->gameObject().activeSelf());
        EXPECT_TRUE(sheriff->ProccessInteracBotl[1]->gameObject().activeSelf());
    }
}

TEST_F(SheriffTest, FootstepsActivateEachFootsInstancesInTurn) {
    ProccessEffectBot& feet = *world.Find("Patrol")->GetComponent<ProccessEffectBot>();
    feet.SetChanTraiEffect();
    feet.SetChanTraiEffect();
    EXPECT_TRUE(feet.ChanTrai[0]->activeSelf());
    EXPECT_TRUE(feet.ChanTrai[1]->activeSelf());
    EXPECT_FALSE(feet.ChanPhai[0]->activeSelf());
    // Two calls took the index from 0 to 1 and back to 0, so the next step uses the first instance
    // again. The other foot has its own list and index, which these calls leave alone.
    EXPECT_EQ(feet.idChanTrai, 0);
    Seconds(0.5f);  // the instances end themselves
    EXPECT_FALSE(feet.ChanTrai[0]->activeSelf());
    feet.SetChanPhaiEffect();
    EXPECT_TRUE(feet.ChanPhai[0]->activeSelf());
    EXPECT_EQ(feet.idChanPhai, 1);
}

}  // namespace
