// Scenario commands for the app's life and its ad services: going to the background and back,
// deciding what the next ads do, and starting from the player's default settings.
#include "platform/io/PlayerSettings.h"
#include "platform/scenario/Scenario.h"
#include "platform/scene/World.h"
#include "platform/services/LocalAds.h"

namespace lk {
namespace {

// The lambda runs while this constant is initialised, which puts the commands in the table; the
// bool it returns serves only to give the constant a value.
const bool kRegistered = [] {
    ScenarioCommands::Register(
        {"app", 1, 1, "app background|foreground", [](ScenarioRunner& r, const ScenarioLine& line) {
             const std::string& state = line.args[0].text;
             if (state != "background" && state != "foreground")
                 return r.Fail(line, "app takes background or foreground");
             // The check above leaves two words, so "background" passes true and "foreground"
             // passes false.
             r.world().SetApplicationPaused(state == "background");
             return true;
         }});

    ScenarioCommands::Register(
        {"ad-next", 1, SIZE_MAX, "ad-next none|watched|skipped|fails ... | ad-next clear",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             // Words are collected before the ad service hears of them, so a bad word late in the
             // line leaves no decision behind: "ad-next watched oops" fails without queuing the
             // watched ad.
             std::vector<AdDecision> decisions;
             for (const ScenarioArg& a : line.args) {
                 // Counts only as the sole argument; "ad-next clear none" falls through to the
                 // failure below.
                 if (a.text == "clear" && line.args.size() == 1) {
                     LocalAdService::ClearDecisions();
                     return true;
                 }
                 if (a.text == "none")
                     decisions.push_back(AdDecision::NotFilled);
                 else if (a.text == "watched")
                     decisions.push_back(AdDecision::Watched);
                 else if (a.text == "skipped")
                     decisions.push_back(AdDecision::Skipped);
                 else if (a.text == "fails")
                     decisions.push_back(AdDecision::Fails);
                 else
                     return r.Fail(line, "ad-next takes none, watched, skipped or fails");
             }
             // Handed over in the order written, one decision per word, repeats included.
             for (AdDecision d : decisions) LocalAdService::DecideNext(d);
             return true;
         }});
    ScenarioCommands::Register(
        {"settings", 1, 1, "settings reset", [](ScenarioRunner& r, const ScenarioLine& line) {
             if (line.args[0].text != "reset") return r.Fail(line, "usage: settings reset");
             // Replaces the settings as a whole with a default-constructed set, so no single field
             // keeps its earlier value.
             PlayerSettings::Set(PlayerSettings{});
             return true;
         }});
    return true;
}();

}  // namespace
}  // namespace lk
