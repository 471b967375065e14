#include "platform/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

namespace lk {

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

namespace {
std::mutex gMutex;
Log::Sink gSink;
LogLevel gThreshold = LogLevel::Info;

// The length of the well-formed UTF-8 sequence of a printable character at the start of
// `text`, or 0 (a stray byte, an overlong or surrogate form, a control character).
size_t PrintableLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    const size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || text.size() < length) return 0;
    uint32_t code = lead & (0x3f >> (length - 1));
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000) ||
        (code >= 0x80 && code < 0xa0)) {
        return 0;
    }
    return length;
}
}  // namespace

std::string Log::Escape(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    while (!message.empty()) {
        size_t length = PrintableLength(message);
        if (length) {
            out.append(message.substr(0, length));
        } else {
            length = 1;
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02x", static_cast<unsigned char>(message[0]));
            out += hex;
        }
        message.remove_prefix(length);
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Messages quote files and input: their bytes must not steer the terminal or forge lines.
    const std::string line = Escape(message);
    std::lock_guard lock(gMutex);  // the preference store's writer thread logs too
    if (level >= gThreshold) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    if (gSink) gSink(level, line);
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
