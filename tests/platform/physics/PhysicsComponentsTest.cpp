// Colliders, rigidbodies and the character controller in a running world: queries through
// Physics, contact callbacks, transforms followed and written back, scene data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/io/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"

namespace lk {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes every contact callback as "enter Other", "exit Other" or "hit Other".
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    // A copy, so tests can look at it after the callback has returned. It stays
    // default-constructed until the first hit, and its collider is usable only while the other
    // object exists.
    Collision lastCollision;
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(Collision& collision) override {
        // The collision names the other object's collider, so each log records what its own object
        // met.
        Add("hit", *collision.collider);
        lastCollision = collision;
    }

private:
    // Entries are told apart by object name only, so objects within a test need distinct names.
    void Add(const char* what, Collider& other) {
        lines.push_back(std::string(what) + " " + other.gameObject().name());
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    // size is the full extent, so a box of size 1 reaches 0.5 m from its centre. The position is
    // in world space even with a parent. Tests run a frame after building a scene, before they
    // query it.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                    GameObject* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }
    // 1 m thick and centred at -0.5, so its top is y = 0.
    GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    World world;
    // Declared after world because its initializer uses it; members are initialized in declaration
    // order. The world holds the system.
    PhysicsSystem& physics = world.AddSystem<PhysicsSystem>();
};

// --- Queries -----------------------------------------------------------------------------------

TEST_F(PhysicsScene, RaycastReachesItsMaximumDistanceAndNoFurther) {
    struct Case {
        float distance;  // of the box's near face from the origin
        bool hit;
    };
    for (Case c : {Case{5.9f, true}, Case{6.1f, false}}) {
        // Half a metre beyond the wanted distance, so the near face is where the case says: a
        // centre at 6.4 m for a face at 5.9 m.
        GameObject& target = Box("Target", {0, 1, c.distance + 0.5f}, glm::vec3(1));
        Frames(1);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 6.0f), c.hit) << c.distance;
        if (c.hit) {
            EXPECT_EQ(hit.collider, target.GetComponent<Collider>());
            EXPECT_EQ(hit.gameObject(), &target);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
            // The normal points back towards the origin of the ray.
            EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
        }
        // Removed at once; the box at 5.9 m would otherwise be hit in the 6.1 m case.
        world.DestroyNow(target);
    }
}

TEST_F(PhysicsScene, RaycastSeesOnlyTheMaskedLayersAndSkipsTriggersByDefault) {
    // The layer names are shared by the whole process, not kept in the world, so the test puts
    // them back at its end.
    Layers::Define(8, "Player");
    struct Case {
        int layer;
        bool isTrigger;
        int mask;
        QueryTriggerInteraction triggers;
        bool hit;
    };
    const int defaultOnly = Layers::Mask({"Default"});
    // The rows vary one condition at a time: the mask, the layer that DefaultRaycastLayers leaves
    // out and AllLayers includes, and last the trigger flag, where only an explicit Collide makes
    // the trigger visible.
    const Case cases[] = {
        {0, false, defaultOnly, QueryTriggerInteraction::UseGlobal, true},
        {8, false, defaultOnly, QueryTriggerInteraction::UseGlobal, false},
        {8, false, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true},
        {Physics::kIgnoreRaycastLayer, false, Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, false},
        {Physics::kIgnoreRaycastLayer, false, Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal, true},
        {0, true, defaultOnly, QueryTriggerInteraction::UseGlobal, false},
        {0, true, defaultOnly, QueryTriggerInteraction::Collide, true},
    };
    for (const Case& c : cases) {
        GameObject& target = Box("Target", {0, 0, 3}, glm::vec3(1));
        target.SetLayer(c.layer);
        target.GetComponent<BoxCollider>()->isTrigger = c.isTrigger;
        Frames(1);
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, c.mask, c.triggers), c.hit)
            << "layer " << c.layer << " trigger " << c.isTrigger;
        world.DestroyNow(target);
    }
    Layers::ResetToBuiltIn();
}

TEST_F(PhysicsScene, CollidersFollowTheirObjectsThroughParentsScaleAndActivation) {
    GameObject& holder = world.CreateObject("Holder");
    GameObject& target = Box("Target", {0, 0, 3}, glm::vec3(1), &holder);
    Frames(1);
    // Returns -1 for a miss, which no real hit distance can equal.
    auto distance = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 2.5f, 1e-3f);
    holder.transform().SetPosition({0, 0, 4});  // the child goes along
    Frames(1);
    EXPECT_NEAR(distance(), 6.5f, 1e-3f);
    // The depth becomes 3 m about a centre still at z = 7, so the near face moves from 6.5 to 5.5
    // m.
    target.transform().SetLocalScale({1, 1, 3});
    Frames(1);
    EXPECT_NEAR(distance(), 5.5f, 1e-3f);
    holder.SetActive(false);
    // No frame is run here or after reactivation: switching a parent off or on must reach the
    // colliders of its children at once.
    EXPECT_EQ(distance(), -1.0f);
    holder.SetActive(true);
    EXPECT_NEAR(distance(), 5.5f, 1e-3f);
}

TEST_F(PhysicsScene, OverlapSphereAndCheckSphereFindColliders) {
    GameObject& floor = Floor();
    GameObject& volume = Box("Volume", {3, 1, 0}, glm::vec3(1));
    volume.GetComponent<BoxCollider>()->isTrigger = true;
    Frames(1);
    // Reaches from y = 0.3 down to -0.1 and so cuts the floor's top. The next sphere stops at 0.3
    // m, and the third differs only in a mask without the floor's layer.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.1f, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.5f, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, 0}, 0.2f, 1 << 5));
    // The lists are compared in order, floor before volume, so the order of the results is part of
    // what is checked.
    EXPECT_EQ(
        Physics::OverlapSphere({3, 0.2f, 0}, 0.5f, Physics::AllLayers,
                               QueryTriggerInteraction::Collide),
        (std::vector<Collider*>{floor.GetComponent<Collider>(), volume.GetComponent<Collider>()}));
}

TEST_F(PhysicsScene, MeshCollidersBuiltFromBoxesFaceOutwards) {
    GameObject& level = world.CreateObject("Level");
    level.transform().SetPosition({10, 0, 0});
    auto& mesh = level.AddComponent<MeshCollider>();
    // Centres and sizes are parallel lists in the object's local space. With the object at x = 10
    // this is a 2 m cube around (10, 1, 0).
    mesh.boxCenters = {{0, 1, 0}};
    mesh.boxSizes = {{2, 2, 2}};
    Frames(1);
    const glm::vec3 center(10, 1, 0);
    // From 4 m out, each face is met after 3 m with its normal towards the ray. The same ray cast
    // from the centre outwards meets only the backs of the triangles and must find nothing.
    for (glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                           glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(center + axis * 4.0f, -axis, hit, 10.0f));
        EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(hit.normal, axis), 1.0f, 1e-3f);
        EXPECT_FALSE(Physics::Raycast(center, axis, 10.0f)) << "seen from inside";
    }
}

TEST_F(PhysicsScene, CollidersLoadFromSceneData) {
    // The level combines a box with a single triangle in one mesh collider, so both sources of
    // geometry must be present. The crate's collider is raised by 0.5, which puts the object's
    // origin at the bottom of the box.
    LoadResult loaded = SceneLoader().LoadText(R"({"objects": [
        {"name": "Level", "components": [
          {"type": "MeshCollider", "boxCenters": [[0, -0.5, 0]], "boxSizes": [[20, 1, 20]],
           "vertices": [[-1, 0, 5], [1, 0, 5], [0, 2, 5]], "triangles": [0, 2, 1]}]},
        {"name": "Crate", "position": [0, 3, 0], "components": [
          {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]},
          {"type": "Rigidbody", "mass": 3, "drag": 0.5}]},
        {"name": "Ball", "position": [4, 0.5, 0], "components": [
          {"type": "SphereCollider", "radius": 0.5, "isTrigger": true}]},
        {"name": "Player", "position": [-4, 1.2, 0], "components": [
          {"type": "CharacterController", "height": 2, "radius": 0.4, "stepOffset": 0.25,
           "slopeLimit": 40, "skinWidth": 0.05, "center": [0, 0, 0]}]}]})",
                                               "physics.json");
    ASSERT_TRUE(loaded.ok()) << loaded.faults.front().ToString();
    for (auto& root : loaded.roots) world.AddRoot(std::move(root));
    // 1.5 s, enough for the crate to fall 3 m and come to rest.
    Frames(90);
    GameObject* crate = world.Find("Crate");
    // The origin is at the bottom of the box, so resting on the level means y = 0, not half the
    // crate's height.
    EXPECT_NEAR(crate->transform().position().y, 0.0f, 0.02f);   // it rests on the level
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.0f));  // the triangle
    // The ball is a trigger, so the query has to ask for triggers to find it.
    EXPECT_TRUE(Physics::CheckSphere({4, 0.5f, 0}, 0.1f, Physics::AllLayers,
                                     QueryTriggerInteraction::Collide));
    auto* player = world.Find("Player")->GetComponent<CharacterController>();
    player->Move({0, -1, 0});
    EXPECT_TRUE(player->isGrounded());
    // Half the height of 2 m plus the skin of 0.05 m. Without the level, the move would have gone
    // from 1.2 to 0.2 m.
    EXPECT_NEAR(world.Find("Player")->transform().position().y, 1.05f, 0.01f);
}

// --- Contacts ----------------------------------------------------------------------------------

// A kinematic ball carried through a trigger volume by setting its transform.
class TriggerScene : public PhysicsScene {
protected:
    // The volume spans -1 to 1 on each axis and the mover starts 5 m from its centre, so no
    // contact exists before a test moves it. Both objects get a log, as both sides should be told.
    void SetUp() override {
        volume = &Box("Volume", {0, 0, 0}, glm::vec3(2));
        volume->GetComponent<BoxCollider>()->isTrigger = true;
        volumeLog = &volume->AddComponent<ContactLog>();
        mover = &world.CreateObject("Mover");
        mover->transform().SetPosition({0, 0, -5});
        mover->AddComponent<SphereCollider>();
        mover->AddComponent<Rigidbody>().isKinematic = true;
        moverLog = &mover->AddComponent<ContactLog>();
        Frames(2);
    }
    // Sets the transform directly, then runs five frames so that physics can pick up the new pose
    // and deliver the callbacks. The mover is not touched after the frames, which matters when a
    // callback destroys it.
    void MoveTo(glm::vec3 position) {
        mover->transform().SetPosition(position);
        Frames(5);
    }
    GameObject* volume;
    GameObject* mover;
    ContactLog* volumeLog;
    ContactLog* moverLog;
};

TEST_F(TriggerScene, EnterAndExitReachBothObjectsOnce) {
    // Several stops lie inside the volume, and moving between them must not report another enter.
    // The last one is well clear, which gives the single exit.
    for (float z : {-1.2f, -0.5f, 0.0f, 0.5f, 1.2f, 5.0f}) MoveTo({0, 0, z});
    EXPECT_EQ(volumeLog->lines, (std::vector<std::string>{"enter Mover", "exit Mover"}));
    EXPECT_EQ(moverLog->lines, (std::vector<std::string>{"enter Volume", "exit Volume"}));
}

TEST_F(TriggerScene, AVolumeDeactivatedAndActivatedAgainReportsANewEnter) {
    MoveTo({0, 0, 0});
    volume->SetActive(false);
    Frames(5);
    volume->SetActive(true);
    Frames(5);
    // Switching the volume off reports no exit to the mover. The contact is simply forgotten, so
    // the overlap counts as new once the volume is back.
    EXPECT_EQ(moverLog->lines, (std::vector<std::string>{"enter Volume", "enter Volume"}));
}

// On entering, switches its own object off (as a save point does) and destroys the other.
class SwitchOffOnEnter : public Component {
public:
    // Both calls are made while contacts are being delivered, so the delivery has to cope with its
    // own objects being switched off and destroyed.
    void OnTriggerEnter(Collider& other) override {
        gameObject().SetActive(false);
        Destroy(&other.gameObject());
    }
};

TEST_F(TriggerScene, CallbacksMayDeactivateTheirObjectAndDestroyTheOther) {
    // The gate's components are called in order: the first switches the object off, so the
    // log after it hears nothing.
    GameObject& gate = Box("Gate", {10, 0, 0}, glm::vec3(2));
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    gate.AddComponent<SwitchOffOnEnter>();
    ContactLog& after = gate.AddComponent<ContactLog>();
    // Tests false once the object is gone. The raw mover pointer is left dangling by then and must
    // not be used to find out.
    Ref<GameObject> moverRef = mover;
    MoveTo({10, 0, 0});
    EXPECT_TRUE(after.lines.empty());
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_FALSE(moverRef);
}

TEST_F(PhysicsScene, AFallingBodyFollowsItsTransformAndHitsTheFloorOnce) {
    Floor().AddComponent<ContactLog>();
    GameObject& crate = Box("Crate", {0, 3, 0}, glm::vec3(1));
    crate.AddComponent<Rigidbody>();
    ContactLog& log = crate.AddComponent<ContactLog>();
    // Two seconds; the 2.5 m drop takes about 0.7 s. The rest is spent lying on the floor, which
    // must not log further hits.
    Frames(120);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"hit Floor"});
    EXPECT_EQ(world.Find("Floor")->GetComponent<ContactLog>()->lines,
              std::vector<std::string>{"hit Crate"});
    EXPECT_GT(log.lastCollision.normal.y, 0.9f);  // from the floor up towards the crate
    // Each side's collision names the other object, so the crate's refers to the floor.
    EXPECT_EQ(&log.lastCollision.gameObject(), world.Find("Floor"));

    // Physics writes this body's pose to the transform, yet a position set from outside has to win
    // and move the body instead of being overwritten.
    crate.transform().SetPosition({5, 3, 0});  // a teleport
    Frames(1);
    EXPECT_NEAR(crate.transform().position().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsScene, AKinematicPieceTweenedOntoAnotherHitsItAndBothHear) {
    // A carried item swung onto a lever arm: both kinematic, neither simulated.
    GameObject& arm = Box("Arm", {0, 1, 0}, {2, 0.2f, 0.2f});
    arm.AddComponent<Rigidbody>().isKinematic = true;
    ContactLog& armLog = arm.AddComponent<ContactLog>();
    GameObject& item = Box("Item", {0, 3, 0}, glm::vec3(0.3f));
    item.AddComponent<Rigidbody>().isKinematic = true;
    ContactLog& itemLog = item.AddComponent<ContactLog>();
    // Ends in a slight overlap: the arm's top is at 1.1 m and the item's underside at 1.2 - 0.15 =
    // 1.05 m. The tween takes half of the 60 frames that follow.
    Tweens::Move(item.transform(), {0, 1.2f, 0}, 0.5f);
    Frames(60);
    EXPECT_EQ(armLog.lines, std::vector<std::string>{"hit Item"});
    EXPECT_EQ(itemLog.lines, std::vector<std::string>{"hit Arm"});
    EXPECT_GT(itemLog.lastCollision.normal.y, 0.9f);  // from the arm up towards the item
    // Kinematic bodies are not pushed apart, so the item stays exactly where the tween left it.
    EXPECT_NEAR(item.transform().position().y, 1.2f, 1e-4f);
}

// --- Rigidbodies -------------------------------------------------------------------------------

TEST_F(PhysicsScene, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float afterCall;  // velocity along x right after AddForce(10, 0, 0)
        float afterStep;  // and after one physics step
    };
    const float step = Time::fixedDeltaTime();
    // With a mass of 2, Force gives 10 / 2 times the step and Impulse 10 / 2 = 5, while
    // Acceleration and VelocityChange ignore the mass. The first two act over a step, so nothing
    // shows right after the call; the last two change the velocity at once.
    const Case cases[] = {
        {ForceMode::Force, 0, 10 * step / 2},
        {ForceMode::Acceleration, 0, 10 * step},
        {ForceMode::Impulse, 10.0f / 2, 10.0f / 2},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const Case& c : cases) {
        GameObject& ball = world.CreateObject("Ball");
        ball.AddComponent<SphereCollider>();
        Rigidbody& body = ball.AddComponent<Rigidbody>();
        body.mass = 2;
        body.useGravity = false;
        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body.velocity().x, c.afterCall, 1e-4f);
        // A frame exactly one fixed step long, so the force acts for one step.
        world.Step(step);
        EXPECT_NEAR(body.velocity().x, c.afterStep, 1e-4f);
        // Each case needs a new ball, since the velocity would carry over.
        world.DestroyNow(ball);
    }
}

TEST_F(PhysicsScene, AKinematicTriggerTurnedSolidAndDynamicTakesAForceAtOnce) {
    GameObject& camera = world.CreateObject("Camera");
    camera.transform().SetPosition({0, 5, 0});
    auto& collider = camera.AddComponent<SphereCollider>();
    collider.isTrigger = true;
    Rigidbody& body = camera.AddComponent<Rigidbody>();
    body.isKinematic = true;
    Frames(10);
    // While kinematic, the body does not fall.
    EXPECT_FLOAT_EQ(camera.transform().position().y, 5.0f);
    collider.isTrigger = false;
    body.isKinematic = false;
    // No frame is run since the flags changed. The force must act on a body that is already
    // dynamic, or it would be lost.
    body.AddForce({0, 0, 500});
    world.Step(Time::fixedDeltaTime());
    EXPECT_GT(body.velocity().z, 1.0f);
    EXPECT_GT(camera.transform().position().z, 0.0f);
    // Gravity applies as well from the same step on.
    EXPECT_LT(camera.transform().position().y, 5.0f);
}

// --- Character controller ----------------------------------------------------------------------

// Walks the controller every frame, falling at a steady speed, as the player's movement does.
class Walker : public Component {
public:
    // Horizontal velocity set by the tests; it stays in force on later frames until changed.
    glm::vec3 velocity{0.0f};
    // Move takes a displacement, hence the frame time. The steady 6 m/s downwards is 0.1 m in a 60
    // Hz frame and keeps the controller pressed to the ground.
    void Update() override {
        GetComponent<CharacterController>()->Move((velocity + glm::vec3(0, -6, 0)) *
                                                  Time::deltaTime());
    }
};

class CharacterScene : public PhysicsScene {
protected:
    // Starts 0.1 m above the floor and lets the Walker bring the player down, so the tests begin
    // grounded, one skin width up.
    void SetUp() override {
        Floor();
        player = &world.CreateObject("Player");
        player->transform().SetPosition({0, 0.1f, 0});
        controller = &player->AddComponent<CharacterController>();
        controller->center = {0, 1, 0};  // the object stands at the capsule's feet
        walker = &player->AddComponent<Walker>();
        Frames(30);
    }
    // The object's origin is at the feet only while the height is 2 m and the centre offset 1 m.
    float Feet() const { return player->transform().position().y; }
    GameObject* player;
    CharacterController* controller;
    Walker* walker;
};

TEST_F(CharacterScene, ClimbsAStepBelowItsStepOffsetAndNotOneAbove) {
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Feet(), controller->skinWidth, 0.01f);
    for (float height : {0.25f, 0.4f}) {
        GameObject& step = Box("Step", {3, height / 2, 0}, {2, height, 6});
        // Back to the start for each height. The player was left on or against the previous step,
        // and the Walker keeps moving it.
        player->transform().SetPosition({0, controller->skinWidth, 0});
        walker->velocity = {2, 0, 0};
        // 1.5 s at 2 m/s is 3 m, to the middle of the step, whose face is at x = 2.
        Frames(90);
        bool climbs = height < controller->stepOffset;
        EXPECT_EQ(player->transform().position().x > 2.5f, climbs) << height;
        EXPECT_NEAR(Feet(), (climbs ? height : 0.0f) + controller->skinWidth, 0.02f) << height;
        // The controller reports the motion it achieved, not the one asked for, so a blocked walk
        // reads 0.
        EXPECT_NEAR(controller->velocity().x, climbs ? 2.0f : 0.0f, 0.01f) << height;
        world.DestroyNow(step);
    }
}

TEST_F(CharacterScene, EntersTriggersAndStopsMeetingThemWhileDisabled) {
    GameObject& volume = Box("Volume", {2, 1, 0}, {1, 2, 4});
    volume.GetComponent<BoxCollider>()->isTrigger = true;
    ContactLog& log = volume.AddComponent<ContactLog>();
    walker->velocity = {3, 0, 0};
    // 40 frames at 3 m/s are 2 m, the middle of a volume that spans x from 1.5 to 2.5.
    Frames(40);  // halfway through
    EXPECT_EQ(log.lines, std::vector<std::string>{"enter Player"});
    controller->SetEnabled(false);
    float x = player->transform().position().x;
    Frames(10);
    // The Walker goes on calling Move, which must do nothing while the controller is disabled.
    EXPECT_EQ(player->transform().position().x, x);
    // The ray passes through the volume as well, but default queries skip triggers, so a hit could
    // only be the capsule.
    EXPECT_FALSE(Physics::Raycast({x, 1, -3}, {0, 0, 1}, 5.0f));
    controller->SetEnabled(true);
    Frames(60);
    // Disabling inside the volume reports no exit, and enabling there counts as a new enter. The 3
    // m walked afterwards leave the volume and give the one exit.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Player", "enter Player", "exit Player"}));
}

TEST_F(CharacterScene, ChangingTheHeightKeepsTheCapsuleCentre) {
    // Crouching: the capsule shrinks about its centre, then falls until it stands again; the
    // object (whose centre offset stays 1 m) sinks with it.
    controller->height = 1.0f;
    Frames(1);
    // The centre was 1 m plus the skin up. Half the new height above it, less the 0.1 m fallen,
    // puts the top at 1.4 m plus the skin. Shrinking towards the feet would put it about 0.4 m
    // lower, below the ray.
    EXPECT_TRUE(Physics::Raycast({0, 1.4f, -3}, {0, 0, 1}, 5.0f));  // it fell 0.1 m since
    Frames(30);
    // The object's origin is no longer at the feet, so the height is taken from the centre.
    float capsuleCentre = player->transform().position().y + controller->center.y;
    EXPECT_NEAR(capsuleCentre, 0.5f + controller->skinWidth, 0.01f);
    EXPECT_TRUE(Physics::Raycast({0, 0.8f, -3}, {0, 0, 1}, 5.0f));
    EXPECT_FALSE(Physics::Raycast({0, 1.3f, -3}, {0, 0, 1}, 5.0f));
}

// Each move sees what changed since the last sync, even with no step or frame in between: a
// wall carried along by another character's move, a trigger volume turned solid.
TEST_F(CharacterScene, AMoveMeetsWhatChangedJustBeforeIt) {
    GameObject& other = world.CreateObject("Other");
    other.transform().SetPosition({-10, 0.1f, 3});
    other.AddComponent<CharacterController>().center = {0, 1, 0};
    // A child of the other character, so its collider has to follow that character's Move.
    Box("Shield", {-10, 1, 1}, {4, 2, 0.2f}, &other);
    GameObject& gate = Box("Gate", {0, 1, 1}, {4, 2, 0.2f});
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    // Switched off so that only the shield can stop the player in the first case.
    gate.SetActive(false);
    Frames(2);
    const glm::vec3 start = player->transform().position();
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"carried",
         [&] {
             other.GetComponent<CharacterController>()->Move({10, 0, 0});
         }},
        {"turned solid",
         [&] {
             // Takes the shield away again, so only the gate can stop the player in the second
             // case.
             other.transform().SetPosition({-10, 0.1f, 3});
             gate.SetActive(true);
             // Lets the gate take part as a trigger first. The flag is then cleared with no frame
             // before the move, which must see it solid all the same.
             Frames(1);
             gate.GetComponent<BoxCollider>()->isTrigger = false;
         }},
    };
    for (const Case& c : cases) {
        player->transform().SetPosition(start);
        c.change();
        // Both walls have their near face at z = 0.9. Unblocked, the move would end at 1.2;
        // blocked, the capsule's radius keeps its centre well short of the face.
        controller->Move({0, 0, 1.2f});
        EXPECT_LT(player->transform().position().z, 0.5f) << c.name;
    }
}

// Frames shorter than the physics step leave some frames without one: the platform must be
// where the capsule meets it all the same.
TEST_F(CharacterScene, RidesAMovingParentWithoutBeingPushedOutOrLeftBehind) {
    GameObject& lift = Box("Lift", {0, 0.5f, 6}, {3, 0.2f, 3});
    // The lift is 0.2 m thick and centred at 0.5, so its top is at 0.6 m.
    player->transform().SetPosition({0, 0.6f + controller->skinWidth, 6});
    Frames(10);
    player->transform().SetParent(&lift.transform());
    // Taken after parenting, so it is the player's place on the lift. Riding properly means this
    // local position does not change, however the lift moves.
    glm::vec3 rest = player->transform().localPosition();
    // Rises and falls cancel out: 1.5 - 1 + 2 - 2.5 = 0. Each frame time therefore starts its
    // round at the same height.
    const glm::vec3 legs[] = {
        {0, 1.5f, 0}, {1, 0, 0.5f}, {0, -1, 0}, {-0.5f, 2, -0.5f}, {0, -2.5f, 0}};
    for (float frameTime : {1.0f / 30, 1.0f / 60, 1.0f / 240}) {
        for (glm::vec3 leg : legs) {
            Tweens::Move(lift.transform(), lift.transform().position() + leg, 0.5f);
            // Runs slightly past the 0.5 s tween, so the lift has arrived before the next leg is
            // measured from its position.
            for (float t = 0; t < 0.55f; t += frameTime) {
                world.Step(frameTime);
                glm::vec3 offset = player->transform().localPosition() - rest;
                // Checked every frame, since being pushed out or left behind for a single frame
                // would be gone again by the end of the leg.
                ASSERT_LT(glm::length(offset), 0.01f)
                    << "frames of " << frameTime << " s, leg " << leg.x << ", " << leg.y << ", "
                    << leg.z << ": off by " << offset.x << ", " << offset.y << ", " << offset.z;
            }
        }
    }
    EXPECT_TRUE(controller->isGrounded());
}

}  // namespace
}  // namespace lk
