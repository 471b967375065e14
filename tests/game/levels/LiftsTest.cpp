// The cable car's trips alternate outward and back with its lever, a lift's lamps show a
// trip, the arrival ride carries the player and lets it go; the other rides are played in
// tests/scenarios/levels/.
#include "core/GameController.h"
#include "game/GameTestSupport.h"
#include "levels/DoorControls.h"
#include "levels/Lifts.h"
#include "platform/anim/Animator.h"
#include "platform/nav/WaypointPath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"
#include "player/ProccessPlayer.h"

namespace {

// The path runs 10 units along x, from Station to Summit, with its points given as children of the
// cable in travel order. At the speed of 10 used for the cable car, one trip takes 1 s.
class LiftsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        lk::GameObject& cable = world.CreateObject("Cable");
        path = &cable.AddComponent<lk::WaypointPath>();
        world.CreateObject("Station", &cable).transform().SetPosition({0, 5, 0});
        world.CreateObject("Summit", &cable).transform().SetPosition({10, 5, 0});
    }
    lk::WaypointPath* path = nullptr;
};

TEST_F(LiftsTest, CableCarTripsAlternateWithTheLeverUpWhileUnderWay) {
    lk::GameObject& car = world.CreateObject("Car");
    auto& follower = car.AddComponent<lk::PathFollower>();
    follower.path = path;
    follower.speed = 10;
    lk::GameObject& lever = world.CreateObject("Lever");
    auto& leverAni = lever.AddComponent<lk::Animator>();
    auto& leverDoor = lever.AddComponent<ControllerDoor>();
    leverDoor.CanGatAni = &leverAni;
    auto& cap = car.AddComponent<CallCap>();
    cap.sm = &follower;
    cap.CanGat = &leverDoor;
    // The follower reports the end of its path through this listener. Without it FinishPath would
    // not run and the lever would stay up.
    follower.onPathEnd.AddListener([&cap] { cap.FinishPath(); });
    Frames(1);

    cap.MovePath();
    // Reverse flips as the car leaves, so it already describes the next trip while this one is
    // still running outward.
    EXPECT_TRUE(cap.Reverse) << "the next trip is the return";
    EXPECT_EQ(leverAni.GetInteger("status"), 1);
    // A trip of 10 units at speed 10 ends after 1 s; the extra 0.2 s leaves room for the frame on
    // which it ends.
    Seconds(1.2f);
    EXPECT_NEAR(car.transform().position().x, 10, 1e-3);
    EXPECT_EQ(leverAni.GetInteger("status"), 0);

    cap.MovePath();
    EXPECT_FALSE(cap.Reverse);
    Seconds(1.2f);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-3) << "the return trip runs backwards";
}

// Slot 0 of a lamp keeps materials[0], while slot 1 shows the state: materials[2] during a trip
// and materials[1] after it.
TEST_F(LiftsTest, TheLiftsLampsShowATripAndItsEnd) {
    lk::GameObject& lift = world.CreateObject("Lift");
    auto& follower = lift.AddComponent<lk::PathFollower>();
    follower.path = path;
    auto& lamp = world.CreateObject("Lamp").AddComponent<lk::MeshRenderer>();
    auto& elevator = lift.AddComponent<ControllerElevator>();
    elevator.sm = &follower;
    elevator.MeshRenderer = {&lamp};
    // Three separate materials are made because the checks compare references, not what the
    // materials look like.
    for (int i = 0; i < 3; ++i) elevator.materials.push_back(std::make_shared<lk::Material>());
    Frames(1);
    elevator.StartMove(0);
    EXPECT_EQ(lamp.materials,
              (std::vector<lk::MaterialRef>{elevator.materials[0], elevator.materials[2]}));
    // The end of the trip is called by hand, so the lift does not have to ride the path. The
    // follower's direction is turned here, at the end, whereas the cable car flips its Reverse
    // flag on departure.
    elevator.SetFinishPath();
    EXPECT_EQ(lamp.materials[1], elevator.materials[1]);
    EXPECT_TRUE(follower.reverse) << "the next trip runs the path backwards";
}

TEST_F(LiftsTest, TheArrivalRideCarriesThePlayerDownAndLetsItGo) {
    lk::GameObject& player = world.CreateObject("Player");
    auto& rider = player.AddComponent<ProccessPlayer>();
    // The lift is given no rider of its own; the player is made known through the game controller.
    world.CreateObject("Game").AddComponent<GameController>().ProccessPlayer = &rider;
    lk::GameObject& shaft = world.CreateObject("Shaft");
    lk::GameObject& car = world.CreateObject("Car", &shaft);
    car.transform().SetLocalPosition({0, 4, 0});
    auto& elevator = world.CreateObject("Arrival").AddComponent<ControllerElevator>();
    // The script sits on Arrival but moves a separate object, the car, so the player must hang
    // from the car and not from Arrival.
    elevator.Elevator = &car.transform();
    Frames(1);
    elevator.MoveElevator();
    Frames(1);
    EXPECT_EQ(player.parent(), &car) << "the car carries the player";
    // The ride takes the car from local height 4 to -0.831, and has to be over within these 5.1 s.
    Seconds(5.1f);
    EXPECT_NEAR(car.transform().localPosition().y, -0.831f, 1e-4);
    EXPECT_EQ(player.parent(), nullptr) << "let go on arrival";
}

}  // namespace
