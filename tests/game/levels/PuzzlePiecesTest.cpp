// The puzzle pieces: the stair struck through the timing bar, the two-wheel doors, the wire tip,
// and the self-resetting cable lever.
#include <string>
#include <vector>
#include "TestPaths.h"

#include "core/DataController.h"
#include "core/GameController.h"
#include "game/GameTestSupport.h"
#include "interface/UiManager.h"
#include "interface/WheelLucky.h"
#include "levels/DoorControls.h"
#include "levels/PuzzlePieces.h"
#include "levels/Stair.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"

namespace {

constexpr const char* kScene = LK_TEST_DIR "/fixtures/scenes/puzzles.json";

class PuzzlePiecesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        ASSERT_TRUE(LoadScene(kScene));
        Frames(1);
        game = GameController::ins.get();
        data = DataController::ins.get();
        ui = UiManager::ins.get();
        stair = world.Find("Stair")->GetComponent<SetThang>();
        // All four are checked here once; a failure skips the test body, so the tests use these
        // pointers freely.
        ASSERT_TRUE(game && data && ui && stair);
    }
    WheelLucky& Bar() { return *world.Find("HUD/UiWheelLucky")->GetComponent<WheelLucky>(); }
    // Looks at the whole chain of parents, so an active object under a hidden one counts as not
    // shown.
    bool Active(const std::string& path) { return world.Find(path)->activeInHierarchy(); }
    // Opens repair mode as the stair's handler does: the stair view, then the timing bar.
    void StartRepair(int step, int pieces) {
        // The step and the piece count are set before the view opens, because they decide which
        // pieces it shows.
        stair->IdThang = step;
        data->SetBua = true;
        data->ManhCauThang = pieces;
        game->SetDapThang(true);
        ui->SetLucKyWheel(true);
        Frames(1);
    }
    // Stops the bar with the hand where zone `zone` always is.
    void StopIn(int zone) {
        // Entry 0 is a filler, as zones count from 1. The bar is 1088 wide with 0 at its middle,
        // so -544 and 544 are its ends. Zone widths vary, but the middle zone is centred and takes
        // 2 to 8 of 10 parts, leaving at least 1 for each side: the ends and the middle therefore
        // fall in the same zones on each attempt.
        const float x[] = {0, -544, 0, 544};
        Bar().hand->anchoredPosition.x = x[zone];
        // No frame runs after the hand is placed, so it is still there when the bar stops.
        Bar().SetPause();
    }
    GameController* game = nullptr;
    DataController* data = nullptr;
    UiManager* ui = nullptr;
    SetThang* stair = nullptr;
};

struct StrikeCase {
    std::string name;
    // Zone 1 is a miss, 2 a good strike and 3 a strike that breaks the piece.
    int step, pieces, zone;
    int stepAfter, piecesAfter;
    bool stillRepairing;  // a new attempt of the bar, the hammer still shown
};

class Strikes : public PuzzlePiecesTest, public testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, EachZoneStrikesAsItShould) {
    const StrikeCase& c = GetParam();
    StartRepair(c.step, c.pieces);
    ASSERT_TRUE(Active("Stair/Hammer"));
    StopIn(c.zone);
    // Long enough for the strike to play out and, where the repair goes on, for the bar to be
    // ready again.
    Seconds(2.5f);
    EXPECT_EQ(stair->IdThang, c.stepAfter);
    EXPECT_EQ(data->ManhCauThang, c.piecesAfter);
    EXPECT_EQ(Active("Stair/Hammer"), c.stillRepairing);
    EXPECT_EQ(Active("HUD/UiWheelLucky"), c.stillRepairing);
    EXPECT_EQ(Bar().CheckDap, c.stillRepairing) << "a new attempt takes a stop again";
    if (c.stillRepairing) {
        EXPECT_EQ(stair->Bua->GetInteger("status"), 0) << "the hammer at rest";
    }
}

// A miss changes nothing. A good strike uses a piece and moves on a step, and the repair goes on
// while pieces and steps remain. A breaking strike also uses a piece and always ends the repair;
// it leaves step 1 where it is but turns step 2 into 3. Step 3 means that all three steps, 0 to 2,
// are done.
INSTANTIATE_TEST_SUITE_P(
    Stair, Strikes,
    testing::Values(StrikeCase{"MissCostsNothing", 0, 2, 1, 0, 2, true},
                    StrikeCase{"GoodStrikeWithPiecesLeft", 0, 2, 2, 1, 1, true},
                    StrikeCase{"GoodStrikeWithTheLastPiece", 0, 1, 2, 1, 0, false},
                    StrikeCase{"BreakingStrike", 1, 2, 3, 1, 1, false},
                    StrikeCase{"BreakingStrikeOnTheFinalStep", 2, 2, 3, 2, 1, false},
                    StrikeCase{"GoodStrikeOnTheFinalStep", 2, 1, 2, 3, 0, false}),
    [](const testing::TestParamInfo<StrikeCase>& info) { return info.param.name; });

TEST_F(PuzzlePiecesTest, TheFinalGoodStrikeRepairsTheStair) {
    StartRepair(2, 3);
    EXPECT_TRUE(Active("Stair/Piece2"));
    StopIn(2);
    Seconds(2);
    EXPECT_FALSE(Active("Stair/Blocker"));
    EXPECT_EQ(world.Find("Stair")->tag(), "none");
    EXPECT_EQ(data->ManhCauThang, 2) << "one piece for the one step left";
}

// Pieces are shown from the current step on, as many as are held. From step 1 one piece shows
// Piece1 alone, while five would reach past the end and so show Piece1 and Piece2.
TEST_F(PuzzlePiecesTest, RepairModeShowsOnlyThePiecesHeldUpToTheLastStep) {
    StartRepair(1, 1);
    EXPECT_FALSE(Active("Stair/Piece0"));
    EXPECT_TRUE(Active("Stair/Piece1"));
    EXPECT_FALSE(Active("Stair/Piece2"));
    // Repair mode is left before it is opened again, so the second view is built from the new
    // count.
    stair->Exit(false);
    StartRepair(1, 5);
    EXPECT_TRUE(Active("Stair/Piece1"));
    EXPECT_TRUE(Active("Stair/Piece2"));
}

TEST_F(PuzzlePiecesTest, ABreakingStrikeLeavesABrokenPieceOnTheStep) {
    StartRepair(1, 2);
    StopIn(3);
    // The broken piece must be there a frame after the stop, without waiting for the rest of the
    // strike.
    Frames(1);
    const auto& children = world.Find("Stair")->children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const auto& c) { return c->name() == "Broken"; }),
              2);
    EXPECT_FALSE(Active("Stair/Piece1"));
}

TEST_F(PuzzlePiecesTest, TheBarTakesOneStopPerAttemptAndSizesItsZones) {
    StartRepair(0, 2);
    WheelLucky& bar = Bar();
    EXPECT_FLOAT_EQ(bar.width, 1088);
    // Ranger holds the upper bounds of the zones in tenths of the bar, so a zone's width is the
    // difference of two bounds. With a middle of 4 the sides are 3 each and the bounds 3, 7 and
    // 10.
    const float w1 = bar.Ranger[0];
    const float w2 = bar.Ranger[1] - w1;
    EXPECT_GE(w2, 2);
    EXPECT_LE(w2, 8);
    EXPECT_FLOAT_EQ(2 * w1 + w2, 10);
    // One tenth of the bar is 1088 / 10 = 108.8 units. A middle zone of 4 is then drawn 435.2
    // wide, and the third zone is placed at 7 * 108.8 = 761.6.
    EXPECT_FLOAT_EQ(bar.VangDoXanh[1]->sizeDelta.x, w2 * 108.8f);
    EXPECT_FLOAT_EQ(bar.VangDoXanh[2]->anchoredPosition.x, (w1 + w2) * 108.8f);
    StopIn(1);
    StopIn(2);  // a second tap while the first strike runs
    Seconds(0.5f);
    // Had the second stop counted, its good strike would have moved the step on to 1.
    EXPECT_EQ(stair->IdThang, 0) << "the miss alone struck";

    bar.Ranger = {1, 9, 10};  // a middle zone of 8 tenths
    EXPECT_EQ(bar.SetColor(0), 1);
    // A bound belongs to the zone below it: exactly 1 is still zone 1, and 1.01 is already zone 2.
    EXPECT_EQ(bar.SetColor(1), 1);
    EXPECT_EQ(bar.SetColor(1.01f), 2);
    EXPECT_EQ(bar.SetColor(10), 3);
}

// ---- the wheels --------------------------------------------------------------------------------

class WheelsTest : public PuzzlePiecesTest {
protected:
    RotationVoLang& View() { return *world.Find("Wheels")->GetComponent<RotationVoLang>(); }
    lk::ui::Joystick& Stick(int n) {
        return *world.Find("Wheels/Stick" + std::to_string(n))->GetComponent<lk::ui::Joystick>();
    }
    float DoorZ(int n) {
        return world.Find("Wheels/Door" + std::to_string(n))->transform().localPosition().z;
    }
};

// A held stick turns its wheel one degree per frame, and a door moves 0.08 for a full turn. The
// mark of 0.075 needs 0.075 / 0.08 * 360 = 337.5 degrees, so 300 frames fall short and frame 338
// is the first to reach it.
TEST_F(WheelsTest, BothWheelsTurnedTheirWayAndHeldOpenTheDoors) {
    Stick(1).SetInput({-1, 0});
    Stick(2).SetInput({1, 0});
    Frames(300);
    EXPECT_FALSE(View().IsWin);
    EXPECT_NEAR(DoorZ(1), -300.f / 360 * 0.08f, 1e-4);
    Frames(38);  // 338 degrees each
    EXPECT_TRUE(View().IsWin);
    EXPECT_LE(View().ZDoor1, -0.075f);
    EXPECT_GE(View().ZDoor2, 0.075f);
    // The sticks are still held, so without the stop at the win ten more frames would turn the
    // wheel ten degrees further.
    const float fill = View().fill1;
    Frames(10);
    EXPECT_EQ(View().fill1, fill) << "a solved puzzle stops updating";
}

TEST_F(WheelsTest, TheWrongWayTurnsTheWheelsButNotTheDoors) {
    Stick(1).SetInput({1, 0});
    Stick(2).SetInput({-1, 0});
    Frames(400);
    EXPECT_EQ(DoorZ(1), 0);
    EXPECT_EQ(DoorZ(2), 0);
    EXPECT_FALSE(View().IsWin);
    // The wheel has turned 400 degrees the wrong way, so fill1 is positive and goes past a full
    // turn without a limit at 360.
    EXPECT_NEAR(View().fill1, 400, 1e-3);
}

TEST_F(WheelsTest, AReleasedWheelSpringsBackAndItsDoorFollowsOnlyInsideOneTurn) {
    RotationVoLang& view = View();
    view.fill1 = -400;
    view.CheckMove1 = true;
    // The view's value says open while the door object still stands at 0, which makes it visible
    // whether the object is written to. The other door stays at 0, so the puzzle is not solved and
    // keeps updating.
    view.ZDoor1 = -0.08f;
    Frames(30);  // back to -370: past one turn the door stays open
    EXPECT_EQ(DoorZ(1), 0) << "not moved yet";
    EXPECT_NEAR(view.fill1, -370, 1e-3);
    // Below 360 degrees the door follows the wheel again: at -320 it stands at -320 / 360 * 0.08,
    // about -0.071.
    Frames(50);  // -320
    EXPECT_NEAR(DoorZ(1), -320.f / 360 * 0.08f, 1e-4);
    Frames(320);
    EXPECT_EQ(view.fill1, 0);
    EXPECT_FALSE(view.CheckMove1);
}

TEST_F(WheelsTest, TheDoorsMustReachTheirMarkTogether) {
    RotationVoLang& view = View();
    // One door a hair short of the mark is enough to hold back the win, and exactly 0.075 counts
    // as reached.
    view.ZDoor1 = -0.0749f;
    view.ZDoor2 = 0.075f;
    Frames(1);
    EXPECT_FALSE(view.IsWin);
    view.ZDoor1 = -0.075f;
    Frames(1);
    EXPECT_TRUE(view.IsWin);
}

// ---- wires and the lever -----------------------------------------------------------------------

TEST_F(PuzzlePiecesTest, AWireConnectsOnlyToItsOwnSocketAndCountsEveryAttempt) {
    auto& socket3 = world.Find("Socket3")->AddComponent<lk::BoxCollider>();
    auto& socket2 = world.Find("Socket2")->AddComponent<lk::BoxCollider>();
    DayDienProccess& tip = *world.Find("Wire2/Tip")->GetComponent<DayDienProccess>();
    // The wrong socket comes first: the attempt is counted, but the wire keeps its "item" tag and
    // can be tried again.
    tip.OnTriggerEnter(socket3);
    EXPECT_EQ(game->Count, 1);
    EXPECT_EQ(world.Find("Wire2")->tag(), "item");
    tip.OnTriggerEnter(socket2);
    EXPECT_EQ(game->Count, 2);
    EXPECT_EQ(world.Find("Wire2")->tag(), "none") << "a connected wire is not grabbed again";
    EXPECT_TRUE(Events().empty());
}

TEST_F(PuzzlePiecesTest, ALivePartShocksThePlayerToDeath) {
    auto& live = world.Find("LivePart")->AddComponent<lk::BoxCollider>();
    world.Find("Wire2/Tip")->GetComponent<DayDienProccess>()->OnTriggerEnter(live);
    EXPECT_TRUE(Shown(ui->WarringUi));
    // The warning shows at once, while the losing event is sent between 0.2 and 0.4 s after the
    // touch.
    Seconds(0.2f);
    EXPECT_TRUE(Events().empty());
    Seconds(0.2f);
    EXPECT_EQ(Events(), std::vector<std::string>{"LOSEDGAME_1_1"});
}

// The reset has two stages. By 1.05 s the lever is back up with its closed material but still
// cannot be used; by 2.05 s its tag has returned. In between it looks ready while a press is not
// yet possible.
TEST_F(PuzzlePiecesTest, TheCableLeverIsOutOfReachForTwoSecondsThenResets) {
    Switch& lever = *world.Find("Lever")->GetComponent<Switch>();
    lever.OpenSwitch();
    EXPECT_EQ(lever.gameObject().tag(), "none");
    EXPECT_EQ(lever.switchAni->GetInteger("status"), 1);
    EXPECT_EQ(lever.mesh->materials.at(1), lever.Openmat);
    EXPECT_EQ(PopUps(), std::vector<std::string>{"26:X2Speed"});
    Seconds(1.05f);
    EXPECT_EQ(lever.switchAni->GetInteger("status"), 0);
    EXPECT_EQ(lever.mesh->materials.at(1), lever.Closedmat);
    EXPECT_EQ(lever.gameObject().tag(), "none");
    Seconds(1);
    EXPECT_EQ(lever.gameObject().tag(), "Switch");
    EXPECT_NEAR(lever.CanDay->localPosition().z, 1, 1e-4) << "the cable end swung out and back";
}

TEST_F(PuzzlePiecesTest, TheLightSwitchStaysThrownAndOffersItsPopUp) {
    Switch& light = *world.Find("LightSwitch")->GetComponent<Switch>();
    light.OpenSwitch();
    // Longer than the 2 s the cable lever needs to reset, so a light switch that reset itself in
    // the same way would be noticed.
    Seconds(3);
    EXPECT_EQ(light.switchAni->GetInteger("status"), 1);
    EXPECT_EQ(PopUps(), std::vector<std::string>{"28:X2Speed"});
}

TEST_F(PuzzlePiecesTest, OnlyAnItemLandingOnTheBeamTipsIt) {
    lk::GameObject& beam = world.CreateObject("Beam");
    CanController& can = beam.AddComponent<CanController>();
    can.canMain = &beam.transform();
    lk::GameObject& wall = world.CreateObject("Wall");
    can.Wall = &wall;
    // The collision is made by hand with just its collider filled in, and the same object is used
    // again for the crate.
    lk::Collision landing;
    lk::GameObject& stone = world.CreateObject("Stone");
    landing.collider = &stone.AddComponent<lk::BoxCollider>();
    can.OnCollisionEnter(landing);
    EXPECT_TRUE(wall.activeSelf()) << "an untagged object does nothing";
    lk::GameObject& crate = world.CreateObject("Crate");
    crate.SetTag("item");
    landing.collider = &crate.AddComponent<lk::BoxCollider>();
    can.OnCollisionEnter(landing);
    EXPECT_FALSE(wall.activeSelf());
    // Losing its tag and becoming a child of the beam, the crate can no longer be picked up and
    // tilts along with it.
    EXPECT_EQ(crate.tag(), "none");
    EXPECT_EQ(crate.parent(), &beam);
    Seconds(2.1f);
    // Euler angles are read back in the range 0 to 360, so -30 appears as 330.
    EXPECT_NEAR(beam.transform().localEulerAngles().z, 330, 1e-3);  // -30 degrees
}

TEST_F(PuzzlePiecesTest, TheClawRoamsInsideItsAreaAndDips) {
    lk::GameObject& area = world.CreateObject("Area");
    area.transform().SetPosition({10, 0, 0});
    // Centred on x 10 with a width of 8 and a depth of 4, the area spans x 6 to 14 and z -2 to 2,
    // the limits checked below.
    area.transform().SetLocalScale({8, 1, 4});
    auto& bounds = area.AddComponent<lk::MeshRenderer>();
    lk::GameObject& rig = world.CreateObject("Rig");
    rig.transform().SetPosition({0, 5, 0});
    lk::GameObject& claw = world.CreateObject("Claw", &rig);
    claw.transform().SetLocalPosition({0, 2, 0});
    claw.AddComponent<GapThuMini2>().rend = &bounds;
    Frames(1);
    // Starts above any height the claw should reach, so the first frame replaces it.
    float lowest = 10;
    for (int frame = 0; frame < 60 * 12; ++frame) {  // three roams
        Frames(1);
        const glm::vec3 at = claw.transform().position();
        lowest = std::min(lowest, claw.transform().localPosition().y);
        // The claw starts at x 0, outside the area, so the first two seconds of travel are left
        // out of the check.
        if (frame > 60 * 2) {  // arrived in the area
            EXPECT_GE(at.x, 6 - 1e-3);
            EXPECT_LE(at.x, 14 + 1e-3);
            EXPECT_GE(at.z, -2 - 1e-3);
            EXPECT_LE(at.z, 2 + 1e-3);
        }
    }
    EXPECT_NEAR(lowest, 0.8f, 0.01f) << "each roam dips to local height 0.8";
    // The height is local to the rig, which itself stands at 5. After 12 s the third roam is over
    // and the claw is back at its starting height of 2.
    EXPECT_NEAR(claw.transform().localPosition().y, 2, 0.01f);
}

}  // namespace
