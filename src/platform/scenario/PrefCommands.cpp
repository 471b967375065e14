// Scenario commands on the preference store.
#include <cmath>
#include <cstdint>

#include "platform/core/WholeNumber.h"
#include "platform/io/PrefStore.h"
#include "platform/scenario/Scenario.h"

namespace lk {
namespace {

using nlohmann::json;

// Shared by the registration and the usage errors below, so that both show the same text.
const char* kSetUsage = "pref int|float|string <key> <value> | pref clear <key> | pref clear-all";

const bool kRegistered = [] {
    ScenarioCommands::Register(
        {"pref", 1, 3, kSetUsage, [](ScenarioRunner& r, const ScenarioLine& line) {
             const std::string& kind = line.args[0].text;
             // The count is part of the match, so "pref clear-all x" clears nothing and ends in
             // the usage error; the same goes for clear with a further argument.
             if (kind == "clear-all" && line.args.size() == 1) {
                 Prefs::DeleteAll();
                 return true;
             }
             if (kind == "clear" && line.args.size() == 2) {
                 Prefs::DeleteKey(line.args[1].text);
                 return true;
             }
             if (line.args.size() != 3) return r.Fail(line, std::string("usage: ") + kSetUsage);
             const std::string& key = line.args[1].text;
             const json& v = line.args[2].value;
             int whole = 0;
             // The JSON type has to suit the kind: int refuses 3.0, while float takes 3 as well as
             // 3.5. A string is stored from the text, so "pref string k 5" stores the characters
             // 5.
             if (kind == "int" && v.is_number_integer() && ReadWholeNumber(v, whole))
                 Prefs::SetInt(key, whole);
             else if (kind == "float" && v.is_number())
                 Prefs::SetFloat(key, v.get<float>());
             else if (kind == "string")
                 Prefs::SetString(key, line.args[2].text);
             else
                 return r.Fail(line, std::string("usage: ") + kSetUsage);
             return true;
         }});
    ScenarioCommands::Register(
        {"expect-pref", 2, 3, "expect-pref <key> <value> | expect-pref <key> missing",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             const std::string& key = line.args[0].text;
             const ScenarioArg& expected = line.args[1];
             // The text has its quotes removed by the parser, so the word means absence whether it
             // is quoted or bare.
             if (expected.text == "missing") {
                 r.Check(line, !Prefs::HasKey(key));
                 return true;
             }
             // Absence is reported first, so it is not mistaken for a stored value equal to one of
             // the fallbacks below.
             if (!Prefs::HasKey(key)) {
                 r.Check(line, false, "no value stored");
                 return true;
             }
             // The store is typed: compare with the reading of the expected value's type.
             if (expected.value.is_number_integer()) {
                 // How the expected value is written picks the reading: 3 reads an int, 3.0 a
                 // float and anything that is not a number a string.
                 const int actual = Prefs::GetInt(key, INT32_MIN);
                 int whole = 0;
                 r.Check(line, ReadWholeNumber(expected.value, whole) && actual == whole,
                         "value is " + std::to_string(actual));
             } else if (expected.value.is_number()) {
                 // Comparisons with NaN are false, so if the store hands back this fallback the
                 // check fails whatever was expected.
                 const float actual = Prefs::GetFloat(key, NAN);
                 // Floats match within 0.0001: 0.10005 passes for 0.1 and 0.1002 does not.
                 r.Check(line, std::abs(actual - expected.value.get<float>()) < 1e-4f,
                         "value is " + std::to_string(actual));
             } else {
                 const std::string actual = Prefs::GetString(key, "");
                 r.Check(line, actual == expected.text, "value is '" + actual + "'");
             }
             return true;
         }});
    ScenarioCommands::Register(
        {"pref-save", 0, 0, "pref-save", [](ScenarioRunner& r, const ScenarioLine& line) {
             Prefs::Save();
             // Waits for the writing to finish, so a failed write fails this line and later lines
             // run after the save is done.
             if (!Prefs::Store().WaitForWrites())
                 return r.Fail(line, "the preferences did not reach the disk");
             return true;
         }});
    return true;
}();

}  // namespace
}  // namespace lk
