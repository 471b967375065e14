// The view probe, the dispatch table and EventUi's core: what gets selected, when the selection
// ends, the first-interaction tutorial and presses that must do nothing.
#include <set>

#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Layers.h"
#include "player/EventUi.h"
#include "player/Items.h"
#include "player/ProccessRayCast.h"
#include "player/ProccessRaycastPlayer.h"

namespace {


// A camera at the origin looking along +Z (near plane 1 cm, so reaches read from the eye), the
// view probe and EventUi.
class InteractionTest : public GameTest {
protected:
    // The probe writes what the camera sees into its own fields and EventUi reads them through the
    // pointer set here, so a test turns the camera, steps the world, then checks probe and EventUi
    // separately.
    void SetUp() override {
        GameTest::SetUp();
        // The layer test looks this layer up by name. TearDown puts the built-in table back, so
        // the definition does not reach later tests.
        lk::Layers::Define(10, "ETC");
        lk::Input::Reset();
        world.AddSystem<lk::InputSystem>();
        world.AddSystem<lk::PhysicsSystem>();
        world.AddSystem<lk::RenderSystem>(world);
        camera = &world.CreateObject("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<lk::Camera>().nearClipPlane = 0.01f;
        probe = &world.CreateObject("Probe").AddComponent<ProccessRayCast>();
        events = &world.CreateObject("Events").AddComponent<EventUi>();
        events->ProccessRayCast = probe;
    }
    void TearDown() override {
        lk::Layers::ResetToBuiltIn();
        lk::Input::Reset();
        GameTest::TearDown();
    }

    // A 1 m box whose near face is `distance` metres ahead of the eye, at sideways offset x.
    lk::GameObject& AddBox(const std::string& name, float distance, float x = 0,
                           const std::string& tag = "item", IdItem kind = IdItem::Card) {
        // The position is the box's centre, so half a metre is added: distance 2 puts the centre
        // at z 2.5 and the near face at z 2.
        lk::GameObject& o = world.CreateObject(name);
        o.SetTag(tag);
        o.transform().SetPosition({x, 0, distance + 0.5f});
        o.AddComponent<lk::BoxCollider>();
        o.AddComponent<Items>().IdItem = kind;
        return o;
    }
    // Aims at the centre of the box, so a box set off to the side is farther along the ray than
    // its `distance` says: x 3 at distance 2 has its centre about 3.9 m away.
    void Look(const lk::GameObject& at) { camera->transform().LookAt(at.transform().position()); }
    // Straight behind the eye. AddBox places its boxes ahead, so this aims at empty space, which
    // is what ends a selection.
    void LookAway() { camera->transform().LookAt({0, 0, -10}); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Null when nothing is selected; otherwise the object itself, so tests can compare addresses
    // instead of names.
    lk::GameObject* Selected() const {
        return probe->selection ? &probe->selection->gameObject() : nullptr;
    }

    lk::GameObject* camera = nullptr;
    ProccessRayCast* probe = nullptr;
    EventUi* events = nullptr;
};

TEST_F(InteractionTest, TableHoldsEveryKindButTheWireEndAndJoint) {
    Frames();
    std::set<int> expected;
    // 0 to 26 is 27 kinds; leaving out 4 and 5 gives the 25 entries expected below.
    for (int kind = 0; kind <= 26; ++kind)
        if (kind != 4 && kind != 5) expected.insert(kind);
    std::set<int> keys;
    for (const auto& [kind, handler] : events->actions) keys.insert(kind);
    EXPECT_EQ(keys, expected);
    // Counted on the table itself, because collecting the keys in a set would hide a repeated one.
    EXPECT_EQ(events->actions.size(), 25u);
}

TEST_F(InteractionTest, SelectsAnItemWithinReachAndNeverOneBeyond) {
    struct Case {
        float distance;
        bool selected;
    };
    // 5.9 and 6.1 lie on either side of the six-metre reach.
    for (const Case& c : {Case{1.0f, true}, Case{5.9f, true}, Case{6.1f, false}, Case{9, false}}) {
        SCOPED_TRACE(c.distance);
        lk::GameObject& item = AddBox("Item", c.distance);
        Look(item);
        Frames(2);
        EXPECT_EQ(probe->CheckInteract, c.selected);
        // 0 is the kind AddBox gives by default, Card; -1 stands for no selection.
        EXPECT_EQ(events->idItem, c.selected ? 0 : -1);
        // The box goes and the view turns to empty space before the next case, so each distance
        // starts with nothing selected.
        lk::Destroy(&item);
        LookAway();
        Frames(2);
        EXPECT_FALSE(probe->CheckInteract);
    }
}

TEST_F(InteractionTest, LookingStraightFromOneItemToAnotherKeepsTheFirst) {
    lk::GameObject& first = AddBox("First", 3, -0.5f, "item", IdItem::Card);
    lk::GameObject& second = AddBox("Second", 3, 0.5f, "item", IdItem::Egg);  // touching sides
    Look(first);
    Frames(2);
    ASSERT_EQ(Selected(), &first);
    // The boxes are 1 m wide with centres at x -0.5 and 0.5, so they meet at x 0 and no frame sees
    // a gap between them. Without a gap the first selection is never released, and the second box
    // cannot take its place.
    Look(second);
    Frames(2);
    EXPECT_EQ(Selected(), &first);
    EXPECT_EQ(events->idItem, static_cast<int>(IdItem::Card));
    // One frame aimed at nothing releases the first item, after which the second can be selected.
    LookAway();
    Frames();
    EXPECT_EQ(events->idItem, -1);
    Look(second);
    Frames(2);
    EXPECT_EQ(Selected(), &second);
    EXPECT_EQ(events->idItem, static_cast<int>(IdItem::Egg));
}

TEST_F(InteractionTest, AnUntaggedWallKeepsTheSelectionAndEmptySpaceEndsIt) {
    lk::GameObject& item = AddBox("Item", 2, 0);
    // AddBox gives the wall an Items component too, so its tag is all that keeps it from being
    // selected.
    lk::GameObject& wall = AddBox("Wall", 2, 3, "Untagged");
    lk::GameObject& glass = AddBox("Glass", 2, -3, "item", IdItem::Egg);
    // Tag and component are those of a selectable item; only the layer differs. The ray therefore
    // counts as hitting nothing, unlike the wall, which still holds the selection.
    glass.SetLayer(lk::Layers::NameToLayer("ETC"));
    Look(item);
    Frames(2);
    ASSERT_TRUE(probe->CheckInteract);
    Look(wall);
    Frames(2);
    EXPECT_TRUE(probe->CheckInteract);
    // Compares the component and not the kind: item and wall are both Card, so idItem could not
    // tell them apart.
    EXPECT_EQ(events->item.get(), item.GetComponent<Items>());
    Look(glass);  // another layer: the probe sees nothing there
    Frames(2);
    EXPECT_FALSE(probe->CheckInteract);
    EXPECT_EQ(events->item.get(), nullptr);
    EXPECT_EQ(events->idItem, -1);
}

TEST_F(InteractionTest, TheProbeStandsStillWhileNotRunning) {
    lk::GameObject& item = AddBox("Item", 2);
    probe->IsRun = false;
    Look(item);
    Frames(2);
    EXPECT_FALSE(probe->CheckInteract);
    // The camera has not moved since the failed check, so the switch alone accounts for the
    // change.
    probe->IsRun = true;
    Frames(2);
    EXPECT_TRUE(probe->CheckInteract);
}

TEST_F(InteractionTest, FirstSelectionOfANewGameOpensTheTutorialOnceAndThePressClosesItForGood) {
    // Save point 0 together with an unset first-get flag makes this a new game; the resumed-game
    // test differs in its save point, 3.
    Pref::SetPointSave(0);
    Pref::SetFirstGet(0);
    lk::GameObject& item = AddBox("Item", 2, 0, "item", IdItem::Egg);
    Look(item);
    Frames(2);
    EXPECT_TRUE(events->CheckFirst);
    // The press does three things checked below: it stores the flag, updates EventUi's own copy
    // and drops the selection.
    events->ClickInteract();
    EXPECT_EQ(Pref::GetFirstGet(), 1);
    EXPECT_EQ(events->checkFirstGet, 1);
    EXPECT_EQ(events->idItem, -1);
}

TEST_F(InteractionTest, AResumedGameNeverOpensTheTutorial) {
    Pref::SetPointSave(3);
    Pref::SetFirstGet(0);
    lk::GameObject& item = AddBox("Item", 2);
    Look(item);
    Frames(2);
    // No press is needed here: selecting an item is enough to mark the tutorial as done, in the
    // field and in the stored setting.
    EXPECT_EQ(events->checkFirstGet, 1);
    EXPECT_EQ(Pref::GetFirstGet(), 1);
    EXPECT_FALSE(events->CheckFirst);
    // Asking for the tutorial directly reports true and still does not open it.
    EXPECT_TRUE(events->SetTutorial());
    EXPECT_FALSE(events->CheckFirst);
}

TEST_F(InteractionTest, PressingOnTheWireEndOrJointDoesNothing) {
    // With the flag at 0, a press that was taken would show up as checkFirstGet turning 1.
    Pref::SetFirstGet(0);
    for (IdItem kind : {IdItem::DayDien, IdItem::NoiDay}) {
        SCOPED_TRACE(static_cast<int>(kind));
        lk::GameObject& wire = AddBox("Wire", 2, 0, "item", kind);
        Look(wire);
        Frames(2);
        // Both kinds are selected like any other item; they only lack an entry in the dispatch
        // table, so the press finds nothing to run.
        ASSERT_EQ(events->idItem, static_cast<int>(kind));
        events->ClickInteract();
        EXPECT_EQ(events->idItem, static_cast<int>(kind));  // not even the press is taken
        EXPECT_EQ(events->checkFirstGet, 0);                // the tutorial stays open
        EXPECT_TRUE(wire.activeSelf());
        events->ClickMoveDrone();
        EXPECT_TRUE(wire.activeSelf());
        lk::Destroy(&wire);
        LookAway();
        Frames(2);
    }
}

TEST_F(InteractionTest, APressWithNothingSelectedIsIgnored) {
    Pref::SetFirstGet(0);
    Frames();
    events->ClickInteract();
    events->ClickMoveDrone();
    EXPECT_EQ(events->checkFirstGet, 0);
    EXPECT_EQ(events->idItem, -1);
}

TEST_F(InteractionTest, DroneStartMovesTheDroneToThePointOfItsAddress) {
    lk::GameObject& drone = world.CreateObject("Drone");
    for (int i = 0; i < 2; ++i) {
        lk::GameObject& point = world.CreateObject("P" + std::to_string(i));
        // The points lie at (10, 2, 0) and (20, 2, 0).
        point.transform().SetPosition({10.0f * (i + 1), 2, 0});
        events->Pos.push_back(&point.transform());
    }
    events->DronePl = &drone.transform();
    // Addresses count from 1, so address 2 picks Pos[1], the point at x 20.
    events->AddressPlayer = 2;
    events->SetDroneStart();
    EXPECT_EQ(drone.transform().position(), glm::vec3(20, 2, 0));
    EXPECT_TRUE(events->CheckFirstTele);
    EXPECT_TRUE(events->CheckFirstDrone);
    // Address 0 would be index -1 and address 3 index 2 of a two-element list; both must be turned
    // down before the list is read.
    for (int address : {0, 3}) {  // no such start point: the drone stays
        events->AddressPlayer = address;
        events->SetDroneStart();
        EXPECT_EQ(drone.transform().position(), glm::vec3(20, 2, 0));
    }
}

TEST_F(InteractionTest, TapsReachSixMetresOnTheWirePanelAndThirtyInTheConveyorGame) {
    struct Case {
        bool wirePanel, conveyor;
        float distance;
        bool hit;
    };
    // With neither mode on, a tap misses even at 3 m. With both on, the conveyor's longer reach
    // wins, as the last case at 29 m shows.
    const Case cases[] = {{false, false, 3, false}, {true, false, 5.5f, true},
                          {true, false, 8, false},  {false, true, 8, true},
                          {false, true, 29, true},  {false, true, 31, false},
                          {true, true, 29, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        lk::GameObject& target = AddBox("Switch", c.distance, 0, "Switch");
        // Taps must work while the view probe is stopped, so the two do not share this switch.
        probe->IsRun = false;  // only the tap probe
        probe->CheckNoiDay = c.wirePanel;
        probe->conveyor = c.conveyor;
        // Cleared for each case so that a hit left from the one before cannot pass for a new one.
        probe->hit2 = {};
        Frames();
        lk::InputEvent down;
        down.type = lk::InputEventType::MouseButtonDown;
        down.position = {640, 360};  // the middle of the 1280 x 720 picture
        lk::Input::QueueEvent(down);
        Frames();
        // The collider is checked first, so gameObject() is not called on an empty hit.
        EXPECT_EQ(probe->hit2.collider != nullptr && probe->hit2.gameObject() == &target, c.hit);
        // The release is queued before the next case, whose press then starts from a button that
        // is up.
        lk::InputEvent up = down;
        up.type = lk::InputEventType::MouseButtonUp;
        lk::Input::QueueEvent(up);
        lk::Destroy(&target);
        Frames();
    }
}

TEST(NumberInName, IsTheLastCharacterAsADigit) {
    struct Case {
        const char* name;
        int number;
    };
    // Only the final character counts: Lift12 gives 2, not 12, and Pin1a gives -1 although it
    // contains a digit. An empty name has no last character and also gives -1.
    for (const Case& c : {Case{"Pin0", 0}, Case{"Pin1", 1}, Case{"Lift12", 2}, Case{"7", 7},
                          Case{"Pin", -1}, Case{"Pin1a", -1}, Case{"", -1}, Case{"Pin-", -1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberInName(c.name), c.number);
    }
}

TEST_F(InteractionTest, ACardShowsTheFaceOfItsNumber) {
    // Each call makes a separate material. The checks compare pointers, so the shade only helps to
    // tell them apart.
    auto face = [](float red) {
        lk::Material m;
        m.color = {red, 0, 0, 1};
        return std::make_shared<lk::Material>(m);
    };
    struct Case {
        IdCardItem card;
        bool faceShown;
    };
    for (const Case& c : {Case{IdCardItem::Card2, true}, Case{IdCardItem::Card5, false}}) {
        lk::GameObject& o = world.CreateObject("Card");
        auto& mesh = o.AddComponent<lk::MeshRenderer>();
        const lk::MaterialRef plain = face(0.5f);
        mesh.materials = {plain, plain};
        Items& items = o.AddComponent<Items>();
        // Faces are indexed by card number minus one: Card2 takes mats[1], while Card5 would need
        // mats[4] and there are only three.
        items.mats = {face(0.1f), face(0.2f), face(0.3f)};
        items.IdCard = c.card;
        items.meshCard = &mesh;
        Frames();
        if (c.faceShown) {
            ASSERT_EQ(mesh.materials.size(), 2u);
            EXPECT_EQ(mesh.materials[0], items.mats[1]);
            // The second slot is emptied but not removed, so the list keeps its two entries.
            EXPECT_EQ(mesh.materials[1], nullptr);
        } else {
            EXPECT_EQ(mesh.materials[0], plain);  // no face for card 5: the look is kept
        }
    }
}

TEST_F(InteractionTest, AOneShotVolumeVanishesWhenThePlayerWalksIn) {
    lk::GameObject& volume = world.CreateObject("Volume");
    volume.transform().SetPosition({0, 0, 3});
    // As a trigger it reports overlaps without blocking, which lets the crate walk through.
    volume.AddComponent<lk::BoxCollider>().isTrigger = true;
    volume.AddComponent<ProccessRaycastPlayer>();
    lk::GameObject& other = world.CreateObject("Crate");
    other.transform().SetPosition({0, 0, 0});
    other.AddComponent<lk::CharacterController>();
    // Moves 5 cm per frame, so 6 m takes about 120 frames. A walker spends some twenty frames
    // crossing the 1 m volume and cannot skip over it between two physics steps.
    auto walk = [&](lk::GameObject& walker, float metres) {
        for (int i = 0; i < metres / 0.05f; ++i) {
            walker.GetComponent<lk::CharacterController>()->Move({0, 0, 0.05f});
            Frames();
        }
    };
    walk(other, 6);  // anything else passes through it
    // Shows that the crate really got past the far side at z 3.5; had it stopped short, the volume
    // staying active would prove nothing.
    EXPECT_GT(other.transform().position().z, 5.0f);
    EXPECT_TRUE(volume.activeSelf());
    lk::GameObject& player = world.CreateObject("Player");
    // Both walkers have a character controller, so the tag is what sets the player apart from the
    // crate.
    player.SetTag("Player_Tag");
    player.transform().SetPosition({0, 0, 0});
    player.AddComponent<lk::CharacterController>();
    // Three metres ends at the centre of the volume, well inside it.
    walk(player, 3);
    EXPECT_FALSE(volume.activeSelf());
}

}  // namespace
