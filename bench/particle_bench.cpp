// The particle system: simulating and collecting N live particles headless (the cost per
// 1,000 is the time of N=1000), and the explosion chain at its peak drawn at 1280 x 720 against
// the same frame without its particles. Drawing needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench/particle_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "audiovisual/EffectsManager.h"
#include "BenchWindow.h"
#include "platform/core/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/window/Window.h"

namespace {

using namespace lk;

// A steady N: emits N a second for 1 s lives, capped at N.
void BM_ParticlesSimulateAndCollect(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    GameObject& o = world.CreateObject("Emitter");
    o.SetActive(false);
    auto& system = o.AddComponent<ParticleSystem>();
    system.looping = true;
    system.rateOverTime = static_cast<float>(n) * 1.2f;
    system.startLifetime = 1.0f;
    system.spread = 360.0f;
    system.gravity = 0.5f;
    system.drag = 0.5f;
    system.maxParticles = n;
    o.SetActive(true);
    for (int i = 0; i < 90; ++i) system.Simulate(1.0f / 60.0f);
    std::vector<ParticleQuad> quads;
    for (auto _ : state) {
        system.Simulate(1.0f / 60.0f);
        quads.clear();
        system.AppendQuads(quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["live"] = static_cast<double>(system.liveCount());
    state.SetItemsProcessed(state.iterations() * system.liveCount());
}
BENCHMARK(BM_ParticlesSimulateAndCollect)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The effects room's yard with the explosion chain 0.9 s in (all four explosions out). Arg 1
// draws it; arg 0 draws the same frame with its particles taken out.
void BM_DrawExplosionChainPeak1280x720(benchmark::State& state) {
    std::unique_ptr<Window> window = OpenBenchWindow(state);
    if (!window) return;
    World world;
    auto& system = world.AddSystem<RenderSystem>(world);
    LoadResult room = SceneLoader().LoadFile(Resources::PathOf("scenes/EffectsRoom"));
    if (!room.ok()) {
        state.SkipWithError("EffectsRoom does not load");
        return;
    }
    for (auto& root : room.roots) {
        if (root->name() == "Effects") continue;  // its looping show; the chain comes below
        world.AddRoot(std::move(root));
    }
    LoadResult effects = SceneLoader().LoadFile(Resources::PathOf("Prefabs/Effects"));
    if (!effects.ok()) {
        state.SkipWithError("Prefabs/Effects does not load");
        return;
    }
    GameObject& chain = world.AddRoot(std::move(effects.roots.front()));
    chain.transform().SetPosition({-2, 1, 5});
    world.Step(1.0f / 60.0f);
    chain.GetComponent<EffectsManager>()->No();
    for (int i = 0; i < 54; ++i) world.Step(1.0f / 60.0f);  // 0.9 s
    RenderFrame frame = system.BuildFrame();
    state.counters["particles"] = static_cast<double>(frame.particles.size());
    if (state.range(0) == 0) frame.particles.clear();
    for (auto _ : state) {
        window->Render(frame);
        window->Swap();
    }
}
BENCHMARK(BM_DrawExplosionChainPeak1280x720)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

LK_DRAWN_BENCHMARK_MAIN()
