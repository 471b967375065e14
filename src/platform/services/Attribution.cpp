/*
 * Holds one process-wide state: the configuration, a started flag and the data directory. Start
 * stores the configuration, checks the token and runs the session and attribution callbacks before
 * it returns. TrackAdRevenue does nothing until a start has succeeded, and writes to disk only
 * once a directory is set, which may happen before or after Start.
 */
#include "platform/services/Attribution.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace lk {
namespace {
struct State {
    AttributionConfig config;
    bool started = false;
    std::filesystem::path directory;
};
State& S() {
    static State state;
    return state;
}
void Say(const std::string& message) {
    if (S().config.logSink) S().config.logSink(message);
}
bool ValidToken(const std::string& token) {
    if (token.size() != 12) return false;
    // The casts below keep bytes above 127 from reaching the cctype calls as negative values,
    // which they do not accept.
    for (char c : token)
        if (!std::islower(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
}  // namespace

bool Attribution::Start(AttributionConfig config) {
    State& s = S();
    // Stored before the token check, so that Say can reach the new sink even when the start is
    // refused.
    s.config = std::move(config);
    if (!ValidToken(s.config.appToken)) {
        Say("Attribution: the app token is not 12 lowercase letters and digits; not started");
        return false;
    }
    // Set before the callbacks run, so a callback that tracks revenue is already served.
    s.started = true;
    Say("Attribution: started in " + s.config.environment + " environment" +
        (s.config.verbose ? ", verbose logging" : ""));
    // The first session of this device reports at once; attribution is organic offline.
    if (s.config.onSessionTracked)
        s.config.onSessionTracked({{"Message", "Session tracked"}, {"Adid", "local-device"}});
    if (s.config.onAttributionChanged)
        s.config.onAttributionChanged(
            {{"TrackerName", "Organic"}, {"Network", "Organic"}, {"Campaign", ""}});
    return true;
}

bool Attribution::started() {
    return S().started;
}

void Attribution::TrackAdRevenue(const AdRevenueRecord& r) {
    State& s = S();
    if (!s.started) return;
    Say("Attribution: ad revenue " + std::to_string(r.revenue) + " " + r.currency + " from " +
        r.network);
    if (s.directory.empty()) return;
    // Append mode keeps the lines of earlier calls and runs; the stream closes again at the end of
    // each call.
    std::ofstream out(s.directory / "attribution.jsonl", std::ios::app);
    out << nlohmann::json{{"source", r.source},     {"revenue", r.revenue},
                          {"currency", r.currency}, {"network", r.network},
                          {"unit", r.unit},         {"placement", r.placement}}
               .dump()
        << "\n";
}

void Attribution::SetDataDirectory(const std::filesystem::path& directory) {
    S().directory = directory;
}

void Attribution::Reset() {
    // Drops the directory and the callbacks too, so both must be given again.
    S() = State{};
}

}  // namespace lk
