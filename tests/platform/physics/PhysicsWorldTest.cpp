// PhysicsWorld: bodies, queries, contact events, forces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace lk {
namespace {

// Builds small physics worlds, acts on them and checks what queries, contact events and body state
// say afterwards. Ray casts, overlaps and id checks are asked straight after bodies are created or
// changed, with no Step between. Contact and dynamics tests advance the world by kDt, so 50 steps
// make one simulated second. The contact list holds the events of the latest Step, so a test that
// spans several steps adds them to an EventTally after each one. The TriggerContacts tests share a
// trigger volume, a kinematic mover and such a tally through their fixture.
constexpr float kDt = 0.02f;

// The position is the centre and the extents are halves, so Box({0, 0, 3}, 0.5) has its near face
// at z = 2.5. Many expected distances below rest on this. Boxes are static unless the caller says
// otherwise.
BodyDef Box(glm::vec3 position, glm::vec3 halfExtents, BodyType type = BodyType::Static) {
    BodyDef def;
    def.shape.type = ShapeType::Box;
    def.shape.halfExtents = halfExtents;
    def.pose.position = position;
    def.type = type;
    return def;
}

// Unlike Box, the default type is Dynamic, so a sphere falls once the world is stepped unless its
// type or useGravity is changed.
BodyDef Sphere(glm::vec3 position, float radius, BodyType type = BodyType::Dynamic) {
    BodyDef def;
    def.shape.type = ShapeType::Sphere;
    def.shape.radius = radius;
    def.pose.position = position;
    def.type = type;
    return def;
}

// A horizontal square of two triangles facing up, side 2 * half, at height y.
BodyDef MeshFloor(float y, float half) {
    BodyDef def;
    def.shape.type = ShapeType::Mesh;
    def.shape.vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
    // The winding makes both faces point up. For 0, 2, 1 the edges (2h, 0, 2h) and (2h, 0, 0) have
    // a cross product along +Y. Swapping two indices would turn a triangle over, and rays from
    // above would pass through it.
    def.shape.indices = {0, 2, 1, 0, 3, 2};
    return def;
}

int Count(const std::vector<ContactEvent>& events, ContactEventType type) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const ContactEvent& event : events) count += event.type == type;
    return count;
}

// Counts events of each type over a number of steps.
struct EventTally {
    int enters = 0, exits = 0, collisions = 0;
    // Call this once after each Step: a second call would count the same events twice, and a
    // skipped one would lose them.
    void Add(const PhysicsWorld& world) {
        enters += Count(world.ContactEvents(), ContactEventType::TriggerEnter);
        exits += Count(world.ContactEvents(), ContactEventType::TriggerExit);
        collisions += Count(world.ContactEvents(), ContactEventType::CollisionEnter);
    }
};

// --- Ray casts ---------------------------------------------------------------------------------

TEST(RayCast, ReachesExactlyItsMaximumDistance) {
    struct Case {
        float surfaceDistance;
        float maxDistance;
        bool hits;
    };
    // The limit applies to the surface, not the centre: at 5.9 the box centre is 6.4 away, past
    // the maximum of 6.0, yet the ray hits. The pairs 5.9 / 6.1 and 29.5 / 30.5 bracket the limit
    // from both sides.
    const Case cases[] = {{5.9f, 6.0f, true},
                          {6.1f, 6.0f, false},
                          {0.5f, 6.0f, true},
                          {29.5f, 30.0f, true},
                          {30.5f, 30.0f, false}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        // The near face of the box is surfaceDistance ahead of the origin, along +Z.
        BodyId box = world.CreateBody(Box({0, 1, c.surfaceDistance + 0.5f}, glm::vec3(0.5f)));
        std::optional<RayHit> hit = world.RayCast({0, 1, 0}, {0, 0, 1}, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits) << "surface at " << c.surfaceDistance;
        // An expected miss ends here, since the empty optional must not be dereferenced.
        if (!hit) continue;
        EXPECT_EQ(hit->body, box);
        EXPECT_NEAR(hit->distance, c.surfaceDistance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.surfaceDistance, 1e-3f);
        // The normal points out of the surface, back towards the ray's origin.
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

TEST(RayCast, SeesOnlyLayersInItsMaskAndSkipsTriggersUnlessAsked) {
    struct Case {
        int layer;
        bool isTrigger;
        QueryFilter filter;
        bool hits;
    };
    // The first filter field is a bit mask in which bit n stands for layer n, and the second lets
    // triggers in. Layer 31 uses the top bit of the mask, hence the unsigned 1u. The last two
    // cases differ only in the trigger flag.
    const Case cases[] = {
        {0, false, {1u << 0}, true},
        {4, false, {1u << 0}, false},
        {4, false, {(1u << 0) | (1u << 4)}, true},
        {31, false, {1u << 31}, true},
        {0, true, {kAllLayers}, false},
        {0, true, {kAllLayers, true}, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        BodyDef def = Box({0, 0, 3}, glm::vec3(0.5f));
        def.layer = c.layer;
        def.isTrigger = c.isTrigger;
        world.CreateBody(def);
        EXPECT_EQ(world.RayCast({0, 0, 0}, {0, 0, 1}, 10.0f, c.filter).has_value(), c.hits)
            << "layer " << c.layer << " trigger " << c.isTrigger;
    }
}

TEST(RayCast, ReturnsTheClosestHitAndIgnoresTheBodyItStartsIn) {
    BodyDef capsule = Sphere({0, 0, 0}, 1.0f, BodyType::Kinematic);
    // Reuses the sphere's radius of 1 and its kinematic type; only the shape and height change.
    capsule.shape.type = ShapeType::Capsule;
    capsule.shape.height = 4.0f;
    // All three shapes enclose the ray's origin at (0, 0.2, 0), so a hit on the surrounding body
    // would show up as a wrong id or distance.
    for (const BodyDef& aroundDef :
         {Box({0, 0, 0}, glm::vec3(1.0f)), Sphere({0, 0, 0}, 1.0f, BodyType::Static), capsule}) {
        PhysicsWorld world;
        BodyId around = world.CreateBody(aroundDef);
        BodyId near = world.CreateBody(Box({0, 0, 3}, glm::vec3(0.5f)));
        world.CreateBody(Box({0, 0, 6}, glm::vec3(0.5f)));
        // The direction has length 2 on purpose. The expected 2.5 is the distance in world units
        // to the near face at 3 - 0.5; measured in multiples of the direction it would be 1.25.
        std::optional<RayHit> hit = world.RayCast({0, 0.2f, 0}, {0, 0, 2}, 10.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, near);
        EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);

        // With the near box ignored, the next face is at 6 - 0.5 = 5.5. The ignore field takes one
        // body, and the surrounding one must still be skipped without being named.
        QueryFilter ignoreNear;
        ignoreNear.ignore = near;
        hit = world.RayCast({0, 0.2f, 0}, {0, 0, 1}, 10.0f, ignoreNear);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
        EXPECT_NE(hit->body, around);
    }
}

TEST(RayCast, HitsTheFrontOfAMeshTriangleButNotItsBack) {
    PhysicsWorld world;
    BodyId floor = world.CreateBody(MeshFloor(0.0f, 5.0f));
    // At x = z = 1 the ray comes down on the diagonal that both triangles share, so the hit also
    // shows that there is no gap along the seam.
    std::optional<RayHit> down = world.RayCast({1, 2, 1}, {0, -1, 0}, 5.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, floor);
    EXPECT_NEAR(down->distance, 2.0f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
    // The mirrored ray from below has the same 2 units to go and range to spare, so only the
    // facing of the triangles can make it miss.
    EXPECT_FALSE(world.RayCast({1, -2, 1}, {0, 1, 0}, 5.0f));
}

TEST(RayCast, RefusesDegenerateRays) {
    PhysicsWorld world;
    world.CreateBody(Box({0, 0, 3}, glm::vec3(0.5f)));
    // A zero direction has no heading, and a zero or negative range leaves nothing to search; both
    // yield no hit. An infinite range is valid.
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 0}, 10.0f));
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 0.0f));
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, INFINITY));
}

// --- Sphere overlap ----------------------------------------------------------------------------

TEST(OverlapSphere, ListsBodiesTouchingTheSphereThatTheFilterLets) {
    PhysicsWorld world;
    BodyId floor = world.CreateBody(Box({0, -0.5f, 0}, {5, 0.5f, 5}));
    BodyDef wallDef = Box({2, 1, 0}, {0.5f, 1, 0.5f});
    wallDef.layer = 3;
    BodyId wall = world.CreateBody(wallDef);
    BodyDef volumeDef = Box({0, 1, 0}, glm::vec3(0.5f));
    volumeDef.isTrigger = true;
    BodyId volume = world.CreateBody(volumeDef);
    world.CreateBody(Box({-3, 1, 0}, glm::vec3(0.5f)));  // out of reach

    // The floor's top is 0.2 below the sphere's centre and the wall's face at x = 1.5 is 1.0 away,
    // both within 1.1. The vectors are compared in order, and the expected order is that of
    // creation.
    EXPECT_EQ(world.OverlapSphere({0.5f, 0.2f, 0}, 1.1f), (std::vector<BodyId>{floor, wall}));
    // The mask holds layer 0 alone, which drops the wall on layer 3.
    EXPECT_EQ(world.OverlapSphere({0.5f, 0.2f, 0}, 1.1f, {1u << 0}), (std::vector<BodyId>{floor}));
    EXPECT_EQ(world.OverlapSphere({0.5f, 0.2f, 0}, 1.1f, {kAllLayers, true}),
              (std::vector<BodyId>{floor, wall, volume}));
    // The floor's top is 0.1 below the centre, inside the radius of 0.2. From y = 0.5 in the next
    // checks it is out of reach.
    EXPECT_TRUE(world.CheckSphere({0, 0.1f, 0}, 0.2f));
    EXPECT_FALSE(world.CheckSphere({0, 0.5f, 0}, 0.2f));  // only the trigger is there
    EXPECT_TRUE(world.CheckSphere({0, 0.5f, 0}, 0.2f, {kAllLayers, true}));
    EXPECT_TRUE(world.OverlapSphere({0, 1, 0}, 0.0f).empty());
}

TEST(OverlapSphere, FindsAMeshUnderTheSphereAndABoxAroundIt) {
    PhysicsWorld world;
    BodyId floor = world.CreateBody(MeshFloor(0.0f, 5.0f));
    BodyId big = world.CreateBody(Box({0, 10, 0}, glm::vec3(3.0f)));
    // The mesh is a surface at y = 0, so a sphere of radius 0.2 touches it from 0.15 above but not
    // from 0.25.
    EXPECT_EQ(world.OverlapSphere({1, 0.15f, 1}, 0.2f), std::vector<BodyId>{floor});
    EXPECT_FALSE(world.CheckSphere({1, 0.25f, 1}, 0.2f));
    // The small sphere lies wholly inside the box and reaches none of its faces, so the box has to
    // count as solid.
    EXPECT_EQ(world.OverlapSphere({0, 10, 0}, 0.2f), std::vector<BodyId>{big});
}

// --- Ids ---------------------------------------------------------------------------------------

TEST(BodyIds, AStaleIdNeverReachesTheBodyThatReusesItsSlot) {
    PhysicsWorld world;
    BodyId first = world.CreateBody(Box({0, 0, 3}, glm::vec3(0.5f)));
    world.DestroyBody(first);
    BodyId second = world.CreateBody(Box({0, 0, 3}, glm::vec3(0.5f)));
    // The slot is the same for both ids, so validity cannot rest on the index alone.
    EXPECT_EQ(first.index, second.index);
    EXPECT_FALSE(world.IsValid(first));
    EXPECT_TRUE(world.IsValid(second));
    // These calls go through the stale id and must do nothing. Were the slot index enough, they
    // would destroy or disable the second box.
    world.DestroyBody(first);
    world.SetEnabled(first, false);
    world.SetPose(first, Pose{{0, 0, 10}, {1, 0, 0, 0}});
    EXPECT_EQ(world.BodyCount(), 1u);
    ASSERT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 10.0f));
    EXPECT_EQ(world.RayCast({0, 0, 0}, {0, 0, 1}, 10.0f)->body, second);
    EXPECT_FALSE(world.IsValid(BodyId{}));
}

TEST(BodyIds, BadDefinitionsAreRefusedWithAnError) {
    // Declared before the capture, whose callback refers to it, so that it also outlives the
    // capture.
    std::vector<std::string> errors;
    Log::Capture capture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    PhysicsWorld world;
    // One definition per kind of fault: a zero half height, a negative radius, an index of 9 with
    // only four vertices, and a position that is not a number.
    BodyDef flatBox = Box({0, 0, 0}, {1, 0, 1});
    BodyDef noRadius = Sphere({0, 0, 0}, -1.0f);
    BodyDef badMesh = MeshFloor(0, 1);
    badMesh.shape.indices = {0, 1, 9};
    BodyDef nanPose = Box({NAN, 0, 0}, glm::vec3(1));
    for (const BodyDef& def : {flatBox, noRadius, badMesh, nanPose})
        EXPECT_TRUE(world.CreateBody(def).IsNull());
    // One error per refused definition, and none of them leaves a body behind.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(world.BodyCount(), 0u);
}

TEST(BodyIds, DisabledBodiesLeaveTheWorldUntilEnabled) {
    PhysicsWorld world;
    BodyId box = world.CreateBody(Box({0, 0, 3}, glm::vec3(0.5f)));
    world.SetEnabled(box, false);
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 10.0f));
    // A pose set while the box is disabled is kept: once enabled, its near face is at 5 - 0.5 =
    // 4.5.
    world.SetPose(box, Pose{{0, 0, 5}, {1, 0, 0, 0}});
    world.SetEnabled(box, true);
    ASSERT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 10.0f));
    EXPECT_NEAR(world.RayCast({0, 0, 0}, {0, 0, 1}, 10.0f)->distance, 4.5f, 1e-3f);
}

// --- Contacts ----------------------------------------------------------------------------------

class TriggerContacts : public ::testing::Test {
protected:
    // The volume reaches from -1 to 1 on each axis, and the mover starts 3.5 units clear of it, so
    // no contact exists before a test moves it.
    void SetUp() override {
        BodyDef def = Box({0, 0, 0}, glm::vec3(1.0f));
        def.isTrigger = true;
        volume = world.CreateBody(def);
        mover = world.CreateBody(Sphere({0, 0, -5}, 0.5f, BodyType::Kinematic));
    }
    // Takes several steps at the new place, so an event wrongly repeated on later steps would show
    // in the tally.
    void MoveTo(glm::vec3 position, int steps = 5) {
        world.SetPose(mover, Pose{position, {1, 0, 0, 0}});
        for (int i = 0; i < steps; ++i) {
            world.Step(kDt);
            tally.Add(world);
        }
    }
    PhysicsWorld world;
    BodyId volume, mover;
    // The framework builds a new fixture for each test, so the counts start at zero.
    EventTally tally;
};

TEST_F(TriggerContacts, EnterAndExitAreReportedOncePerVisit) {
    // All three positions overlap the volume, so together they are one visit with a single enter.
    MoveTo({0, 0, -0.8f});
    MoveTo({0, 0, 0});
    MoveTo({0, 0, 0.8f});
    EXPECT_EQ(tally.enters, 1);
    EXPECT_EQ(tally.exits, 0);
    MoveTo({0, 0, 5});
    EXPECT_EQ(tally.exits, 1);
    MoveTo({0, 0, 0});
    EXPECT_EQ(tally.enters, 2);
    EXPECT_EQ(tally.collisions, 0);
}

TEST_F(TriggerContacts, EventsNameBothBodies) {
    world.SetPose(mover, Pose{{0, 0, 0}, {1, 0, 0, 0}});
    world.Step(kDt);
    ASSERT_EQ(world.ContactEvents().size(), 1u);
    const ContactEvent& event = world.ContactEvents()[0];
    EXPECT_EQ(event.type, ContactEventType::TriggerEnter);
    // Which body comes first in an event is left open, so either order passes.
    EXPECT_TRUE((event.a == volume && event.b == mover) || (event.a == mover && event.b == volume));
}

TEST_F(TriggerContacts, ABodyDisabledOrReplacedInsideReportsANewEnterAndNoExit) {
    MoveTo({0, 0, 0});
    // Disabling drops the contact silently, and enabling the volume again with the mover still
    // inside starts a new one.
    world.SetEnabled(volume, false);
    MoveTo({0, 0, 0});
    EXPECT_EQ(tally.exits, 0);
    world.SetEnabled(volume, true);
    MoveTo({0, 0, 0});
    EXPECT_EQ(tally.enters, 2);

    world.DestroyBody(mover);
    // The new mover may take over the old one's slot, yet it must count as a newcomer and get its
    // own enter.
    mover = world.CreateBody(Sphere({0, 0, 0}, 0.5f, BodyType::Kinematic));
    MoveTo({0, 0, 0});
    EXPECT_EQ(tally.enters, 3);
    EXPECT_EQ(tally.exits, 0);
}

TEST_F(TriggerContacts, LayersThatDoNotCollideNeverMeet) {
    world.SetLayer(mover, 5);
    world.SetLayersCollide(0, 5, false);
    MoveTo({0, 0, 0});
    EXPECT_EQ(tally.enters, 0);
    world.SetLayersCollide(0, 5, true);
    MoveTo({0, 0, 0});
    EXPECT_EQ(tally.enters, 1);
    // The mover stays inside, but layers 0 and 6 no longer collide. Unlike disabling a body, this
    // ends the contact with an exit.
    world.SetLayer(mover, 6);
    world.SetLayersCollide(0, 6, false);
    MoveTo({0, 0, 0});
    EXPECT_EQ(tally.exits, 1);
}

TEST(Collisions, ABodyLandingAndRestingReportsOneEnter) {
    PhysicsWorld world;
    BodyId floor = world.CreateBody(Box({0, -0.5f, 0}, {5, 0.5f, 5}));
    BodyId ball = world.CreateBody(Sphere({0, 2, 0}, 0.5f));
    EventTally tally;
    ContactEvent first;
    // 200 steps are 4 s. The ball's 1.5 m drop takes about 0.55 s, so most of the run checks that
    // resting contact adds no further enters.
    for (int i = 0; i < 200; ++i) {
        world.Step(kDt);
        // Must run before Add, which raises the count and would close this branch before the first
        // event is saved.
        if (tally.collisions == 0 && !world.ContactEvents().empty())
            first = world.ContactEvents()[0];
        tally.Add(world);
    }
    EXPECT_EQ(tally.collisions, 1);
    EXPECT_NEAR(world.GetPose(ball).position.y, 0.5f, 0.02f);
    EXPECT_TRUE((first.a == floor && first.b == ball) || (first.a == ball && first.b == floor));
    // The normal points from b towards a, so it is flipped when the floor is a.
    glm::vec3 upFromFloor = first.b == floor ? first.normal : -first.normal;
    EXPECT_GT(upFromFloor.y, 0.9f);
}

TEST(Collisions, StaticAndKinematicBodiesDoNotReportCollisions) {
    PhysicsWorld world;
    world.CreateBody(Box({0, 0, 0}, glm::vec3(1.0f)));
    world.CreateBody(Box({0, 0.5f, 0}, glm::vec3(1.0f), BodyType::Kinematic));
    // The boxes overlap deeply, so contact is certain and the empty list comes from their types.
    world.Step(kDt);
    EXPECT_TRUE(world.ContactEvents().empty());
}

TEST(Collisions, TwoKinematicBodiesMeetOncePerTouchAndStayWhereTheyAreMoved) {
    PhysicsWorld world;
    BodyId platform = world.CreateBody(Box({0, 0, 0}, glm::vec3(1.0f), BodyType::Kinematic));
    BodyId pursuer = world.CreateBody(Sphere({0, 0, -5}, 0.5f, BodyType::Kinematic));
    EventTally tally;
    ContactEvent first;
    // The sphere touches the platform's face at z = -1 once its centre passes -1.5. So -1.4 starts
    // a touch that lasts through both -1.0 steps, -3.0 parts the two, and the last -1.2 touches
    // again.
    for (float z : {-3.0f, -1.4f, -1.2f, -1.0f, -1.0f, -3.0f, -1.2f}) {
        world.SetPose(pursuer, Pose{{0, 0, z}, {1, 0, 0, 0}});
        world.Step(kDt);
        if (tally.collisions == 0 && !world.ContactEvents().empty())
            first = world.ContactEvents()[0];
        tally.Add(world);
    }
    EXPECT_EQ(tally.collisions, 2);  // the first touch and the touch after parting
    EXPECT_EQ(tally.enters + tally.exits, 0);
    EXPECT_TRUE((first.a == platform && first.b == pursuer) ||
                (first.a == pursuer && first.b == platform));
    glm::vec3 towardsPursuer = first.b == platform ? first.normal : -first.normal;
    EXPECT_LT(towardsPursuer.z, -0.9f);
    // Neither pushes the other: kinematic bodies go only where their poses put them.
    EXPECT_NEAR(world.GetPose(platform).position.z, 0.0f, 1e-5f);
    EXPECT_NEAR(world.GetPose(pursuer).position.z, -1.2f, 1e-5f);
}

TEST(Collisions, AFallingBodyPassesThroughAFloorOnALayerItIgnores) {
    PhysicsWorld world;
    BodyDef floorDef = Box({0, -0.5f, 0}, {5, 0.5f, 5});
    floorDef.layer = 7;
    world.CreateBody(floorDef);
    world.SetLayersCollide(0, 7, false);
    BodyId ball = world.CreateBody(Sphere({0, 1, 0}, 0.25f));
    // One second of free fall is about 4.9 m, which carries the ball from y = 1 well below the
    // floor's underside at -1. Had it landed, it would rest at 0.25.
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    EXPECT_LT(world.GetPose(ball).position.y, -1.0f);
}

// --- Dynamics ----------------------------------------------------------------------------------

TEST(Dynamics, ForcesActOverOneStepAndImpulsesAtOnce) {
    PhysicsWorld world;
    BodyDef def = Sphere({0, 10, 0}, 0.5f);
    def.mass = 2.0f;
    // Without gravity, the velocity comes only from the forces and impulses given here.
    def.useGravity = false;
    BodyId ball = world.CreateBody(def);
    world.AddForce(ball, {10, 0, 0});
    world.Step(kDt);
    // Force times step over mass: 10 * 0.02 / 2 = 0.1.
    EXPECT_NEAR(world.Velocity(ball).x, 10.0f * kDt / 2.0f, 1e-5f);
    world.Step(kDt);  // the force was used up by the first step
    EXPECT_NEAR(world.Velocity(ball).x, 10.0f * kDt / 2.0f, 1e-5f);
    // An impulse changes velocity without waiting for a Step: 4 / 2 = 2.
    world.AddImpulse(ball, {0, 0, 4});
    EXPECT_NEAR(world.Velocity(ball).z, 2.0f, 1e-5f);
    world.SetVelocity(ball, {0, 0, 0});
    world.SetLinearDrag(ball, 5.0f);
    world.AddImpulse(ball, {2, 0, 0});
    world.Step(kDt);
    // The impulse gives 2 / 2 = 1, and drag divides it by 1 + 5 * 0.02, leaving about 0.909. The
    // tolerance is tight enough to tell this from a plain 1 - 0.1 = 0.9.
    EXPECT_NEAR(world.Velocity(ball).x, 1.0f / (1.0f + 5.0f * kDt), 1e-5f);
}

TEST(Dynamics, GravityPullsOnlyDynamicBodiesThatUseIt) {
    PhysicsWorld world;
    BodyId falling = world.CreateBody(Sphere({0, 10, 0}, 0.5f));
    BodyDef floatingDef = Sphere({5, 10, 0}, 0.5f);
    floatingDef.useGravity = false;
    BodyId floating = world.CreateBody(floatingDef);
    BodyId held = world.CreateBody(Sphere({10, 10, 0}, 0.5f, BodyType::Kinematic));
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    // The exact fall after 1 s is 4.905 m. Stepwise integration ends about 0.1 m away from that,
    // which the wide tolerance allows for.
    EXPECT_NEAR(world.GetPose(falling).position.y, 10.0f - 0.5f * 9.81f * 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(world.GetPose(floating).position.y, 10.0f);
    EXPECT_FLOAT_EQ(world.GetPose(held).position.y, 10.0f);

    // Both changes are made on live bodies and must take effect on the very next step.
    world.SetBodyType(held, BodyType::Dynamic);
    world.SetGravityEnabled(floating, true);
    world.Step(kDt);
    EXPECT_LT(world.GetPose(held).position.y, 10.0f);
    EXPECT_LT(world.GetPose(floating).position.y, 10.0f);
}

TEST(Dynamics, AKinematicBodyMovedByPoseCarriesTheVelocityOfTheMove) {
    PhysicsWorld world;
    BodyId pusher = world.CreateBody(Box({0, 0, 0}, glm::vec3(0.5f), BodyType::Kinematic));
    world.SetPose(pusher, Pose{{0.1f, 0, 0}, {1, 0, 0, 0}});
    world.Step(kDt);
    // The velocity is the move divided by the step, 0.1 / 0.02 = 5, so it is read after the Step
    // that carries out the move.
    EXPECT_NEAR(world.Velocity(pusher).x, 0.1f / kDt, 1e-3f);
}

}  // namespace
}  // namespace lk
