#include "platform/services/Analytics.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/RecentList.h"

namespace lk {
namespace {
struct State {
    std::recursive_mutex mutex;  // a listener may send an event itself
    bool enabled = true;
    std::vector<AnalyticsEvent> waiting;  // sent while collection was disabled
    RecentList<AnalyticsEvent> sent{Analytics::kSentKept};
    std::vector<std::function<void(const AnalyticsEvent&)>> listeners;
    std::ofstream file;
};
State& S() {
    static State state;
    return state;
}

// Called with the mutex held; listeners run on the calling (main) thread.
void Deliver(State& s, const AnalyticsEvent& e) {
    s.sent.Add(e);
    if (s.file.is_open()) s.file << e.ToJson().dump() << "\n" << std::flush;
    for (const auto& l : s.listeners) l(e);
}
}  // namespace

nlohmann::json AnalyticsEvent::ToJson() const {
    nlohmann::json j = {{"event", name}};
    if (!parameters.empty()) {
        nlohmann::json p = nlohmann::json::array();
        for (const auto& param : parameters) p.push_back({param.name, param.value});
        j["parameters"] = p;
    }
    return j;
}

void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    AnalyticsEvent e{name, std::move(parameters)};
    if (!s.enabled) {
        s.waiting.push_back(std::move(e));
        return;
    }
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (const auto& w : waiting) Deliver(s, w);
    Deliver(s, e);
}

namespace {
std::atomic<DependencyStatus> dependencyResult{DependencyStatus::Available};
}

void Analytics::SetDependencyResult(DependencyStatus status) {
    dependencyResult = status;
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Nothing to fix on this platform: the check reports at once, from a worker thread.
    std::thread([done = std::move(done), status = dependencyResult.load()] {
        done(status);
    }).detach();
}

void Analytics::SetCollectionEnabled(bool enabled) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Queued events go out with the next event sent on the main thread: listeners never run on
    // the worker thread that may call this.
    s.enabled = enabled;
}

void Analytics::OpenLogFile(const std::filesystem::path& file) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.file.close();
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    s.file.open(file, std::ios::app);
    if (!s.file) Log::Warning("analytics: cannot write " + file.string());
}

void Analytics::AddListener(std::function<void(const AnalyticsEvent&)> listener) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.listeners.push_back(std::move(listener));
}

std::vector<AnalyticsEvent> Analytics::Sent() {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.sent.items();
}

void Analytics::ClearSent() {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.sent.Clear();
}

void Analytics::Reset() {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.enabled = true;
    s.waiting.clear();
    s.sent.Clear();
    s.listeners.clear();
    s.file.close();
}

}  // namespace lk
