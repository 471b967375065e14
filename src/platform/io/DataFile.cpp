/*
 * Reads data files whole, and judges by its text alone whether a relative path stays below its
 * folder.
 */
#include "platform/io/DataFile.h"

#include <fstream>
#include <sstream>

namespace lk {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::error_code error;  // a folder opens as a stream that reads as empty
    if (std::filesystem::is_directory(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

bool StaysInsideFolder(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path(relativePath);
    if (path.has_root_path()) return false;
    // A step must equal ".." exactly: "a/../b" is refused although it leads back inside, while
    // "a..b" passes.
    for (const auto& step : path)
        if (step == "..") return false;
    return true;
}

}  // namespace lk
