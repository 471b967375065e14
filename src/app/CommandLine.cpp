/*
 * Turns the words of the command line into one Options value, or into an error text for the first
 * fault found. ParseCommandLine walks argv once from left to right, and each option writes its
 * field at once, so a repeated option keeps its last value. Rules that join several options are
 * checked after the walk, when their order no longer matters. UsageText repeats defaults that live
 * in Options, so the two must change together.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace lk::app {

// Defaults are written out by hand here: 0.016667 is Options::dt (1/60), 1280x720 the window
// fields, and 30 is kScreenshotFrames.
const char* UsageText() {
    return "Usage: lampkeeper [options]\n"
           "\n"
           "Plays Lampkeeper in a window, or runs it headless for tests and scripted play.\n"
           "\n"
           "  --help                 print this help and exit\n"
           "  --version              print the version and exit\n"
           "  --headless             no window, no GL, no audio device; fixed time step\n"
           "  --scenario FILE        run a scenario script (implies --headless); see "
           "docs/scenarios.md\n"
           "  --seed N               seed the random source (same inputs give the same outputs)\n"
           "  --dt SECONDS           headless frame time (default 0.016667)\n"
           "  --frames N             stop after N frames\n"
           "  --scene N|NAME         start at scene N (0 start-up, 1 menu, 2 game; default 0: the\n"
           "                         start-up screen, then the menu) or at a test room,\n"
           "                         resources/scenes/NAME.json (TestRoom, DemoRoom, LiftRoom)\n"
           "  --data-dir DIR         keep the preference store in DIR (default: XDG data dir)\n"
           "  --resources DIR        read scenes and data from DIR\n"
           "  --check                read every file the game reads and list every fault\n"
           "  --screenshot FILE      write a PNG of the window after --frames N frames\n"
           "                         (default 30), then exit\n"
           "  --overview FILE [MAP]  write a PNG of a map seen from above, then exit; MAP is Map1\n"
           "                         (default), Map2, Map2Mini1, Map2Mini2, Map2Mini3 or Map2Mini4\n"
           "  --windowed | --borderless | --fullscreen   window mode (default windowed)\n"
           "  --window-size WxH      window size (default 1280x720; 2400x1080 is phone-shaped)\n"
           "  --marketing            marketing build: no advertising, every reward at once\n"
           "  --chapter-panel        developer's tool: a CHAPTERS button on the game HUD that\n"
           "                         stores the chapter (0-12) the next game load starts at\n"
           "  --stats                at exit, print frames, game seconds per wall second, frame\n"
           "                         cost (median, p99, longest) and peak memory to stderr\n"
           "  --verbose | --quiet    also print information lines / print errors only (the log\n"
           "                         file in the data folder keeps everything)\n"
           "\n"
           "Options that take a value also accept it as --option=VALUE.\n"
           "Scenario and check runs never touch the player's data: without --data-dir a scenario\n"
           "keeps its store in a temporary folder.\n"
           "\n"
           "Exit status: 0 success, 1 a failed run or check, 2 bad usage.\n";
}

namespace {
// The maps that have an overview scene (resources/scenes/<map>Overview.json).
bool IsOverviewMap(std::string_view word) {
    // The match is exact and case-sensitive: "Map2" is taken, "map2" is not.
    for (std::string_view map :
         {"Map1", "Map2", "Map2Mini1", "Map2Mini2", "Map2Mini3", "Map2Mini4"})
        if (word == map) return true;
    return false;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // The whole text must be the number: "12x" stops at the x, so ptr is not end, and an empty
    // text gives an error code. from_chars skips no spaces and takes no leading plus, nor a minus
    // when T is unsigned. A number too large for T fails too.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

// --help and --version are only noted here, so a faulty word after them still fails the whole
// line.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // GNU form: --option=VALUE is --option VALUE.
        std::optional<std::string_view> inlineValue;
        // Only the first = splits, so --data-dir=a=b gives the value a=b.
        if (const size_t eq = arg.find('=');
            arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Gets the current option's value: the inline one if present, else the next word. Clearing
        // inlineValue marks it as used, which the check at the end of the loop body depends on;
        // ++i keeps the loop from reading the value again as an option.
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
                inlineValue.reset();
                return true;
            }
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--version")
            o.version = true;
        else if (arg == "--headless")
            o.headless = true;
        else if (arg == "--check")
            o.check = true;
        else if (arg == "--marketing")
            o.marketing = true;
        else if (arg == "--chapter-panel")
            o.chapterPanel = true;
        else if (arg == "--stats")
            o.stats = true;
        else if (arg == "--windowed" || arg == "--borderless" || arg == "--fullscreen")
            o.windowMode = std::string(arg.substr(2));
        else if (arg == "--verbose")
            o.verbosity = 1;
        else if (arg == "--quiet")
            o.verbosity = -1;
        else if (arg == "--scenario") {
            if (!value(v)) return std::nullopt;
            o.scenario = v;
            o.headless = true;
        } else if (arg == "--seed") {
            // Parsed into a local because o.seed is optional and stays empty when no seed is
            // given.
            uint64_t seed;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (arg == "--dt") {
            if (!value(v)) return std::nullopt;
            // Written as "not in range" so that nan, which from_chars accepts, is refused: its
            // comparisons are false. 0 is refused, 1 is allowed.
            if (!ParseNumber(v, o.dt) || !(o.dt > 0.f && o.dt <= 1.f)) {
                error = "--dt takes a time in seconds between 0 and 1";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // -1 parses but is refused, so a negative count further down can only mean that no
            // count was given.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number";
                return std::nullopt;
            }
        } else if (arg == "--scene") {
            if (!value(v)) return std::nullopt;
            // A name stands for a file in resources/scenes, so a slash or a .. that could lead out
            // of that folder is refused. Whether the word is an index or a name is not decided
            // here.
            if (v.empty() || v.find('/') != std::string_view::npos ||
                v.find("..") != std::string_view::npos) {
                error = "--scene takes a scene index or a scene name";
                return std::nullopt;
            }
            o.startScene = v;
        } else if (arg == "--window-size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            // 2400x1080 splits at index 4 into 2400 and 1080. The missing x must be tested first,
            // as npos + 1 wraps round to 0. Width may be 160 to 8192, height 120 to 8192.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 160 ||
                o.windowHeight < 120 || o.windowWidth > 8192 || o.windowHeight > 8192) {
                error = "--window-size takes WIDTHxHEIGHT, e.g. 2400x1080";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(v)) return std::nullopt;
            o.resources = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--overview") {
            // A screenshot of the scene that lays the whole map out under a camera from above.
            // The map is an optional second word: a map name, never an option or a path.
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
            std::string map = "Map1";
            // Looks ahead without failing: a next word that is no map name is left for the loop to
            // read. "--overview a.png Map2" starts the scene Map2Overview.
            if (i + 1 < argc && IsOverviewMap(argv[i + 1])) map = argv[++i];
            o.startScene = map + "Overview";
            // Set only when no --frames came before; a later --frames still replaces it. As 3 is
            // not negative, the screenshot default below does not apply.
            if (o.frames < 0) o.frames = 3;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
        // A value still unused here belongs to an option that takes none. --stats=1 has set
        // o.stats by now, but the whole result is dropped.
        if (inlineValue) {  // a flag written with a value
            error = std::string(arg) + " takes no value";
            return std::nullopt;
        }
    }
    // --overview is caught here as well, since it fills o.screenshot.
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs the window (leave out --headless and --scenario)";
        return std::nullopt;
    }
    // RunWindow takes the picture after the step whose count equals o.frames, so 0 would never
    // give one and a negative count would run on without a picture.
    if (!o.screenshot.empty()) {
        if (o.frames == 0) {
            error = "--screenshot needs at least one frame (--frames 1 or more)";
            return std::nullopt;
        }
        if (o.frames < 0) o.frames = kScreenshotFrames;
    }
    return o;
}

}  // namespace lk::app
