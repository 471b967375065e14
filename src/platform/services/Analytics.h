#pragma once
// The analytics service: events by name, with or without named parameters.
//
// Every event is written as a JSON line to analytics.jsonl in the data directory and handed to
// listeners (the scenario runner prints them). The service keeps what it was sent in this run so
// that checks can ask for it. Collection starts enabled; events sent while it is disabled wait
// and go out once it is enabled again, as a real service queues them.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lk {

struct AnalyticsParameter {
    std::string name;
    nlohmann::json value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    nlohmann::json ToJson() const;
};

enum class DependencyStatus { Available, UnavailableOther };

class Analytics {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

    // Checks the service's dependencies on a worker thread and calls `done` there.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // The status the check reports from now on (scenarios and tests; Available by default).
    static void SetDependencyResult(DependencyStatus status);
    static void SetCollectionEnabled(bool enabled);  // safe from any thread

    static void OpenLogFile(const std::filesystem::path& file);  // appends; null path closes
    static void AddListener(std::function<void(const AnalyticsEvent&)> listener);
    // Delivered events of this run, in order: the newest of them (RecentList), at most
    // kSentKept, so a long game does not grow the record without end.
    static constexpr std::size_t kSentKept = 4096;
    static std::vector<AnalyticsEvent> Sent();
    static void ClearSent();
    static void Reset();  // forget listeners, sent events and the log file (tests)
};

}  // namespace lk
