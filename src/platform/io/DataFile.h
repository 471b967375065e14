#pragma once
// What the game's data files share: each is read whole, and in their JSON a key that begins with
// "//" is a comment.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

// The whole file, byte for byte; nothing when it cannot be read (or is a folder).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

// Whether a path a data file names stays inside the folder it is relative to: not empty, not
// absolute, and with no ".." step. A file must not reach (read or overwrite) files elsewhere.
bool StaysInsideFolder(std::string_view relativePath);

// Readers pass over comment keys wherever a data file lists keys of its own.
inline bool IsCommentKey(std::string_view key) {
    return key.starts_with("//");
}

}  // namespace lk
