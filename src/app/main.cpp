// lampkeeper: the game in a window, or headless for scenarios and checks.
#include <cstdio>
#include <exception>
#include <string>
#include "BuildPaths.h"

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Signals.h"
#include "platform/core/Log.h"

namespace {
int Run(int argc, char** argv) {
    using namespace lk::app;
    std::string error;
    const auto options = ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "lampkeeper: %s\n\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("lampkeeper %s\n", LK_VERSION);
        return 0;
    }
    if (!StartServices(*options)) {
        StopServices();
        return 1;
    }
    if (options->check || options->headless) CatchStopSignals();
    int status;
    if (options->check)
        status = RunCheck(*options);
    else if (options->headless)
        status = RunHeadless(*options);
    else
        status = RunWindow(*options);
    const bool saved = StopServices();
    return status == 0 && !saved ? 1 : status;
}
}  // namespace

int main(int argc, char** argv) {
    // Whatever slipped past the readers' own checks ends the run with its cause, not an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lampkeeper: %s\n", lk::Log::Escape(e.what()).c_str());
        return 1;
    }
}
