// A locale table (resources/locale/<Language>.json): read beside the game's English table, made
// the current language and looked up, as the game's texts do. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "platform/services/Localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::fuzz::QuietLog();
    const std::filesystem::path folder = lk::fuzz::ScratchFolder() / "locale";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(lk::Resources::Root() / "locale" / "English.json",
                               folder / "English.json",
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = lk::fuzz::ScratchFolder() / "locale";
    lk::fuzz::WriteInput(data, size, "locale/Fuzzish.json");
    lk::Localization::LoadTables(folder);
    lk::Localization::SetLanguage("Fuzzish (Fuzzland)");
    for (const char* key : {"Btn_play", "", "missing key"}) lk::Localization::Get(key);
    lk::Localization::SetLanguage("English");
    return 0;
}
