// One frame of a 60 × 60 m level with everything the creatures and the view probe use at once:
// 200 colliders, 100 ray casts per frame and 20 or 40 navigation agents walking between random
// points, in a world stepped as the game steps it. The 40/20 ratio shows how cost grows with
// the number of agents.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Random.h"
#include "platform/scene/World.h"

namespace {

glm::vec3 RandomPoint() { return {lk::Random::Range(-28.f, 28.f), 0.f, lk::Random::Range(-28.f, 28.f)}; }

// Casts rays across the level every frame, as view probes and creature sensors do.
class RaySweep : public lk::Component {
public:
    int rays = 100;
    int hits = 0;
    void Update() override {
        for (int i = 0; i < rays; ++i) {
            const float angle = 6.2831853f * i / rays;
            lk::RaycastHit hit;
            hits += lk::Physics::Raycast({0, 1, 0}, {std::sin(angle), 0, std::cos(angle)}, hit, 40.f);
        }
    }
};

// Walks to a random point, then to another.
class Walker : public lk::Component {
public:
    void Update() override {
        auto* agent = GetComponent<lk::NavMeshAgent>();
        if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance)
            agent->SetDestination(RandomPoint());
    }
};

void LevelFrame(benchmark::State& state) {
    lk::Log::SetThreshold(lk::LogLevel::Error);
    lk::Random::Seed(7);
    lk::World world;
    world.AddSystem<lk::PhysicsSystem>();
    world.AddSystem<lk::NavigationSystem>();

    lk::GameObject& level = world.CreateObject("Level");
    level.SetActive(false);  // the surface bakes once everything below it is in place
    auto& surface = level.AddComponent<lk::NavMeshSurface>();
    surface.useColliders = true;
    lk::GameObject& floor = world.CreateObject("Floor", &level);
    floor.transform().SetPosition({0, -0.1f, 0});
    floor.AddComponent<lk::BoxCollider>().size = {60, 0.2f, 60};
    for (int i = 0; i < 199; ++i) {  // crates and pillars, kept off the middle
        lk::GameObject& crate = world.CreateObject("Crate" + std::to_string(i), &level);
        glm::vec3 p = RandomPoint();
        if (glm::length(p) < 4.f) p *= 4.f / std::max(glm::length(p), 0.1f);
        crate.transform().SetPosition({p.x, 0.75f, p.z});
        crate.AddComponent<lk::BoxCollider>().size = {1.2f, 1.5f, 1.2f};
    }
    level.SetActive(true);
    auto& sweep = world.CreateObject("Sweep").AddComponent<RaySweep>();

    const int agents = static_cast<int>(state.range(0));
    for (int i = 0; i < agents; ++i) {
        lk::GameObject& walker = world.CreateObject("Walker" + std::to_string(i));
        walker.transform().SetPosition(RandomPoint());
        walker.AddComponent<lk::NavMeshAgent>().stoppingDistance = 0.5f;
        walker.AddComponent<Walker>();
    }
    for (int frame = 0; frame < 120; ++frame) world.Step(1.f / 60.f);  // under way first
    for (auto _ : state) world.Step(1.f / 60.f);
    state.counters["agents"] = agents;
    state.counters["colliders"] = 200;
    state.counters["rays/frame"] = sweep.rays;
}
BENCHMARK(LevelFrame)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
