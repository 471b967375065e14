// Scenario commands that set what the device and the platform services report: the system
// language, the network, the screen size and the analytics dependency check.
#include "platform/render/Screen.h"
#include "platform/scenario/Scenario.h"
#include "platform/services/Analytics.h"
#include "platform/services/SystemInfo.h"

namespace lk {
namespace {

// The command is registered with 2 to 3 arguments and Parse refuses other counts, so args[0] and
// args[1] can be read here without a check.
bool EnvCommand(ScenarioRunner& r, const ScenarioLine& line) {
    const std::string& what = line.args[0].text;
    const std::string& value = line.args[1].text;
    if (what == "language") {
        // EnumFromName gives no value for a name it does not know, so a misspelt language fails
        // the line and leaves the reported language as it was.
        const std::optional<SystemLanguage> language = EnumFromName<SystemLanguage>(value);
        if (!language) return r.Fail(line, "no system language '" + value + "'");
        SystemInfo::OverrideLanguage(*language);
        return true;
    }
    if (what == "network") {
        if (value != "reachable" && value != "unreachable")
            return r.Fail(line, "env network reachable|unreachable");
        SystemInfo::OverrideReachability(value == "reachable"
                                             ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
        return true;
    }
    if (what == "screen") {
        const nlohmann::json& w = line.args[1].value;
        // The count is tested first because args[2] exists only when both sizes were given. The
        // integer tests come before get<int>, which throws on a JSON value that is not a number;
        // they refuse 1280.5 and a quoted "1280" alike.
        if (line.args.size() != 3 || !w.is_number_integer() ||
            !line.args[2].value.is_number_integer() || w.get<int>() < 1 ||
            line.args[2].value.get<int>() < 1)
            return r.Fail(line, "env screen <width> <height>: whole pixels, at least 1");
        Screen::SetSize(w.get<int>(), line.args[2].value.get<int>());
        return true;
    }
    if (what == "analytics-dependencies") {
        if (value != "available" && value != "unavailable")
            return r.Fail(line, "env analytics-dependencies available|unavailable");
        Analytics::SetDependencyResult(value == "available" ? DependencyStatus::Available
                                                            : DependencyStatus::UnavailableOther);
        return true;
    }
    return r.Fail(line, "env language|network|screen|analytics-dependencies ...");
}

// The constant exists for the side effect of its initializer, which adds the command while the
// program's static objects are being set up, so no other code has to call into here.
const bool kRegistered = [] {
    ScenarioCommands::Register(
        {"env", 2, 3,
         "env language <name> | env network reachable|unreachable | env screen <w> <h> | "
         "env analytics-dependencies available|unavailable",
         EnvCommand});
    return true;
}();

}  // namespace
}  // namespace lk
