// Physics cost per frame in a level of the game's size: a 60 × 60 m floor, 200 colliders (walls
// and crates, trigger volumes, moving platforms, a few simulated bodies), a walking character
// and 100 rays a frame, at 60 frames per second.
//
//   BM_LevelFrame       the whole frame of the world: sync, fixed steps, contacts, rays, moves
//   BM_LevelFrameNoRays the same without the rays, to tell their share
//   BM_Rays100          only the 100 rays against the level
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfSize = 30.0f;

glm::vec3 RandomSpot(float y) {
    return {Random::Range(-kHalfSize + 2, kHalfSize - 2), y,
            Random::Range(-kHalfSize + 2, kHalfSize - 2)};
}

// Casts rays from random points of the level in random directions, as probes and sight lines
// do, with the reach the game uses.
class RayProbe : public Component {
public:
    int raysPerFrame = 100;
    int hits = 0;
    void Update() override {
        for (int i = 0; i < raysPerFrame; ++i) {
            glm::vec3 direction = Random::InsideUnitSphere() + glm::vec3(0, 0.01f, 0);
            RaycastHit hit;
            hits += Physics::Raycast(RandomSpot(Random::Range(0.5f, 3.0f)), direction, hit,
                                     i % 10 == 0 ? 30.0f : 6.0f);
        }
    }
};

// Moves its object back and forth along a direction, as a tweened lift or door does.
class Shuttle : public Component {
public:
    glm::vec3 velocity{0.0f};
    float period = 2.0f;
    void LateUpdate() override {
        float phase = float(std::fmod(Time::time(), double(2 * period)));
        transform().Translate(velocity * Time::deltaTime() * (phase < period ? 1.0f : -1.0f));
    }
};

// Walks the character in a wide circle, falling as the player does.
class CircleWalker : public Component {
public:
    void Update() override {
        float angle = float(Time::time()) * 0.3f;
        glm::vec3 walk(std::cos(angle) * 4.0f, -6.0f, std::sin(angle) * 4.0f);
        GetComponent<CharacterController>()->Move(walk * Time::deltaTime());
    }
};

struct Level {
    explicit Level(int raysPerFrame) {
        Random::Seed(7);
        world.AddSystem<PhysicsSystem>();
        Place("Floor", {0, -0.5f, 0}).AddComponent<BoxCollider>().size = {60, 1, 60};
        for (int i = 0; i < 120; ++i) {  // walls and crates
            GameObject& block = Place("Block", RandomSpot(1.0f));
            block.transform().SetEulerAngles({0, Random::Range(0.0f, 90.0f), 0});
            block.AddComponent<BoxCollider>().size = {Random::Range(0.5f, 6.0f), 2,
                                                      Random::Range(0.5f, 2.0f)};
        }
        for (int i = 0; i < 30; ++i)  // pillars
            Place("Pillar", RandomSpot(1.5f)).AddComponent<CapsuleCollider>().height = 3;
        for (int i = 0; i < 25; ++i) {  // trigger volumes
            auto& volume = Place("Volume", RandomSpot(1.0f)).AddComponent<BoxCollider>();
            volume.size = {3, 2, 3};
            volume.isTrigger = true;
        }
        for (int i = 0; i < 14; ++i) {  // moving platforms
            GameObject& platform = Place("Platform", RandomSpot(0.5f));
            platform.AddComponent<BoxCollider>().size = {3, 0.3f, 3};
            platform.AddComponent<Shuttle>().velocity = {0, 1.5f, 0};
        }
        for (int i = 0; i < 10; ++i) {  // simulated bodies
            GameObject& ball = Place("Ball", RandomSpot(4.0f));
            ball.AddComponent<SphereCollider>().radius = 0.3f;
            ball.AddComponent<Rigidbody>();
        }
        GameObject& player = Place("Player", {0, 1.1f, 0});
        player.AddComponent<CharacterController>();
        player.AddComponent<CircleWalker>();
        if (raysPerFrame > 0)
            Place("Probe", {0, 0, 0}).AddComponent<RayProbe>().raysPerFrame = raysPerFrame;
        for (int i = 0; i < 120; ++i) world.Step(kFrame);  // let the bodies settle
    }
    GameObject& Place(const char* name, glm::vec3 position) {
        GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        return object;
    }
    World world;
};

// Reports the share of a 60 fps frame (16.7 ms) that one frame's work takes.
void RunFrames(benchmark::State& state, int raysPerFrame) {
    Level level(raysPerFrame);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) level.world.Step(kFrame);
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["bodies"] =
        double(level.world.GetSystem<PhysicsSystem>()->physics().BodyCount());
    state.counters["budget share"] = spent.count() / double(state.iterations()) / kFrame;
}

void BM_LevelFrame(benchmark::State& state) {
    RunFrames(state, 100);
}
void BM_LevelFrameNoRays(benchmark::State& state) {
    RunFrames(state, 0);
}

void BM_Rays100(benchmark::State& state) {
    Level level(0);
    RayProbe& probe = level.Place("Probe", {0, 0, 0}).AddComponent<RayProbe>();
    for (auto _ : state) probe.Update();
    state.counters["hit share"] = double(probe.hits) / (100.0 * double(state.iterations()));
}

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameNoRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lk

BENCHMARK_MAIN();
