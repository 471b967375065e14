// Scenario commands that wait for what the player would watch for: `wait-until <condition>`
// steps until it holds; `whenever <seconds> <condition> do <command...>` runs a command each
// time it comes true while the following commands run (a player's reflex: tap the lever when a
// square comes in front of it). docs/scenarios.md describes them.
//
// A condition names objects by a path in which a `*` segment stands for any child, so "any item
// of the pool" is Belt/Pool/*/Square; only active objects meet one, as only they are seen.
#include <cmath>
#include <memory>

#include "platform/scenario/Scenario.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

using nlohmann::json;

// Every object at the path, `*` segments matching any child.
void Match(const std::vector<std::unique_ptr<GameObject>>& level,
           const std::vector<std::string>& segments, size_t i, std::vector<GameObject*>& out) {
    for (const auto& object : level) {
        if (segments[i] != "*" && object->name() != segments[i]) continue;
        if (i + 1 == segments.size())
            out.push_back(object.get());
        else
            Match(object->children(), segments, i + 1, out);
    }
}

std::vector<GameObject*> MatchPath(const World& world, const std::string& pattern) {
    std::vector<std::string> segments;
    size_t start = pattern.starts_with('/') ? 1 : 0;
    while (start <= pattern.size()) {
        const size_t slash = std::min(pattern.find('/', start), pattern.size());
        segments.push_back(pattern.substr(start, slash - start));
        start = slash + 1;
    }
    std::vector<GameObject*> out;
    if (!segments.empty()) Match(world.roots(), segments, 0, out);
    return out;
}

// A parsed condition: true when some object at the pattern meets it.
using Condition = std::function<bool()>;

constexpr const char* kConditionUsage =
    "active <path> | near <path> <target path> <metres> | field <path> <Component.field> <value>";

// Reads the condition in args[first..last) (a `*` path segment matches any child); null after
// failing the line.
Condition ParseCondition(ScenarioRunner& r, const ScenarioLine& line, size_t first, size_t last) {
    const size_t count = last - first;
    const std::string what = count > 0 ? line.args[first].text : "";
    World& world = r.world();
    if (what == "active" && count == 2) {
        const std::string pattern = line.args[first + 1].text;
        return [&world, pattern] {
            for (GameObject* o : MatchPath(world, pattern))
                if (o->activeInHierarchy()) return true;
            return false;
        };
    }
    if (what == "near" && count == 4 && line.args[first + 3].value.is_number()) {
        const std::string pattern = line.args[first + 1].text;
        GameObject* target = r.FindObject(line, line.args[first + 2].text);
        if (!target) return nullptr;
        const double metres = line.args[first + 3].value.get<double>();
        Ref<GameObject> to(target);
        return [&world, pattern, to, metres] {
            const GameObject* t = to.get();
            if (!t) return false;
            const glm::vec3 point = t->transform().position();
            for (GameObject* o : MatchPath(world, pattern))
                if (o->activeInHierarchy() &&
                    glm::distance(o->transform().position(), point) <= metres)
                    return true;
            return false;
        };
    }
    if (what == "field" && count == 4) {
        const std::string pattern = line.args[first + 1].text;
        const std::string dotted = line.args[first + 2].text;
        const json expected = line.args[first + 3].value;
        const size_t dot = dotted.find('.');
        const ComponentType* type =
            dot == std::string::npos ? nullptr : TypeRegistry::Find(dotted.substr(0, dot));
        const FieldInfo* field = type ? type->FindField(dotted.substr(dot + 1)) : nullptr;
        if (!field) {
            r.Fail(line, "no registered field '" + dotted + "'");
            return nullptr;
        }
        const std::string typeName = type->name();
        return [&world, pattern, typeName, field, expected] {
            for (GameObject* o : MatchPath(world, pattern)) {
                if (!o->activeInHierarchy()) continue;
                if (Component* c = TypeRegistry::FindOn(*o, typeName);
                    c && field->save(*c) == expected)
                    return true;
            }
            return false;
        };
    }
    r.Fail(line, std::string("a condition is one of: ") + kConditionUsage);
    return nullptr;
}

// wait-until <condition> [<timeout>]
bool WaitUntilCommand(ScenarioRunner& r, const ScenarioLine& line) {
    size_t last = line.args.size();
    double timeout = 10;
    const std::string& what = line.args[0].text;
    const size_t words = what == "active" ? 2 : 4;  // the condition's own words
    if (last == words + 1) {
        if (!line.args[last - 1].value.is_number() ||
            !ScenarioRunner::IsDuration(line.args[last - 1].value.get<double>()))
            return r.Fail(line, "the timeout is a number of seconds, at most 3600");
        timeout = line.args[--last].value.get<double>();
    }
    const Condition condition = ParseCondition(r, line, 0, last);
    if (!condition) return false;
    if (!r.StepUntil(condition, timeout))
        return r.Fail(line, "the condition did not hold within " + json(timeout).dump() + " s");
    return true;
}

// whenever <seconds> <condition> do <command...>
bool WheneverCommand(ScenarioRunner& r, const ScenarioLine& line) {
    const json& seconds = line.args[0].value;
    if (!seconds.is_number() || !ScenarioRunner::IsDuration(seconds.get<double>()))
        return r.Fail(line, "whenever <seconds> ...: a number of seconds, at most 3600");
    size_t doAt = 1;
    while (doAt < line.args.size() && line.args[doAt].text != "do") ++doAt;
    if (doAt + 1 >= line.args.size())
        return r.Fail(line, "whenever <seconds> <condition> do <command...>");
    Condition condition = ParseCondition(r, line, 1, doAt);
    if (!condition) return false;

    ScenarioLine action = line;
    action.at = -1;
    action.command = line.args[doAt + 1].text;
    action.args.assign(line.args.begin() + static_cast<std::ptrdiff_t>(doAt) + 2, line.args.end());
    const ScenarioCommand* command = ScenarioCommands::Find(action.command);
    if (!command || action.command == "whenever")
        return r.Fail(line, "'" + action.command + "' is not a command a reflex can run");
    if (action.args.size() < command->minArgs || action.args.size() > command->maxArgs)
        return r.Fail(line, "usage: " + command->usage);
    r.AddReflex({std::move(condition), std::move(action), r.clock() + seconds.get<double>()});
    return true;
}

const bool registered = [] {
    ScenarioCommands::Register(
        {"wait-until", 2, 5, std::string("wait-until <condition> [<timeout>]: ") + kConditionUsage,
         WaitUntilCommand});
    ScenarioCommands::Register(
        {"whenever", 4, SIZE_MAX,
         std::string("whenever <seconds> <condition> do <command...>: ") + kConditionUsage,
         WheneverCommand});
    return true;
}();

}  // namespace
}  // namespace lk
