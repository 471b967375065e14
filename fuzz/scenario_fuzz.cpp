// The input is a scenario script. The runner parses it and, when every line is good, runs it
// against a world with the engine systems and no scene, within a frame limit: a script may ask
// for hours of game time, which is no fault, but the fuzzer must not wait for it. None of that
// may crash, hang or leak, whatever the text.
//
// The script's label places it among the project's scenario tests, so "load file" reaches the
// test fixtures by the paths the real scenarios use (../../fixtures/scenes/hall.json).
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "FuzzSupport.h"
#include "platform/scenario/Scenario.h"

namespace {
constexpr long long kFrameLimit = 240;  // 4 s of game time at the default frame time
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::fuzz::QuietLog();
    lk::fuzz::StartGameServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string label =
        (lk::Resources::Root() / ".." / "tests" / "scenarios" / "engine" / "fuzz.scn").string();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ostream discard(nullptr);  // the lines are built and dumped, then dropped
        lk::World world;
        lk::AddEngineSystems(world);
        lk::ScenarioRunner runner(world, 1.f / 60.f, discard);
        runner.SetFrameLimit(kFrameLimit);
        if (runner.Parse(text, label)) runner.Run();
    }
    lk::fuzz::ForgetRun();
    return 0;
}
