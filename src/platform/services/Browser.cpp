/*
 * Filters a web address, records it, then either logs it or hands it to xdg-open, depending on a
 * shared flag. A mutex guards the flag and the record. The record is made before the launch, so
 * Opened also lists an address whose browser could not be started.
 */
#include "platform/services/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace lk {
namespace {

struct State {
    std::mutex mutex;
    bool systemBrowser = false;
    std::vector<std::string> opened;
};

State& Shared() {
    static State state;
    return state;
}

bool Acceptable(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return false;
    // Unsigned, because the bytes of UTF-8 letters could be negative as plain char and would then
    // count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool StartSystemBrowser(const std::string& url) {
    // The argument vector needs writable char pointers, hence local copies that live until the
    // spawn call has returned.
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
        Log::Error("OpenUrl: xdg-open could not be started (error " + std::to_string(error) + ")");
        return false;
    }
    // Waiting for the child keeps it from staying a zombie; the detached thread does so without
    // holding up the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool Browser::OpenUrl(const std::string& url) {
    if (!Acceptable(url)) {
        Log::Error("OpenUrl: refused '" + url + "' (only http and https addresses open)");
        return false;
    }
    State& state = Shared();
    bool system = false;
    {
        // Locked only for the record and the flag, not while logging or starting a process.
        std::lock_guard lock(state.mutex);
        state.opened.push_back(url);
        system = state.systemBrowser;
    }
    if (!system) {
        Log::Info("OpenUrl: " + url);
        return true;
    }
    return StartSystemBrowser(url);
}

void Browser::UseSystemBrowser(bool use) {
    std::lock_guard lock(Shared().mutex);
    Shared().systemBrowser = use;
}

std::vector<std::string> Browser::Opened() {
    std::lock_guard lock(Shared().mutex);
    return Shared().opened;
}

void Browser::Reset() {
    std::lock_guard lock(Shared().mutex);
    Shared().opened.clear();
}

}  // namespace lk
