// Navigation cost on a 60 × 60 m level with pillars and walls: one crowd step of 20 and of 40
// agents walking between random points (the frame cost the agents add), and baking the level
// against loading its cache (what the cache saves on each map load).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/nav/Navigation.h"

namespace {

lk::NavGeometry Level() {
    lk::NavGeometry level;
    const glm::mat4 identity(1.0f);
    level.AddBox(identity, glm::vec3(0, -0.1f, 0), glm::vec3(60, 0.2f, 60));
    for (int x = -2; x <= 2; ++x) {  // a 5 × 5 grid of 2 m pillars
        for (int z = -2; z <= 2; ++z) {
            level.AddBox(identity, glm::vec3(x * 11.0f, 1.5f, z * 11.0f), glm::vec3(2, 3, 2),
                         false);
        }
    }
    for (int i = 0; i < 4; ++i) {  // four 20 m walls turned round the middle
        const glm::mat4 turn =
            glm::rotate(identity, glm::radians(90.0f * i + 20.0f), glm::vec3(0, 1, 0));
        level.AddBox(turn, glm::vec3(16, 1.5f, 5), glm::vec3(20, 3, 0.4f), false);
    }
    return level;
}

glm::vec3 RandomPoint(std::mt19937& random) {
    std::uniform_real_distribution<float> along(-28.0f, 28.0f);
    return glm::vec3(along(random), 0, along(random));
}

void CrowdStep(benchmark::State& state) {
    lk::Log::SetThreshold(lk::LogLevel::Error);
    const int agentCount = static_cast<int>(state.range(0));
    lk::Navigation nav;
    nav.AddMesh(*lk::NavMeshData::Bake(Level(), {}));
    std::mt19937 random(7);
    std::vector<lk::NavAgentId> agents;
    lk::NavAgentParams params;
    params.stoppingDistance = 0.5f;
    for (int i = 0; i < agentCount; ++i)
        agents.push_back(nav.AddAgent(RandomPoint(random), params));
    int arrivals = 0;
    const auto retarget = [&] {
        for (lk::NavAgentId agent : agents) {
            if (!nav.pathPending(agent) &&
                nav.remainingDistance(agent) <= params.stoppingDistance) {
                arrivals += nav.SetDestination(agent, RandomPoint(random));
            }
        }
    };
    for (int frame = 0; frame < 120; ++frame) {  // under way before timing starts
        retarget();
        nav.Update(1.0f / 60);
    }
    arrivals = 0;
    for (auto _ : state) {
        retarget();
        nav.Update(1.0f / 60);
    }
    state.counters["agents"] = agentCount;
    // Walks finished per agent per simulated minute: shows the agents really get somewhere.
    state.counters["walks/min"] =
        arrivals * 3600.0 / (static_cast<double>(state.iterations()) * agentCount);
}
BENCHMARK(CrowdStep)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

void BakeLevel(benchmark::State& state) {
    const lk::NavGeometry level = Level();
    for (auto _ : state) benchmark::DoNotOptimize(lk::NavMeshData::Bake(level, {}));
}
BENCHMARK(BakeLevel)->Unit(benchmark::kMillisecond);

void LoadLevelCache(benchmark::State& state) {
    const lk::NavGeometry level = Level();
    const auto path = std::filesystem::temp_directory_path() / "lk-nav-bench.navmesh";
    lk::NavMeshData::Bake(level, {})->SaveCache(path);
    for (auto _ : state) {
        // The hash of the geometry is part of every load.
        benchmark::DoNotOptimize(lk::NavMeshData::LoadOrBake(level, {}, path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(LoadLevelCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
