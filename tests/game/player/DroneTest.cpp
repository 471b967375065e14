// The drone room (resources/scenes/DroneRoom.json): the drone flies only while controlled, and
// presses only the drone buttons it touches, once.
#include "TestPaths.h"
#include "game/GameTestSupport.h"
#include "levels/Btn_OpenDoor.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "player/Items.h"
#include "player/drone/DroneMovement.h"
#include "player/drone/ProccessDrone.h"

namespace {

class DroneTest : public GameTest {
protected:
    // Clips are held statically, so they are loaded once for the suite and not at all if an
    // earlier suite has already loaded them.
    static void SetUpTestSuite() {  // the clips the room's audio manager names
        if (!lk::AudioClips::Get("ButtonClick"))
            lk::AudioClips::LoadDirectory(lk::Resources::Root() / "sounds");
    }
    void SetUp() override {
        GameTest::SetUp();
        // The systems are added before the scene, so they are present when the room's objects
        // arrive and take their first frames.
        lk::AddEngineSystems(world);
        ASSERT_TRUE(
            world.scenes().LoadSceneFileNow(lk::Resources::Root() / "scenes" / "DroneRoom.json"));
        drone = world.Find("Drone")->GetComponent<DroneMovement>();
        button = world.Find("Room/DroneButton")->GetComponent<Btn_OpenDoor>();
        ASSERT_TRUE(drone && button);
        Frames(2);
        // Forgets any sound started while the room was settling, so Presses() counts only what the
        // test causes.
        lk::AudioSource::ClearStartedSounds();
    }
    // A press is recognised by its sound: each started "BtnOpen" clip counts as one, since the
    // comparison adds 1 or 0.
    int Presses() const {
        int count = 0;
        for (const auto& s : lk::AudioSource::StartedSounds()) count += s.clip == "BtnOpen";
        return count;
    }
    // Flies the drone into the button's volume and back out.
    void FlyThrough(lk::GameObject& volume) {
        // Three frames at each end give the physics time to report the entry and then the exit, so
        // a second call is a new contact and not a continued one. The drone is placed directly, so
        // neither canMove nor the joystick matters here.
        const glm::vec3 start = drone->transform().position();
        drone->transform().SetPosition(volume.transform().position());
        Frames(3);
        drone->transform().SetPosition(start);
        Frames(3);
    }
    DroneMovement* drone = nullptr;
    Btn_OpenDoor* button = nullptr;
};

TEST_F(DroneTest, AParkedDroneIgnoresTheJoystickAndAFlownOneClimbsWhereItsCameraLooks) {
    const glm::vec3 start = drone->transform().position();
    drone->joystick->SetInput({0, 1});
    Seconds(0.5f);
    // Exact equality is intended: a parked drone must not drift even slightly with the stick held
    // forward.
    EXPECT_EQ(drone->transform().position(), start);

    drone->canMove = true;
    // Turning by -30 degrees about X tilts the forward axis (0, 0, 1) up to about (0, 0.5, 0.87),
    // so forward flight has an upward part.
    drone->camTarget->transform().SetRotation(glm::quat(glm::radians(glm::vec3(-30, 0, 0))));
    drone->joystick->SetInput({0, 1});
    Seconds(0.5f);
    const glm::vec3 moved = drone->transform().position() - start;
    EXPECT_GT(moved.z, 5.f);
    EXPECT_GT(moved.y, 2.f) << "forward while looking up climbs";
    drone->joystick->SetInput({0, 0});
    // Taken after the stick is released; a second later the height may differ by no more than
    // 0.001.
    const glm::vec3 hover = drone->transform().position();
    Seconds(1);
    EXPECT_NEAR(drone->transform().position().y, hover.y, 1e-3f) << "no gravity";
}

TEST_F(DroneTest, AButtonIsPressedOnceAndOtherVolumesAreIgnored) {
    // A drone-tagged volume of another item kind.
    lk::GameObject& other = world.CreateObject("Other");
    other.SetTag("DroneMove");
    other.transform().SetPosition({-8, 3, 0});
    auto& box = other.AddComponent<lk::BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 3, 3};
    other.AddComponent<Items>().IdItem = IdItem::NutBam;
    // With the tag, a trigger volume and a door button all present, the item kind is what must
    // keep this volume from being pressed.
    other.AddComponent<Btn_OpenDoor>();
    FlyThrough(other);
    EXPECT_FALSE(other.GetComponent<Btn_OpenDoor>()->Open);
    EXPECT_EQ(Presses(), 0);

    FlyThrough(button->gameObject());
    EXPECT_TRUE(button->Open);
    EXPECT_EQ(Presses(), 1);
    // The drone left the volume after the first pass, so this is a genuine second entry; the
    // button's Open state is what stops another press.
    FlyThrough(button->gameObject());
    EXPECT_EQ(Presses(), 1) << "an open button is not pressed again";
}

}  // namespace
