// Scenario commands on the analytics events the game sent.
#include "platform/core/WholeNumber.h"
#include "platform/scenario/Scenario.h"
#include "platform/services/Analytics.h"

namespace lk {
namespace {

using nlohmann::json;

// An event matches when its name is the same and, if given, its parameters are exactly these
// ([["name", value], ...], in order).
bool Matches(const AnalyticsEvent& e, const std::string& name, const json* parameters) {
    // An event without a "parameters" entry compares as an empty array, so passing [] demands an
    // event with none, while a null pointer accepts whatever the event carries.
    return e.name == name &&
           (!parameters || e.ToJson().value("parameters", json::array()) == *parameters);
}

// Initialising this constant runs the registrations during static initialisation; its value
// carries nothing. In the handlers a check that does not hold goes to Check and the handler still
// returns true; only a malformed line returns through Fail.
const bool kRegistered = [] {
    ScenarioCommands::Register(
        {"expect-event", 1, 4,
         "expect-event <name> [<parameters as [[\"name\", value], ...]>] [times <n>]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             const std::string& name = line.args[0].text;
             const json* parameters = nullptr;
             // -1 stands for no count given, which asks for at least one match; times 0 asks for
             // none.
             int times = -1;
             size_t i = 1;
             // Only an array is taken as parameters, so with expect-event Jump times 2 the index
             // stays at 1 and the word times is read next.
             if (i < line.args.size() && line.args[i].value.is_array())
                 parameters = &line.args[i++].value;
             if (i < line.args.size()) {
                 if (line.args[i].text != "times" || i + 1 >= line.args.size() ||
                     !ReadWholeNumber(line.args[i + 1].value, times) || times < 0)
                     return r.Fail(line, "write: expect-event <name> [parameters] [times <n>]");
             }
             int count = 0;
             for (const auto& e : Analytics::Sent()) count += Matches(e, name, parameters);
             r.Check(line, times < 0 ? count > 0 : count == times,
                     "sent " + std::to_string(count) + " time(s)");
             return true;
         }});
    ScenarioCommands::Register({"expect-no-event", 1, 1, "expect-no-event <name>",
                                [](ScenarioRunner& r, const ScenarioLine& line) {
                                    int count = 0;
                                    for (const auto& e : Analytics::Sent())
                                        count += e.name == line.args[0].text;
                                    r.Check(line, count == 0,
                                            "sent " + std::to_string(count) + " time(s)");
                                    return true;
                                }});
    ScenarioCommands::Register(
        {"expect-no-event-starting", 1, 1, "expect-no-event-starting <prefix>",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             std::string first;
             int count = 0;
             // rfind with position 0 tests only the start of the name. count++ runs only on a
             // match and yields 0 the first time, so first keeps the earliest match.
             for (const auto& e : Analytics::Sent())
                 if (e.name.rfind(line.args[0].text, 0) == 0 && count++ == 0) first = e.name;
             r.Check(line, count == 0,
                     count == 0 ? "none sent" : std::to_string(count) + " sent, first " + first);
             return true;
         }});
    // The named events were sent in this order (others may come between them).
    ScenarioCommands::Register(
        {"expect-events-in-order", 2, SIZE_MAX, "expect-events-in-order <name> <name> [...]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             // Index of the name still to be found. Each event advances it by at most one, so a
             // name given twice needs two events: for a b, the events a, c, b take next from 0 to
             // 1, 1 and 2.
             size_t next = 0;
             for (const auto& e : Analytics::Sent())
                 if (next < line.args.size() && e.name == line.args[next].text) ++next;
             r.Check(line, next == line.args.size(),
                     next == line.args.size() ? "in order"
                                              : "'" + line.args[next].text + "' missing or early");
             return true;
         }});
    ScenarioCommands::Register(
        {"clear-events", 0, 0, "clear-events", [](ScenarioRunner&, const ScenarioLine&) {
             Analytics::ClearSent();
             return true;
         }});
    return true;
}();

}  // namespace
}  // namespace lk
