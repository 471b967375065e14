// Scenario commands on where objects are: putting an object somewhere (place), into a trigger
// volume and back out (enter, leave), and checking where it is (expect position).
#include <cmath>
#include <map>

#include "platform/scenario/Scenario.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

using nlohmann::json;

// [x, y, z] of numbers; with `allowNull` an axis may be null (not checked).
bool IsPosition(const json& value, bool allowNull) {
    if (!value.is_array() || value.size() != 3) return false;
    for (const json& axis : value)
        if (!axis.is_number() && !(allowNull && axis.is_null())) return false;
    return true;
}

// expect position <path> [x, y, z] [within <tolerance>]: the world position, each given axis
// within the tolerance (default 0.001); "[null, 6, null]" checks the height alone.
bool ExpectPosition(ScenarioRunner& r, const ScenarioLine& line, GameObject& object) {
    const char* usage = "write: expect position <path> [x, y, z] [within <tolerance>]";
    if (line.args.size() < 3 || !IsPosition(line.args[2].value, true)) return r.Fail(line, usage);
    double tolerance = 1e-3;
    if (line.args.size() > 3) {
        if (line.args.size() != 5 || line.args[3].text != "within" ||
            !line.args[4].value.is_number())
            return r.Fail(line, usage);
        tolerance = line.args[4].value.get<double>();
    }
    const json& expected = line.args[2].value;
    const glm::vec3 p = object.transform().position();
    bool ok = true;
    for (int i = 0; i < 3; ++i)
        if (expected[i].is_number())
            ok = ok && std::abs(p[i] - expected[i].get<double>()) <= tolerance;
    r.Check(line, ok, "position is " + json({p.x, p.y, p.z}).dump());
    return true;
}

const bool kRegistered = [] {
    // A teleport: colliders on the object follow at the next physics step.
    ScenarioCommands::Register(
        {"place", 2, 2, "place <path> [x, y, z]", [](ScenarioRunner& r, const ScenarioLine& line) {
             const json& p = line.args[1].value;
             if (!IsPosition(p, false)) return r.Fail(line, "the position is [x, y, z]");
             GameObject* o = r.FindObject(line, line.args[0].text);
             if (!o) return false;
             o->transform().SetPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
             return true;
         }});
    // Into a volume: the object stands at the volume's centre (its contacts start at the next
    // physics step) until `leave` puts it back where it was.
    static std::map<std::string, glm::vec3> before;
    ScenarioCommands::Register({"enter", 2, 2, "enter <path> <volume path>",
                                [](ScenarioRunner& r, const ScenarioLine& line) {
                                    GameObject* o = r.FindObject(line, line.args[0].text);
                                    GameObject* volume =
                                        o ? r.FindObject(line, line.args[1].text) : nullptr;
                                    if (!volume) return false;
                                    before[o->path()] = o->transform().position();
                                    o->transform().SetPosition(volume->transform().position());
                                    return true;
                                }});
    ScenarioCommands::Register({"leave", 2, 2, "leave <path> <volume path>",
                                [](ScenarioRunner& r, const ScenarioLine& line) {
                                    GameObject* o = r.FindObject(line, line.args[0].text);
                                    if (!o || !r.FindObject(line, line.args[1].text)) return false;
                                    auto it = before.find(o->path());
                                    if (it == before.end())
                                        return r.Fail(
                                            line, "'" + o->path() + "' has not entered a volume");
                                    o->transform().SetPosition(it->second);
                                    before.erase(it);
                                    return true;
                                }});
    ScenarioCommands::RegisterCheck(
        {"position", "expect position <path> [x, y, z] [within <tolerance>]", ExpectPosition});
    return true;
}();

}  // namespace
}  // namespace lk
