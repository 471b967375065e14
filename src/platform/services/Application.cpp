/*
 * Keeps one process-wide quit flag that Quit raises, quitRequested reads and Reset lowers again.
 */
#include "platform/services/Application.h"

#include "platform/core/Log.h"

namespace lk {
namespace {
bool quit = false;
}

void Application::Quit() {
    Log::Info("application: quit requested");
    quit = true;
}

bool Application::quitRequested() {
    return quit;
}

void Application::Reset() {
    quit = false;
}

}  // namespace lk
