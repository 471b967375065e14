// The player's trigger table: what each tagged volume does, read from the number in its name,
// the start delay, the demon-bird timer and the sequences that take control and give it back.
#include "core/Pref.h"
#include "game/player/PlayerFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/EventUi.h"
#include "player/FlyCam.h"

namespace {

// Enters volumes by calling OnTriggerEnter directly, so a test picks the moment and order of each
// entry and needs no physics contact. Tests that watch the start delay itself use PlayerRoomTest
// instead, as this SetUp has already run past it.
class TriggerTableTest : public PlayerRoomTest {
protected:
    void SetUp() override {
        PlayerRoomTest::SetUp();
        Seconds(1.05f);  // past the start delay
        // A fatal failure in SetUp skips the test body, so no row is judged while entries are
        // still being ignored.
        ASSERT_TRUE(pp->CheckDelay);
    }
    // A trigger volume far from the player, entered by calling the table as a contact would.
    lk::GameObject& MakeVolume(const std::string& name, const std::string& tag,
                               glm::vec3 at = {0, 2, 80}) {
        lk::GameObject& volume = world.CreateObject(name);
        volume.SetTag(tag);
        volume.transform().SetPosition(at);
        volume.AddComponent<lk::BoxCollider>().isTrigger = true;
        return volume;
    }
    void Enter(lk::GameObject& volume) {
        // Needs a volume that has a BoxCollider, as those from MakeVolume do; the pointer is
        // dereferenced unchecked.
        pp->OnTriggerEnter(*volume.GetComponent<lk::BoxCollider>());
    }
    bool Sent(const std::string& name) const {
        for (const auto& e : Events())
            if (e == name) return true;
        return false;
    }
};

TEST_F(TriggerTableTest, SavePointsStoreTheNumberTheirNameEndsInExceptTenAndEleven) {
    const struct {
        const char* name;
        // L03 and L11 change the chapter while Save01, Save02 and Save10 leave it at 4. Numbers 10
        // and 11 use up the volume without touching the save point or its flag.
        int pointSave, checkSave, chapter;  // after entering; the store starts at 5, 0, 4
        bool spent;
        const char* event;
    } rows[] = {
        {"L03", 3, 1, 3, true, nullptr},
        {"Save01", 1, 1, 4, true, "PLAYGAME_1_1"},
        {"Save02", 2, 1, 4, true, "PLAYGAME_1_3"},
        {"Save10", 5, 0, 4, true, nullptr},
        {"L11", 5, 0, 11, true, nullptr},
        {"SaveA", 5, 0, 4, false, nullptr},  // no number: no effect
        {"7", 5, 0, 4, false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The store outlives a row, so each one starts again from 5, 0, 4. These values differ
        // from what the effective rows write, so an unwanted write or a missing one shows up.
        Pref::SetPointSave(5);
        Pref::SetCheckSave(0);
        Pref::SetPointLoadChapter(4);
        // Without this the event count below would include events sent by earlier rows.
        lk::Analytics::ClearSent();
        lk::GameObject& volume = MakeVolume(row.name, "PointSave");
        Enter(volume);
        EXPECT_EQ(Pref::GetPointSave(), row.pointSave);
        EXPECT_EQ(Pref::GetCheckSave(), row.checkSave);
        EXPECT_EQ(Pref::GetPointLoadChapter(), row.chapter);
        // A spent volume is one that has been deactivated.
        EXPECT_EQ(volume.activeSelf(), !row.spent);
        EXPECT_EQ(Events().size(), row.event ? 1u : 0u);
        if (row.event) {
            EXPECT_TRUE(Sent(row.event));
        }
    }
}

TEST_F(TriggerTableTest, StoryPointsFireOnceExceptThePushesWhichFireEveryTime) {
    lk::GameObject& push = MakeVolume("Push7", "SetPlayer");
    lk::GameObject& stop = MakeVolume("Stop8", "SetPlayer");
    // Three visits with the same two volumes show that neither is used up: the push sets the
    // sideways speed to 10 and the stop sets it back to 0 each time.
    for (int visit = 0; visit < 3; ++visit) {
        Enter(push);
        Frames(1);
        EXPECT_FLOAT_EQ(pm->velocity.x, 10.f);
        Enter(stop);
        Frames(1);
        EXPECT_FLOAT_EQ(pm->velocity.x, 0.f);
    }
    EXPECT_TRUE(push.activeSelf() && stop.activeSelf());

    lk::GameObject& analytics = MakeVolume("Point6", "SetPlayer");
    // The contrast to the pushes: this point sends its event and is then switched off.
    Enter(analytics);
    EXPECT_TRUE(Sent("PLAYGAME_1_2"));
    EXPECT_FALSE(analytics.activeSelf());

    lk::GameObject& unknown = MakeVolume("PointZ", "SetPlayer");  // no code: nothing, stays
    lk::GameObject& high = MakeVolume("X42", "SetPlayer");        // a code past the table
    Enter(unknown);
    Enter(high);
    EXPECT_TRUE(unknown.activeSelf() && high.activeSelf());
}

TEST_F(TriggerTableTest, DeadlyZonesEndingInZeroKillAWalkingPlayerOnly) {
    lk::GameObject& deadly = MakeVolume("Pit0", "GameOver");
    lk::GameObject& other = MakeVolume("Pit1", "GameOver");  // a pursuer's volume: not here
    // The refused entries come before the accepted one, because Sent searches the events collected
    // so far and could not tell a later refusal from the earlier success.
    Enter(other);
    EXPECT_FALSE(Sent("LOSEDGAME_2_0"));
    pm->CheckMovePlayer = false;
    Enter(deadly);
    EXPECT_FALSE(Sent("LOSEDGAME_2_0"));
    pm->CheckMovePlayer = true;
    Enter(deadly);
    EXPECT_TRUE(Sent("LOSEDGAME_2_0"));
    // A deadly zone is not used up by killing, unlike the numbered story points.
    EXPECT_TRUE(deadly.activeSelf());
}

TEST_F(TriggerTableTest, DroneBoxesRecordTheNumberAfterTheirFirstP) {
    EventUi& events = world.CreateObject("EventUi").AddComponent<EventUi>();
    Frames(1);
    const struct {
        const char* name;
        int address;
    } rows[] = {{"BoxP07", 7}, {"DroneP12x", 12}, {"BoxPx1", 12}, {"NoLetter", 12}};
    // Order matters, since one EventUi keeps its value across the rows. BoxPx1 has no digit
    // directly after its P and NoLetter has no P, so both must leave the 12 that DroneP12x stored.
    // Leading zeros are dropped (07 gives 7) and reading stops at the first character that is not
    // a digit.
    for (const auto& row : rows) {
        Enter(MakeVolume(row.name, "BoxDrone"));
        EXPECT_EQ(events.AddressPlayer, row.address) << row.name;
    }
}

TEST_F(TriggerTableTest, AFlyingObstacleThrowsTheCameraTowardsItAndTakesControl) {
    const glm::vec3 at = player->transform().position() + glm::vec3(0, 0, 5);
    Enter(MakeVolume("Rock", "Obstacle", at));
    const FlyCam& cam = *pp->cam;
    // The camera has become a moving solid body: no longer kinematic, so physics can carry it, and
    // no longer a trigger, so it collides.
    EXPECT_FALSE(cam.rb->isKinematic);
    EXPECT_FALSE(cam.col->isTrigger);
    EXPECT_TRUE(sc->moveCamPath);
    EXPECT_FALSE(pm->canMove);
    // The velocity is read after a few frames have run. The obstacle stands 5 ahead on z, so a
    // positive z speed means towards it.
    Frames(5);
    EXPECT_GT(cam.rb->velocity().z, 0.f) << "flung towards the obstacle";
}

TEST_F(TriggerTableTest, TheDemonAttacksFifteenSecondsAfterStoryPointThreeUnlessTheLiftWon) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "lift button pressed" : "no lift");
        pp->IsWin = false;
        // The first pass ends with the player frozen by the attack, so the second has to start by
        // giving control back.
        pp->ContinueMovePlayer(true, 0);
        Enter(MakeVolume("Point3", "SetPlayer"));
        EXPECT_TRUE(pp->CheckFinishMap1);
        Seconds(10);
        // The flag is set 10 s into the wait, after the timer has started, so the attack has to
        // heed a change made while it is pending.
        pp->IsWin = win;
        Seconds(4.9f);
        EXPECT_TRUE(pm->canMove);
        // 10 + 4.9 = 14.9 s was just before the attack and this brings the total to 15.05 s, just
        // after it.
        Seconds(0.15f);
        EXPECT_EQ(pm->canMove, win) << "the attack freezes the player";
    }
}

TEST_F(TriggerTableTest, CameraTurnsGiveBackWhatTheyPromiseOnTime) {
    lk::GameObject& target = world.CreateObject("Target");
    target.transform().SetPosition(player->transform().position() + glm::vec3(10, 0, 0));
    // Without a callback the player stays frozen and the look suspended.
    pp->StartRotationCamera(&target.transform(), 0.5f, false);
    // Longer than the 0.5 s wait and the 1 s turn together, so a late handover would have shown by
    // now.
    Seconds(2);
    EXPECT_FALSE(pm->canMove);
    EXPECT_TRUE(sc->moveCamPath);
    EXPECT_NEAR(sc->tempCamTarget.y, 90.f, 0.01f);  // the heading towards +X
    // With it, looking comes back when the 1 s turn ends; walking does not.
    pp->StartRotationCamera(&target.transform(), 0.5f, true);
    // 1.45 s and then 1.55 s bracket 0.5 s of waiting plus 1 s of turning.
    Seconds(1.45f);
    EXPECT_TRUE(sc->moveCamPath);
    Seconds(0.1f);
    EXPECT_FALSE(sc->moveCamPath);
    // Here the callback hands back looking alone, whereas after StartRotationCameraXY with its
    // callback both walking and looking return.
    EXPECT_FALSE(pm->canMove);
}

TEST_F(TriggerTableTest, APlatformRideParentsThePlayerAndFreezesItForFourAndAHalfSeconds) {
    lk::GameObject& platform = world.CreateObject("Platform");
    pp->ProccessSavePoint3(&platform.transform());
    EXPECT_EQ(player->transform().parent(), &platform.transform());
    // Parenting is checked straight after the call, the freeze a little later. The sums 0.05 + 4.4
    // = 4.45 s and then 4.55 s bracket the 4.5 s ride.
    Seconds(0.05f);
    EXPECT_FALSE(pm->CheckMovePlayer);
    Seconds(4.4f);
    EXPECT_FALSE(pm->CheckMovePlayer);
    EXPECT_EQ(player->transform().parent(), &platform.transform());
    Seconds(0.1f);
    EXPECT_TRUE(pm->CheckMovePlayer);
    EXPECT_EQ(player->transform().parent(), nullptr);

    pp->FinishMap(&platform.transform());
    // Finishing the map has no release like the one at the end of the ride: 3 s later walking is
    // still off and the body is disabled.
    Seconds(3);
    EXPECT_FALSE(pm->CheckMovePlayer);
    EXPECT_FALSE(pm->canMove);
    EXPECT_FALSE(body->enabled());
}

// Real contacts: for 1 s after the first frame nothing fires; a volume the player stands in
// when that second ends fires only once it is left and entered again.
TEST_F(PlayerRoomTest, VolumesIgnoredForTheFirstSecondFireAgainOnlyWhenReEntered) {
    lk::GameObject& push = world.CreateObject("Push7");
    push.SetTag("SetPlayer");
    // The volume is placed around the player before any frame has run, so the first contact falls
    // inside the ignored second.
    push.transform().SetPosition(player->transform().position() + glm::vec3(0, 2, 0));
    auto& box = push.AddComponent<lk::BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 4, 4};
    // Half a second beyond the delay, with the player still inside: CheckDelay turning true must
    // not by itself fire the volume.
    Seconds(1.5f);
    EXPECT_TRUE(pp->CheckDelay);
    EXPECT_FLOAT_EQ(pm->velocity.x, 0.f) << "entered during the first second";
    // The box reaches 2 to each side, so a shift of 8 along z clears it. Frames have to run out
    // there, because physics must see the player leave before coming back can count as a new
    // entry.
    Place(Position() + glm::vec3(0, 0, 8));
    Seconds(0.2f);
    Place(Position() - glm::vec3(0, 0, 8));
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(pm->velocity.x, 10.f);
}

}  // namespace
