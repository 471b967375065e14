// The input is a scene file's text. The loader reads it; when it loads, its objects join a
// world with the engine systems the game runs (physics, render, animation, audio), which steps
// a few frames. None of that may crash, hang or leak, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"

namespace {
constexpr int kFrames = 6;
constexpr float kFrameTime = 1.f / 20.f;  // long frames: more fixed steps and animation per run
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::fuzz::QuietLog();
    lk::fuzz::StartGameServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        lk::World world;  // component types may look at the world while their fields load
        lk::AddEngineSystems(world);
        lk::LoadResult result = lk::SceneLoader().LoadText(text, "fuzz.json");
        if (result.ok()) {
            for (auto& root : result.roots) world.AddRoot(std::move(root));
            for (int i = 0; i < kFrames; ++i) world.Step(kFrameTime);
        }
    }
    lk::fuzz::ForgetRun();
    return 0;
}
