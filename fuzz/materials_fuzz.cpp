// A material library (resources/Materials.json) in resources of the target's own: read on the
// first look-up, then every material it names is looked up and written back out as JSON, as
// scene files and saves refer to materials. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "platform/render/Materials.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::fuzz::QuietLog();
    lk::Resources::SetRoot(lk::fuzz::ScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lk::fuzz::WriteInput(data, size, "Materials.json");
    lk::Materials::Clear();
    lk::Materials::Find("");  // reads the library
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false, true);
    if (document.is_object() && document.contains("materials") &&
        document["materials"].is_object()) {
        for (const auto& [name, value] : document["materials"].items()) {
            if (const lk::MaterialRef material = lk::Materials::Find(name))
                lk::Materials::ToJson(*material).dump(-1, ' ', false,
                                                      nlohmann::json::error_handler_t::replace);
        }
    }
    lk::Materials::Clear();
    return 0;
}
