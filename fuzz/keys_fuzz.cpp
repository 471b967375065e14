// A key-binding file (settings/keys.json, or the player's own keys.json): parsed, and when it
// parses laid over the game's defaults as the player's file is. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/DataFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const lk::KeyBindings defaults = [] {
        std::vector<std::string> faults;
        const auto text = lk::ReadTextFile(lk::Resources::Root() / "settings" / "keys.json");
        return lk::KeyBindings::Parse(text.value_or("{}"), "keys.json", faults)
            .value_or(lk::KeyBindings{});
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> faults;
    const auto mine = lk::KeyBindings::Parse(text, "keys.json", faults);
    if (!mine) return 0;
    lk::KeyBindings bindings = defaults;
    bindings.Override(*mine);
    for (const char* action : {"interact", "jump", "crouch", "pause"}) bindings.Find(action);
    return 0;
}
