// Wanderers and fliers: centres drawn without repetition, a wanderer off the navigation mesh
// waiting in place, a taken item flung away and gone 10 s later (or left be without a body).
#include <gtest/gtest.h>

#include <set>

#include "creatures/Wanderers.h"
#include "game/GameTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

class Wanderers : public GameTest {};

TEST_F(Wanderers, EveryCentreOncePerCycleAndNoDestinationWithoutAMesh) {
    lk::GameObject& o = world.CreateObject("Critter");
    o.SetActive(false);
    auto& agent = o.AddComponent<lk::NavMeshAgent>();
    auto& walker = o.AddComponent<RandomMovement>();
    walker.agent = &agent;
    walker.isRun = true;
    for (const char* name : {"A", "B", "C"})
        walker.centrePoints.push_back(&world.CreateObject(name).transform());
    std::set<lk::Transform*> cycle;
    for (int i = 0; i < 3; ++i) cycle.insert(walker.RanDom().get());
    EXPECT_EQ(cycle.size(), 3u);
    EXPECT_TRUE(walker.points.empty());
    EXPECT_TRUE(walker.RanDom());  // a new cycle
    EXPECT_EQ(walker.points.size(), 2u);

    o.SetActive(true);  // no navigation mesh anywhere: it stands and retries
    Seconds(1);
    EXPECT_TRUE(walker.checkRun);
    EXPECT_EQ(walker.point, glm::vec3(0.0f));
}

TEST_F(Wanderers, ATakenItemIsFlungAwayAndSwitchedOffTenSecondsLater) {
    world.AddSystem<lk::PhysicsSystem>();
    lk::GameObject& item = world.CreateObject("Egg");
    item.SetActive(false);
    auto& fly = item.AddComponent<FlyItem>();
    fly.IsTake = true;
    item.SetActive(true);  // no body: nothing happens
    Seconds(11);
    EXPECT_TRUE(item.activeSelf());

    lk::GameObject& thrown = world.CreateObject("Hammer");
    thrown.SetActive(false);
    thrown.AddComponent<lk::BoxCollider>();
    auto& body = thrown.AddComponent<lk::Rigidbody>();
    auto& flung = thrown.AddComponent<FlyItem>();
    flung.IsTake = true;
    flung.body = &body;
    thrown.transform().SetEulerAngles({0, 45, 0});
    thrown.SetActive(true);
    Frames(2);
    EXPECT_LT(body.velocity().z, -1.0f);  // the impulse sends it backwards
    Seconds(5);
    thrown.SetActive(false);  // off before its 10 s: the countdown goes with it
    EXPECT_NEAR(thrown.transform().eulerAngles().y, 0.0f, 1e-3f);
    thrown.SetActive(true);  // thrown again, a new countdown
    Seconds(9.5f);
    EXPECT_TRUE(thrown.activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(thrown.activeSelf());
}

}  // namespace
