// Scenario checks on the sounds the game started.
#include "platform/audio/AudioMixer.h"
#include "platform/core/WholeNumber.h"
#include "platform/scenario/Scenario.h"

namespace lk {
namespace {

const bool kRegistered = [] {
    ScenarioCommands::Register(
        {"expect-sound", 1, 3, "expect-sound <clip name or prefix*> [times <n>]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             int times = -1;
             if (line.args.size() > 1) {
                 if (line.args.size() != 3 || line.args[1].text != "times" ||
                     !ReadWholeNumber(line.args[2].value, times) || times < 0)
                     return r.Fail(line, "write: expect-sound <clip name> [times <n>]");
             }
             // "No*" counts every clip whose name starts with "No".
             const std::string& pattern = line.args[0].text;
             const bool prefix = !pattern.empty() && pattern.back() == '*';
             const std::string stem = prefix ? pattern.substr(0, pattern.size() - 1) : pattern;
             int count = 0;
             for (const auto& name : AudioMixer::Main().startedClips())
                 count += prefix ? name.rfind(stem, 0) == 0 : name == stem;
             r.Check(line, times < 0 ? count > 0 : count == times,
                     "started " + std::to_string(count) + " time(s)");
             return true;
         }});
    ScenarioCommands::Register(
        {"clear-sounds", 0, 0, "clear-sounds", [](ScenarioRunner&, const ScenarioLine&) {
             AudioMixer::Main().ClearStartedClips();
             return true;
         }});
    return true;
}();

}  // namespace
}  // namespace lk
