// A build list (resources/scenes/build.json) in resources of the target's own, beside one real
// scene file: read, then every scene it lists is loaded by index. A name may not reach files
// outside the scenes folder; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/io/SceneManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::fuzz::QuietLog();
    const std::filesystem::path scenes = lk::fuzz::ScratchFolder() / "scenes";
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "Room.json") << R"({"objects": [{"name": "Room"}]})";
    lk::Resources::SetRoot(lk::fuzz::ScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lk::fuzz::WriteInput(data, size, "scenes/build.json");
    {
        lk::World world;
        lk::SceneManager& manager = world.scenes();
        if (manager.LoadBuildList()) {
            const int count =
                static_cast<int>(std::min<std::size_t>(manager.buildList().size(), 8));
            for (int i = 0; i < count; ++i) {
                manager.LoadScene(i);
                manager.ApplyPendingLoad();
            }
        }
    }
    lk::Resources::ClearCache();
    return 0;
}
