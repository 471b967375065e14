// Scenario checks on the sounds the game started.
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/WholeNumber.h"
#include "platform/scenario/Scenario.h"

namespace lk {
namespace {

using nlohmann::json;

const bool kRegistered = [] {
    ScenarioCommands::Register(
        {"expect-sound", 1, SIZE_MAX,
         "expect-sound <clip name or prefix*> [times <n>] [volume <v>] [source <path>]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             int times = -1;
             const json* volume = nullptr;
             const std::string* source = nullptr;
             // Options come as key and value pairs, hence the step of 2, and may stand in whatever
             // order; a key at the end without a value fails the line.
             for (size_t i = 1; i < line.args.size(); i += 2) {
                 const std::string& key = line.args[i].text;
                 const bool hasValue = i + 1 < line.args.size();
                 // A times option with a bad count does not continue; it matches neither volume
                 // nor source below and so ends in Fail.
                 if (key == "times" && hasValue && ReadWholeNumber(line.args[i + 1].value, times) &&
                     times >= 0)
                     continue;
                 if (key == "volume" && hasValue && line.args[i + 1].value.is_number())
                     volume = &line.args[i + 1].value;
                 else if (key == "source" && hasValue)
                     source = &line.args[i + 1].text;
                 else
                     return r.Fail(line,
                                   "write: expect-sound <clip> [times <n>] [volume <v>] "
                                   "[source <path>]");
             }
             // "No*" counts every clip whose name starts with "No".
             const std::string& pattern = line.args[0].text;
             // A lone * leaves an empty stem, which matches every clip name.
             const bool prefix = !pattern.empty() && pattern.back() == '*';
             const std::string stem = prefix ? pattern.substr(0, pattern.size() - 1) : pattern;
             auto named = [&](const std::string& name) {
                 return prefix ? name.rfind(stem, 0) == 0 : name == stem;
             };
             int count = 0;
             // Clip names alone are counted from the mixer's list; the AudioSource records carry
             // volume and source, so either option switches the count to those.
             if (!volume && !source) {
                 for (const auto& name : AudioMixer::Main().startedClips()) count += named(name);
             } else {
                 // All given conditions must hold for the same sound; volume 0.5 accepts 0.5004
                 // but not 0.502.
                 for (const auto& s : AudioSource::StartedSounds())
                     count += named(s.clip) &&
                              (!volume || std::abs(s.volume - volume->get<double>()) < 1e-3) &&
                              (!source || s.source == *source);
             }
             // Without times one match is enough; with it the count must be exact, so times 0
             // checks that none started.
             r.Check(line, times < 0 ? count > 0 : count == times,
                     "started " + std::to_string(count) + " time(s)");
             return true;
         }});
    ScenarioCommands::Register(
        {"clear-sounds", 0, 0, "clear-sounds", [](ScenarioRunner&, const ScenarioLine&) {
             // expect-sound reads one list or the other, so both are emptied together.
             AudioMixer::Main().ClearStartedClips();
             AudioSource::ClearStartedSounds();
             return true;
         }});
    return true;
}();

}  // namespace
}  // namespace lk
