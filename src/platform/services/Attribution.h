#pragma once
// The mobile attribution service, as a local stand-in with the same contract: configured with
// an app token and callbacks, started once, fed ad-revenue records. Its reports are simulated
// on start; revenue records are kept as JSON lines in attribution.jsonl in the data directory.
// The app token is a secret: it is never written to the log.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace lk {

// A report of the service: labelled fields, in label order.
using AttributionFields = std::map<std::string, std::string>;

struct AttributionConfig {
    std::string appToken;
    std::string environment = "production";  // or "sandbox"
    bool verbose = false;
    std::function<void(const std::string&)> logSink;  // every message of the service
    std::function<void(const AttributionFields&)> onAttributionChanged;
    std::function<void(const AttributionFields&)> onEventTracked;
    std::function<void(const AttributionFields&)> onEventTrackingFailed;
    std::function<void(const AttributionFields&)> onSessionTracked;  // the start-up report
    std::function<void(const AttributionFields&)> onSessionTrackingFailed;
    std::function<void(const std::string&)> onDeferredDeeplink;
};

struct AdRevenueRecord {
    std::string source;  // the mediation platform
    double revenue = 0;
    std::string currency = "USD";
    std::string network, unit, placement;
};

class Attribution {
public:
    // Starts the service; false (and a log message) when the token is not 12 letters or digits.
    static bool Start(AttributionConfig config);
    static bool started();
    static void TrackAdRevenue(const AdRevenueRecord& record);
    static void SetDataDirectory(const std::filesystem::path& directory);
    static void Reset();  // tests
};

}  // namespace lk
