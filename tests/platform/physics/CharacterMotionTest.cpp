// The character capsule: collide and slide, steps, slopes, walls, corners, triggers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace lk {
namespace {

// Used both to turn velocities into a displacement per move and as the length of each world step,
// so the two stay in agreement.
constexpr float kFrame = 1.0f / 60.0f;
// The gap the capsule keeps from surfaces. A resting capsule has its feet at this height above the
// ground, not at 0.
constexpr float kSkin = 0.08f;

// Takes half extents, so {1, 0.5, 3} is a box of 2 by 1 by 6 m. The default rotation is the
// identity, as glm's quaternion constructor takes w first.
BodyDef Box(glm::vec3 position, glm::vec3 halfExtents, glm::quat rotation = {1, 0, 0, 0}) {
    BodyDef def;
    def.shape.type = ShapeType::Box;
    def.shape.halfExtents = halfExtents;
    def.pose = Pose{position, rotation};
    return def;
}

// A floor whose top is y = 0, and a capsule 2 m tall, radius 0.5, standing on it at the origin.
class Character : public ::testing::Test {
protected:
    // Ends with a second of falling, so each test starts with a capsule that has settled and with
    // flags from a real move.
    void SetUp() override {
        world.CreateBody(Box({0, -0.5f, 0}, {50, 0.5f, 50}));
        CharacterDef def;
        def.position = {0, 1.0f + kSkin, 0};
        def.skinWidth = kSkin;
        capsule = world.CreateCharacter(def);
        Fall();
    }
    glm::vec3 Position() const { return world.GetPose(capsule).position; }
    // Subtracts half of the 2 m height, so it is meaningful only while the capsule has its
    // original size.
    float Feet() const { return Position().y - 1.0f; }
    // Frames of walking at `velocity` (m/s, horizontal) while falling at 5 m/s.
    void Walk(glm::vec3 velocity, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            // MoveCharacter takes a displacement, not a velocity. The steady 5 m/s downwards,
            // about 0.083 m a frame, keeps pressing the capsule to the ground. flags is
            // overwritten each time and describes only the last frame of the walk.
            flags = world.MoveCharacter(capsule, (velocity + glm::vec3(0, -5, 0)) * kFrame);
            world.Step(kFrame);
        }
    }
    void Fall() { Walk({0, 0, 0}, 1.0f); }

    PhysicsWorld world;
    BodyId capsule;
    uint32_t flags = CollisionNone;
};

TEST_F(Character, RestsOnTheGroundOneSkinAbove) {
    // Centre at 4 m; one second of falling covers up to 5 m, more than the 2.92 m to the resting
    // height.
    world.SetPose(capsule, Pose{{0, 4, 0}, {1, 0, 0, 0}});
    Fall();
    EXPECT_TRUE(world.IsGrounded(capsule));
    EXPECT_EQ(flags, uint32_t(CollisionBelow));
    EXPECT_NEAR(Feet(), kSkin, 0.01f);
    // An upward move that meets nothing also clears the grounded state, which always reflects the
    // latest move.
    EXPECT_EQ(world.MoveCharacter(capsule, {0, 0.5f, 0}), uint32_t(CollisionNone));
    EXPECT_FALSE(world.IsGrounded(capsule));
}

TEST_F(Character, ClimbsStepsNoHigherThanItsStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    // The step offset is left at its default, and these heights bracket it between 0.28 and 0.34
    // m.
    const Case cases[] = {{0.1f, true},   {0.2f, true},   {0.28f, true},
                          {0.34f, false}, {0.45f, false}, {1.0f, false}};
    for (const Case& c : cases) {
        // Spans x from 2 to 4 with its top at the case's height.
        BodyId step = world.CreateBody(Box({3, c.height / 2, 0}, {1, c.height / 2, 3}));
        // From about 0.008 to 0.25 m a frame. The duration is 2.7 m divided by the speed, so an
        // unhindered walk ends on top of the step at each speed.
        for (float speed : {0.5f, 2.0f, 15.0f}) {
            world.SetPose(capsule, Pose{{0, 1 + kSkin, 0}, {1, 0, 0, 0}});
            Fall();
            Walk({speed, 0, 0}, 2.7f / speed);
            if (c.climbs) {
                EXPECT_GT(Position().x, 2.2f) << "step " << c.height << " at " << speed;
                EXPECT_NEAR(Feet(), c.height + kSkin, 0.02f) << "step " << c.height;
            } else {
                // The step's face is at x = 2, and a blocked capsule keeps its centre at least one
                // radius before it.
                EXPECT_LT(Position().x, 2.0f - 0.5f) << "step " << c.height << " at " << speed;
                EXPECT_LT(Feet(), 0.1f + kSkin) << "step " << c.height;
            }
        }
        // Removed before the next case, whose step stands in the same place.
        world.DestroyBody(step);
    }
}

TEST_F(Character, WalksUpSlopesWithinItsLimitOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{15, true}, {30, true}, {40, true}, {50, false}, {65, false}};
    for (const Case& c : cases) {
        // A ramp rising along +X from the floor at x = 1.
        float angle = glm::radians(c.degrees);
        glm::vec3 up(-std::sin(angle), std::cos(angle), 0);
        glm::vec3 along(std::cos(angle), std::sin(angle), 0);
        // Places the near edge of the top face at (1, 0, 0): half the length along the slope, then
        // half the thickness down from the surface. At 30 degrees the centre is about (5.58, 2.07,
        // 0).
        glm::vec3 center = glm::vec3(1, 0, 0) + along * 5.0f - up * 0.5f;
        BodyId ramp =
            world.CreateBody(Box(center, {5, 0.5f, 3}, glm::angleAxis(angle, glm::vec3(0, 0, 1))));
        world.SetPose(capsule, Pose{{0, 1 + kSkin, 0}, {1, 0, 0, 0}});
        Fall();
        Walk({2, 0, 0}, 1.5f);
        if (c.climbs) {
            // The walk is 3 m long, which could reach 2 m past the foot of the ramp. The test asks
            // for the height found at 0.8 m, about 0.46 m at 30 degrees.
            EXPECT_GT(Feet(), 0.8f * std::tan(angle)) << c.degrees << " degrees";
        } else {
            // Leaves room for the round bottom to ride up a little at the foot. Climbing 50
            // degrees to the same 0.8 m would give about 0.95 m.
            EXPECT_LT(Feet(), 0.45f) << c.degrees << " degrees";
        }
        world.DestroyBody(ramp);
    }
}

TEST_F(Character, SlidesAlongAWallItWalksInto) {
    world.CreateBody(Box({0, 1, 2}, {10, 1, 0.5f}));  // its face at z = 1.5
    // Unhindered this would reach 3 m on both axes. The wall takes the z part and the slide must
    // keep most of the x part.
    Walk({2, 0, 2}, 1.5f);
    EXPECT_LE(Position().z, 1.5f - 0.5f);
    EXPECT_GT(Position().z, 1.5f - 0.5f - 2 * kSkin);
    EXPECT_GT(Position().x, 2.0f);
    // Tested as a bit, since the floor can set CollisionBelow in the same move.
    EXPECT_TRUE(flags & CollisionSides);
}

// Walls meeting at corners, inner and outer, with seams between boxes: the capsule pushed into
// them for a while never gets past them.
TEST_F(Character, DoesNotPassThroughCorners) {
    struct Case {
        const char* name;
        std::vector<BodyDef> walls;
        glm::vec3 velocity;
        bool (*outside)(glm::vec3);  // where the capsule's centre may be
    };
    // The bounds are wall faces less the 0.5 m radius: a face at x = 1.5 gives 1.0. For the outer
    // corner the centre may pass on either side of the box, so one of the two conditions is
    // enough.
    const Case cases[] = {
        {"inner corner",
         {Box({2, 1, 0}, {0.5f, 1, 5}), Box({0, 1, 2}, {5, 1, 0.5f})},
         {3, 0, 3},
         [](glm::vec3 p) { return p.x <= 1.0f && p.z <= 1.0f; }},
        {"seam between two boxes",
         {Box({2, 1, -1}, {0.5f, 1, 1}), Box({2, 1, 1}, {0.5f, 1, 1})},
         {4, 0, 0.3f},
         [](glm::vec3 p) { return p.x <= 1.0f; }},
        {"acute wedge",
         {Box({2, 1, 0}, {0.5f, 1, 5}),
          Box({0, 1, 1.5f}, {4, 1, 0.5f}, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)))},
         {3, 0, 0.5f},
         [](glm::vec3 p) { return p.x <= 1.0f; }},
        {"outer corner",
         {Box({1.5f, 1, 1.5f}, {1, 1, 1})},
         {3, 0, 3},
         [](glm::vec3 p) { return p.x <= 0.5f || p.z <= 0.5f; }},
    };
    for (const Case& c : cases) {
        // A world of its own for each case, so walls from earlier cases and the fixture's capsule
        // play no part.
        PhysicsWorld w;
        w.CreateBody(Box({0, -0.5f, 0}, {50, 0.5f, 50}));
        for (const BodyDef& wall : c.walls) w.CreateBody(wall);
        CharacterDef def;
        def.position = {0, 1 + kSkin, 0};
        BodyId body = w.CreateCharacter(def);
        for (int frame = 0; frame < 180; ++frame) {
            w.MoveCharacter(body, (c.velocity + glm::vec3(0, -5, 0)) * kFrame);
            // Checked after each of the 180 moves, so a capsule that slips through and comes back
            // is caught too.
            ASSERT_TRUE(c.outside(w.GetPose(body).position))
                << c.name << " frame " << frame << " at " << w.GetPose(body).position.x << ", "
                << w.GetPose(body).position.z;
        }
    }
}

TEST_F(Character, StopsUnderACeiling) {
    world.CreateBody(Box({0, 3.5f, 0}, {5, 0.5f, 5}));  // underside at y = 3
    // A single 2 m move would carry the top from about 2.08 to 4.08 m, right into the ceiling. It
    // has to be stopped on the way, one skin below 3 m.
    uint32_t hit = world.MoveCharacter(capsule, {0, 2, 0});
    EXPECT_EQ(hit, uint32_t(CollisionAbove));
    EXPECT_NEAR(Position().y + 1, 3 - kSkin, 0.01f);
}

TEST_F(Character, EntersAndLeavesTriggerVolumes) {
    BodyDef volumeDef = Box({3, 1, 0}, {0.5f, 1, 2});
    volumeDef.isTrigger = true;
    world.CreateBody(volumeDef);
    int enters = 0, exits = 0;
    for (float t = 0; t < 3; t += kFrame) {
        world.MoveCharacter(capsule, glm::vec3(3, -5, 0) * kFrame);
        world.Step(kFrame);
        // Read after each step and summed over the walk, so a repeated enter while inside would
        // raise the count above 1.
        for (const ContactEvent& event : world.ContactEvents()) {
            enters += event.type == ContactEventType::TriggerEnter;
            exits += event.type == ContactEventType::TriggerExit;
        }
    }
    EXPECT_GT(Position().x, 5.0f);  // walked through: the volume blocks nothing
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(Character, ADisabledCharacterNeitherMovesNorMeetsAnything) {
    world.SetEnabled(capsule, false);
    glm::vec3 before = Position();
    EXPECT_EQ(world.MoveCharacter(capsule, {1, 0, 0}), uint32_t(CollisionNone));
    EXPECT_EQ(Position(), before);
    // The ray runs at chest height through the capsule's axis, clear of the floor, so only the
    // capsule can be hit. It must vanish and return without a step in between.
    EXPECT_FALSE(world.RayCast({0, 1, -3}, {0, 0, 1}, 5.0f));
    world.SetEnabled(capsule, true);
    EXPECT_TRUE(world.RayCast({0, 1, -3}, {0, 0, 1}, 5.0f));
}

TEST_F(Character, KeepsItsCentreWhenCrouchingAndIsPushedUpWhenStandingOnTheFloor) {
    glm::vec3 standing = Position();
    world.SetCharacterSize(capsule, 0.5f, 1.0f);
    // The size changes about the centre, which leaves the feet 0.5 m higher until the capsule
    // falls.
    EXPECT_EQ(Position(), standing);
    Fall();
    EXPECT_NEAR(Position().y, 0.5f + kSkin, 0.01f);
    world.SetCharacterSize(capsule, 0.5f, 2.0f);  // its feet are now 0.5 m inside the floor
    // Even a zero move must resolve the overlap that growing has caused.
    world.MoveCharacter(capsule, {0, 0, 0});
    EXPECT_NEAR(Feet(), kSkin, 0.01f);
}

TEST_F(Character, IsBlockedOnlyByLayersThatCollideWithIts) {
    BodyDef wallDef = Box({2, 1, 0}, {0.5f, 1, 5});
    wallDef.layer = 9;
    world.CreateBody(wallDef);
    // Switches off this pair of layers only, so the floor still holds the capsule. Colliding, the
    // wall would stop the centre near x = 1 instead of letting it walk 4.5 m.
    world.SetLayersCollide(0, 9, false);
    Walk({3, 0, 0}, 1.5f);
    EXPECT_GT(Position().x, 3.0f);
}

}  // namespace
}  // namespace lk
