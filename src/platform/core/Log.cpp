#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace lk {
namespace {
std::mutex gMutex;
Log::Sink gSink;
LogLevel gThreshold = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(gMutex);  // the preference store's writer thread logs too
    if (level >= gThreshold) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (gSink) gSink(level, message);
}

void Log::SetThreshold(LogLevel level) {
    std::lock_guard lock(gMutex);
    gThreshold = level;
}

Log::Capture::Capture(Sink sink) {
    std::lock_guard lock(gMutex);
    previous_ = std::move(gSink);
    gSink = [previous = previous_, sink = std::move(sink)](LogLevel level, std::string_view m) {
        sink(level, m);
        if (previous) previous(level, m);
    };
}

Log::Capture::~Capture() {
    std::lock_guard lock(gMutex);
    gSink = std::move(previous_);
}

}  // namespace lk
