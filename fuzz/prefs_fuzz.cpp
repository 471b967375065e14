// The input bytes become a preference file, which the store opens, reads and, when it keeps the
// file, writes over. None of that may crash, whatever the bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/io/PrefStore.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "lk-prefs-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        lk::Log::SetThreshold(lk::LogLevel::Error);  // a set-aside file is the common case
        return fs::path(pattern);
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "prefs.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        lk::PrefStore store(file);
        store.HasKey("PointSave");
        store.GetInt("PointSave");
        store.GetFloat("Sensitivity");
        store.GetString("Language");
        // Writing over a file the store kept is where its old contents meet the writer; a file
        // set aside would only be written fresh, slowly and always the same way.
        std::error_code ec;
        if (size > 0 && fs::exists(file, ec)) {
            store.SetInt("PointSave", 1);
            store.Save();
            store.WaitForWrites();
        }
    }
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove(entry.path());
    return 0;
}
