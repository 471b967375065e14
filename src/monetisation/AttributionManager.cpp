/*
 * Fills one configuration object with the token, the environment and a set of callbacks, then
 * hands it to the attribution service. The callbacks do nothing but write to the log, so no game
 * state depends on what the service reports.
 */
#include "monetisation/AttributionManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Attribution.h"
#include "platform/services/Settings.h"

LK_REGISTER_COMPONENT(AttributionManager) { type.Field("appToken", &AttributionManager::appToken); }

namespace {
// A callback that writes a headline, then each field: label followed by value.
std::function<void(const lk::AttributionFields&)> Reporter(std::string headline) {
    // The headline is moved into the lambda, so each callback owns its text and can be called long
    // after Reporter has returned.
    return [headline = std::move(headline)](const lk::AttributionFields& fields) {
        lk::Log::Info(headline);
        // A field with label "a" and value "b" is logged as "a: b".
        for (const auto& [label, value] : fields) lk::Log::Info(label + ": " + value);
    };
}
}  // namespace

void AttributionManager::Start() {
    if (appToken.empty()) appToken = lk::Settings::GetString("attributionAppToken");
    lk::AttributionConfig config;
    config.appToken = appToken;
    config.environment = lk::Settings::GetString("attributionEnvironment", "production");
    config.verbose = true;
    config.logSink = [](const std::string& message) { lk::Log::Info(message); };
    config.onAttributionChanged = Reporter("Attribution changed");
    config.onEventTracked = Reporter("Event tracked");
    config.onEventTrackingFailed = Reporter("Event tracking failed");
    config.onSessionTracked = Reporter("Start-up report tracked");
    config.onSessionTrackingFailed = Reporter("Start-up report failed");
    config.onDeferredDeeplink = [](const std::string& uri) {
        lk::Log::Info("Deferred deep link");
        lk::Log::Info("URI: " + uri);
    };
    // The configuration is moved away here, so every callback has to be set before this line and
    // nothing may read config after it.
    lk::Attribution::Start(std::move(config));
}
