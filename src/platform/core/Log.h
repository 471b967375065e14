#pragma once
// The engine log: diagnostic lines for developers, never shown to the player.
// Lines go to standard error; tests can capture them with Log::Capture. Control characters and
// bytes that are not UTF-8 are written as \xNN (in captures too).
#include <functional>
#include <string>
#include <string_view>

namespace lk {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error", as log lines name the level.
const char* LevelName(LogLevel level);

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // The message with every control character and every byte outside well-formed UTF-8 as
    // \xNN, so quoted input can neither move the terminal's cursor nor start a line of its own.
    static std::string Escape(std::string_view message);

    // Sets the lowest level written to standard error (captures still see every line).
    static void SetThreshold(LogLevel level);

    // While a capture is alive every line is also handed to its sink. Captures nest.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    class Capture {
    public:
        explicit Capture(Sink sink);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

    private:
        Sink previous_;
    };
};

}  // namespace lk
