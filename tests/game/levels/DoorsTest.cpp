// Doors and their buttons: which presses open which kind of door, what a card door uses up, and
// how a button shows its state.
#include <string>
#include <vector>
#include "TestPaths.h"

#include "core/GameController.h"
#include "game/GameTestSupport.h"
#include "levels/Btn_OpenDoor.h"
#include "levels/DoorControls.h"
#include "levels/OpenDoor.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"

namespace {

constexpr const char* kScene = LK_TEST_DIR "/fixtures/scenes/doors.json";
constexpr int kCard = 2;  // the card the fixture's card doors need (Card3)

// Each test gets a freshly loaded scene, so doors, cards and tags changed by one test do not reach
// the next. A failed assertion in SetUp skips the test body, which is why the tests use game
// without checking it.
class DoorsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        ASSERT_TRUE(LoadScene(kScene));
        // The controls finish setting themselves up on this first frame: a card door, for one,
        // takes its idCard from its button then. The tests rely on that having happened.
        Frames(1);
        game = GameController::ins.get();
        ASSERT_TRUE(game);
    }
    // The lookup is not checked, so the name must be that of a child of Doors in the scene which
    // carries the component.
    OpenDoor& Door(const std::string& name) {
        return *world.Find("Doors/" + name)->GetComponent<OpenDoor>();
    }
    Btn_OpenDoor& Button(const std::string& name) {
        return *world.Find("Doors/" + name)->GetComponent<Btn_OpenDoor>();
    }
    // In these tests status 1 is an open door and 2 a closed one.
    int Status(const std::string& door) { return Door(door).animator->GetInteger("status"); }
    // The state colour a button body shows: its material slot 1.
    static lk::MaterialRef StateColour(Btn_OpenDoor& button) {
        // Using at() makes a button with fewer than two materials throw instead of reading past
        // the end of the list.
        return button.MeshRenderer->materials.at(1);
    }
    GameController* game = nullptr;
};

// A press as each kind of button gets it: the player's wall button asks the door (as the
// interact handler does), the drone presses its button.
struct Press {
    // Read only for a drone press; a wall press goes straight to the door named in the DoorCase.
    std::string button;
    bool byDrone;
};
struct DoorCase {
    std::string name;
    std::string door;
    int cards;  // cards of the door's number held before the presses
    std::vector<Press> presses;
    bool opens;
    int cardsLeft;
    std::vector<std::string> events;
};

class DoorKinds : public DoorsTest, public testing::WithParamInterface<DoorCase> {};

TEST_P(DoorKinds, PressesOpenTheDoorOnlyWhenItsConditionHolds) {
    const DoorCase& c = GetParam();
    game->card[kCard] = c.cards;
    // All presses of a case fall within one frame, so two drone buttons count together without a
    // frame between them.
    for (const Press& press : c.presses) {
        if (press.byDrone)
            Button(press.button).SetOpen();
        else
            Door(c.door).Fn_OpenDoor();
    }
    EXPECT_EQ(Status(c.door), 2) << "a door opens on the frame after the press";
    Frames(1);
    EXPECT_EQ(Status(c.door), c.opens ? 1 : 2);
    EXPECT_EQ(game->card[kCard], c.cardsLeft);
    // The whole list is compared, so an empty list in the table asserts that no event was sent.
    EXPECT_EQ(Events(), c.events);
}

// Card and Card2 draw on the same card count, but only Card reports an event. Card2 starts with
// two cards and keeps one, which shows that opening uses up a single card and not the whole count.
// The Double cases give both orders, since either drone button may come first.
INSTANTIATE_TEST_SUITE_P(
    Doors, DoorKinds,
    testing::Values(
        DoorCase{"Plain", "Plain", 0, {{"PlainButton", false}}, true, 0, {}},
        DoorCase{
            "CardHeld", "Card", 1, {{"CardButton", false}}, true, 0, {"CLICK_BUTTON_KEYCARD_0"}},
        DoorCase{"NoCard", "Card", 0, {{"CardButton", false}}, false, 0, {}},
        DoorCase{"UnnumberedCardDoor", "Card2", 2, {{"Card2Button", false}}, true, 1, {}},
        DoorCase{"OneOfTwoButtons", "Double", 0, {{"DroneLeft", true}}, false, 0, {}},
        DoorCase{
            "BothButtons", "Double", 0, {{"DroneLeft", true}, {"DroneRight", true}}, true, 0, {}},
        DoorCase{"BothButtonsOtherOrder",
                 "Double",
                 0,
                 {{"DroneRight", true}, {"DroneLeft", true}},
                 true,
                 0,
                 {}}),
    [](const testing::TestParamInfo<DoorCase>& info) { return info.param.name; });

// Both doors are asked before a frame passes, so each has to take its own card: 2 - 1 - 1 = 0.
TEST_F(DoorsTest, TwoCardsOpenTwoDoorsOfTheSameCardOneEach) {
    game->card[kCard] = 2;
    Door("Card").Fn_OpenDoor();
    Door("Card2").Fn_OpenDoor();
    Frames(1);
    EXPECT_EQ(Status("Card"), 1);
    EXPECT_EQ(Status("Card2"), 1);
    EXPECT_EQ(game->card[kCard], 0);
    EXPECT_EQ(Door("Card").idCard, kCard) << "copied from the button on the first frame";
}

TEST_F(DoorsTest, OpeningRetiresTheWallButtonDropsTheWallAndAsksForThePopUp) {
    Btn_OpenDoor& button = Button("PlainButton");
    EXPECT_EQ(button.gameObject().tag(), "item");
    Door("Plain").Fn_OpenDoor();
    Frames(1);
    EXPECT_EQ(PopUps(), std::vector<std::string>{"5:X2Speed"});
    EXPECT_EQ(button.gameObject().tag(), "none");
    EXPECT_FALSE(world.Find("Doors/PlainWall")->activeSelf());
    EXPECT_EQ(StateColour(button), button.materials[1]);
    EXPECT_FALSE(button.Open) << "a wall button is not marked pressed; the door is";
}

TEST_F(DoorsTest, AFirstDroneButtonOnlyShowsItselfPressed) {
    Btn_OpenDoor& left = Button("DroneLeft");
    Btn_OpenDoor& right = Button("DroneRight");
    // The button changes in the call itself; no frame is run before the checks.
    left.SetOpen();
    EXPECT_TRUE(left.Open);
    EXPECT_EQ(StateColour(left), left.materials[1]);
    EXPECT_NE(StateColour(right), right.materials[1]);
}

// SetLock makes a button pressable: it sets the tag that lets it be reached and puts materials[0]
// in slot 1. SetUnLock shows it pressed with materials[1].
TEST_F(DoorsTest, ButtonStatesSwapTagsAndMaterials) {
    Btn_OpenDoor& disabled = Button("DroneRight");
    EXPECT_EQ(disabled.gameObject().tag(), "none") << "IdButton 1 starts out of reach";
    disabled.SetLock();
    EXPECT_EQ(disabled.gameObject().tag(), "DroneMove");
    EXPECT_EQ(disabled.MeshRenderer->materials,
              (std::vector<lk::MaterialRef>{disabled.nut1, disabled.materials[0]}));
    disabled.SetUnLock();
    EXPECT_EQ(StateColour(disabled), disabled.materials[1]);
    EXPECT_EQ(disabled.gameObject().tag(), "DroneMove") << "showing it pressed keeps its tag";

    Btn_OpenDoor& wall = Button("CardButton");
    // Clearing the tag first means the "item" found below can only come from SetLock.
    wall.gameObject().SetTag("none");
    wall.SetLock();
    EXPECT_EQ(wall.gameObject().tag(), "item") << "IsCard arms a player button";
    // The cabinet's materials are indexed by card number, here materialsTu[2].
    EXPECT_EQ(wall.MeshRendererTu->materials.at(1), wall.materialsTu[kCard])
        << "the cabinet shows the card it needs";
    EXPECT_EQ(wall.MeshRendererTu->materials.at(0), nullptr);

    // SetNutWin arms another button.
    disabled.gameObject().SetTag("none");
    // SetNutWin acts on the button that btnDoor points to, not on the one it is called on. The
    // target's tag was cleared above because SetLock had already set it.
    Button("DroneLeft").btnDoor = &disabled;
    Button("DroneLeft").SetNutWin();
    EXPECT_EQ(disabled.gameObject().tag(), "DroneMove");
}

TEST_F(DoorsTest, SceneOperationsCloseReopenAndRestore) {
    // OpenNow and CloseNow change the status within the call, unlike a press, which shows a frame
    // later.
    Door("Plain").OpenNow();
    EXPECT_EQ(Status("Plain"), 1);
    Door("Plain").CloseNow();
    EXPECT_EQ(Status("Plain"), 2);
    EXPECT_EQ(Button("PlainButton").gameObject().tag(), "item") << "closing arms its button";

    // A restored checkpoint opens the door without its pop-up or the card.
    game->card[kCard] = 0;
    // With no cards held, a normal request would leave this door shut, so its opening shows that
    // the restore skips the card check. It also marks the wall button Open, which a normal opening
    // does not.
    Button("CardButton").SetOpenLoadGame();
    Frames(1);
    EXPECT_TRUE(PopUps().empty());
    EXPECT_EQ(Status("Card"), 1);
    EXPECT_TRUE(Button("CardButton").Open);
    EXPECT_TRUE(Events().empty());
}

TEST_F(DoorsTest, AButtonWithoutADoorSwitchesItsHintOff) {
    Button("HintButton").SetOpen();
    EXPECT_FALSE(world.Find("Doors/Hint")->activeSelf());
    EXPECT_FALSE(Button("HintButton").Open);
}

TEST_F(DoorsTest, OnlyABirdFlyingIntoTheVolumeOpensTheBirdDoor) {
    lk::GameObject& volume = world.CreateObject("BirdVolume");
    SetClosedDoor& trap = volume.AddComponent<SetClosedDoor>();
    trap.OpenDoor = &Door("Plain");
    lk::GameObject& player = world.CreateObject("Walker");
    player.SetTag("Player_Tag");
    // The trigger handler is called directly with a collider, so no physics step is needed. The
    // walker goes first because the bird's entry switches the volume off.
    trap.OnTriggerEnter(player.AddComponent<lk::BoxCollider>());
    EXPECT_EQ(Status("Plain"), 2);
    EXPECT_TRUE(volume.activeSelf());
    lk::GameObject& bird = world.CreateObject("Bird");
    // The tag has to be spelled exactly as the trigger compares it.
    bird.SetTag("Brid");
    trap.OnTriggerEnter(bird.AddComponent<lk::BoxCollider>());
    EXPECT_EQ(Status("Plain"), 1);
    EXPECT_FALSE(volume.activeSelf());
}

}  // namespace
