#pragma once
// The lampkeeper command line.
#include <cstdint>
#include <optional>
#include <string>

namespace lk::app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool check = false;
    std::string scenario;
    std::optional<uint64_t> seed;
    float dt = 1.f / 60.f;
    std::string dataDir;
    std::string resources;
    std::string screenshot;
    int frames = -1;               // stop after this many frames (-1: run until quit)
    std::string startScene = "0";  // a build index, or the name of a file in resources/scenes
    std::string windowMode;  // windowed | borderless | fullscreen; empty: the player's setting
    int windowWidth = 1280;
    int windowHeight = 720;
    bool marketing = false;
    int verbosity = 0;  // -1 errors only, 0 warnings and errors, 1 information too (terminal)
    bool chapterPanel = false;  // the developer's chapter panel on the HUD
    bool stats = false;  // print the frame-time report at exit
};

// Frames drawn before a --screenshot when --frames does not say.
constexpr int kScreenshotFrames = 30;

// Parses argv; on a usage fault returns nullopt and sets `error`.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace lk::app
