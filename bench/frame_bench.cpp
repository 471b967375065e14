// Cost of one frame of the world (World::Step at 60 frames per second) with many objects:
// idle components (the cost of the passes themselves), running tweens, and timed sequences;
// and the unload of a scene whose objects run timed sequences. Each case runs at 1,000 and
// 10,000 objects; the ratio of the two shows whether the cost grows linearly with the count.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class Idle : public lk::Component {
public:
    void Update() override {}
};

class Ticker : public lk::Component {
public:
    void Start() override { StartSequence(Tick()); }
    lk::Sequence Tick() {
        for (;;) co_await lk::Wait(0.1f);
    }
};

// Makes `count` objects, lets them start, then times frames.
template <class Setup>
void RunFrames(benchmark::State& state, Setup&& setup) {
    lk::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) setup(world.CreateObject("Object"), i);
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameIdleComponents(benchmark::State& state) {
    RunFrames(state, [](lk::GameObject& o, int) { o.AddComponent<Idle>(); });
}

void BM_FrameRunningTweens(benchmark::State& state) {
    RunFrames(state, [](lk::GameObject& o, int i) {
        o.AddComponent<Idle>();
        lk::Tweens::Move(o.transform(), {static_cast<float>(i), 1.f, 0.f}, 1.f)
            .SetLoops(lk::kEndless, lk::LoopType::Yoyo)
            .SetEase(lk::Ease::InOutSine);
    });
}

void BM_FrameTimedSequences(benchmark::State& state) {
    RunFrames(state, [](lk::GameObject& o, int) { o.AddComponent<Ticker>(); });
}

// Unloads a map of `count` objects under its root, as a map file is laid out, each object with
// a component running a timed sequence and an idle one: every component ended is switched off
// and stops its own sequences.
void BM_UnloadSceneWithSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<lk::World>();
        lk::GameObject& map = world->CreateObject("Map");
        for (int i = 0; i < count; ++i) {
            lk::GameObject& o = world->CreateObject("Object", &map);
            o.AddComponent<Ticker>();
            o.AddComponent<Idle>();
        }
        world->Step(kFrame);
        state.ResumeTiming();
        world->DestroyAllButSurvivors();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_FrameIdleComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRunningTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTimedSequences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnloadSceneWithSequences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
