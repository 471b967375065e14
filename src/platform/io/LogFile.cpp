/*
 * Copies log lines into a file of bounded size. Open prepares the file and then registers a
 * capture, whose callback hands each line to Write. Write appends and flushes the line, adds its
 * bytes to a running count and rotates the file once that count reaches the limit.
 */
#include "platform/io/LogFile.h"

#include <ctime>
#include <string>
#include <system_error>

namespace lk {

LogFile::~LogFile() {
    Close();
}

bool LogFile::Open(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    Close();
    path_ = file;
    maxBytes_ = maxBytes;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size of a file that does not exist yet cannot be read, which counts as 0 bytes.
    bytes_ = ec ? 0 : size;
    if (bytes_ >= maxBytes_) {
        std::filesystem::rename(file, file.string() + ".1", ec);
        bytes_ = 0;
    }
    if (!Reopen("a")) {
        Log::Warning("log: cannot write " + file.string());
        return false;
    }
    // Lines are handed over under the log's lock, so writes from several threads never mix.
    capture_ = std::make_unique<Log::Capture>(
        [this](LogLevel level, std::string_view message) { Write(level, message); });
    return true;
}

void LogFile::Close() {
    // The capture goes before the stream its callback writes to.
    capture_.reset();
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool LogFile::Reopen(const char* mode) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path_.c_str(), mode);
    return file_ != nullptr;
}

void LogFile::Write(LogLevel level, std::string_view message) {
    // Null after a rotation that could not open the new file; lines are then dropped until the
    // next Open.
    if (!file_) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const int written = std::fprintf(file_, "%s [%s] %.*s\n", stamp, LevelName(level),
                                     static_cast<int>(message.size()), message.data());
    std::fflush(file_);  // a crash keeps every line before it
    if (written > 0) bytes_ += static_cast<std::uintmax_t>(written);
    // Checked after writing, so a line is never split: with a limit of 100, 95 bytes plus a line
    // of 20 gives 115, and then the file is moved.
    if (bytes_ < maxBytes_) return;
    std::error_code ec;
    std::fclose(file_);
    file_ = nullptr;
    std::filesystem::rename(path_, path_.string() + ".1", ec);
    bytes_ = 0;
    Reopen("w");
}

}  // namespace lk
