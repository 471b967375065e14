// Scenario commands on where objects are: checks of world positions.
#include <cmath>

#include "platform/runtime/World.h"
#include "platform/scenario/Scenario.h"

namespace lk {
namespace {

using nlohmann::json;

const bool kRegistered = [] {
    // An axis written as null is not checked: "[null, 6, null]" checks the height alone.
    ScenarioCommands::Register(
        {"expect-position", 2, 4, "expect-position <path> [x, y, z] [within <tolerance>]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             const json& expected = line.args[1].value;
             bool shapeOk = expected.is_array() && expected.size() == 3;
             for (size_t i = 0; shapeOk && i < 3; ++i)
                 shapeOk = expected[i].is_number() || expected[i].is_null();
             if (!shapeOk) return r.Fail(line, "the position is [x, y, z] (numbers or null)");
             double tolerance = 1e-3;
             if (line.args.size() > 2) {
                 if (line.args.size() != 4 || line.args[2].text != "within" ||
                     !line.args[3].value.is_number())
                     return r.Fail(line, "write: expect-position <path> [x, y, z] within <tolerance>");
                 tolerance = line.args[3].value.get<double>();
             }
             GameObject* o = r.world().Find(line.args[0].text);
             if (!o) return r.Fail(line, "no object at path '" + line.args[0].text + "'");
             const glm::vec3 p = o->transform().position();
             bool ok = true;
             for (int i = 0; i < 3; ++i)
                 if (expected[i].is_number())
                     ok = ok && std::abs(p[i] - expected[i].get<double>()) <= tolerance;
             r.Check(line, ok, "position is " + json({p.x, p.y, p.z}).dump());
             return true;
         }});
    return true;
}();

}  // namespace
}  // namespace lk
