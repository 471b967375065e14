#pragma once
// The log file: every log line (whatever reaches the terminal) with its UTC time, appended to a
// file in the data folder, so a player's report can carry it. The file is bounded: once it
// passes the limit it becomes "<file>.1", replacing the older one, and a new file starts; the
// two together never hold much more than twice the limit.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"

namespace lk {

class LogFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 1u << 20;

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Starts copying every log line into `file` (its folder is created); false, with a warning
    // on the terminal, when it cannot be opened. A file already past the limit is rotated first.
    bool Open(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxBytes);
    void Close();

private:
    void Write(LogLevel level, std::string_view message);
    bool Reopen(const char* mode);

    std::filesystem::path path_;
    std::uintmax_t maxBytes_ = kMaxBytes;
    std::uintmax_t bytes_ = 0;
    std::FILE* file_ = nullptr;
    std::unique_ptr<Log::Capture> capture_;
};

}  // namespace lk
