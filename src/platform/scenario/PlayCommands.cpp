// Scenario commands that play the way a player does: turn the view toward an object and walk to
// one.
//
// The engine does not know the game's look controller, so a scenario names it once with
// `look-with <object> <Component.field>`: a registered vec2 or vec3 field that holds the view's
// pitch and yaw in degrees (the controller turns the view from it on its next update). `aim`
// writes the angles that point the main camera at an object; `walk-to` keeps the view level
// toward the next corner of the navigation-mesh path (a straight line where there is no mesh)
// while holding the key bound to "moveUp", as a player holding forward would.
//
// The binding lives on the look object as a ScenarioLook component, so it ends with the scene
// that holds that object.
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scenario/Scenario.h"
#include "platform/scene/Event.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk {

// The field that turns the view, named by `look-with`.
class ScenarioLook : public Component {
public:
    std::string component;
    std::string field;
};

LK_REGISTER_COMPONENT(ScenarioLook) {
    type.Field("component", &ScenarioLook::component);
    type.Field("field", &ScenarioLook::field);
}

namespace {

constexpr double kDefaultWalkSeconds = 10.0;
constexpr float kCornerReached = 0.4f;  // metres, horizontally, to go on to the next corner
constexpr float kArrived = 1.0f;        // metres, horizontally, from the object to stop
constexpr float kDegrees = 57.29578f;

// Turns the bound view toward a world point, seen from the main camera; false with the reason.
bool AimAt(ScenarioLook& look, glm::vec3 point, std::string& error) {
    Component* controller = TypeRegistry::FindOn(look.gameObject(), look.component);
    const ComponentType* type = controller ? TypeRegistry::Of(*controller) : nullptr;
    const FieldInfo* field = type ? type->FindField(look.field) : nullptr;
    if (!field) {
        error = "the look field " + look.component + "." + look.field + " is gone";
        return false;
    }
    const Camera* camera = Camera::main();
    const glm::vec3 eye =
        camera ? camera->transform().position() : look.gameObject().transform().position();
    const glm::vec3 d = point - eye;
    const float pitch = std::atan2(-d.y, std::hypot(d.x, d.z)) * kDegrees;  // + looks down
    const float yaw = std::atan2(d.x, d.z) * kDegrees;                      // + turns to +X
    Json angles = Json::array({pitch, yaw});
    if (field->save(*controller).size() == 3) angles.push_back(0.0f);
    RuntimeValueContext ctx("aim");
    field->load(*controller, angles, ctx);
    if (ctx.failed()) error = ctx.lastError();
    return !ctx.failed();
}

// What to look at on an object: the middle of what it draws, else its position.
glm::vec3 AimPoint(GameObject& object) {
    const std::vector<Renderer*> renderers = object.GetComponentsInChildren<Renderer>();
    if (renderers.empty()) return object.transform().position();
    Bounds box = renderers.front()->bounds();
    for (const Renderer* r : renderers) {
        box.Encapsulate(r->bounds().min);
        box.Encapsulate(r->bounds().max);
    }
    return box.center();
}

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

ScenarioLook* FindLook(ScenarioRunner& r, const ScenarioLine& line) {
    ScenarioLook* look = r.world().FindObjectOfType<ScenarioLook>();
    if (!look) r.Fail(line, "no look field: name it first with look-with");
    return look;
}

int ForwardKey() {
    const KeyBinding* binding = Input::bindings().Find(Action::MoveUp);
    return binding && !binding->keys.empty() ? binding->keys.front() : Scancode::W;
}

void QueueKey(int scancode, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.scancode = scancode;
    Input::QueueEvent(e);
}

bool LookWith(ScenarioRunner& r, const ScenarioLine& line) {
    GameObject* object = r.FindObject(line, line.args[0].text);
    if (!object) return false;
    const std::string& dotted = line.args[1].text;
    const size_t dot = dotted.find('.');
    if (dot == std::string::npos)
        return r.Fail(line, "expected Component.field, got '" + dotted + "'");
    ScenarioLook probe;
    probe.component = dotted.substr(0, dot);
    probe.field = dotted.substr(dot + 1);
    Component* controller = TypeRegistry::FindOn(*object, probe.component);
    if (!controller) return r.Fail(line, "'" + object->path() + "' has no " + probe.component);
    const FieldInfo* field = TypeRegistry::Of(*controller)->FindField(probe.field);
    const Json value = field ? field->save(*controller) : Json();
    if (!value.is_array() || value.size() < 2 || value.size() > 3 || !value[0].is_number())
        return r.Fail(line, dotted + " is not a vec2 or vec3 field");
    // One binding per world: an earlier one stops counting at once (disabled) and goes.
    while (ScenarioLook* old = r.world().FindObjectOfType<ScenarioLook>()) {
        old->SetEnabled(false);
        Destroy(old);
    }
    ScenarioLook& look = object->AddComponent<ScenarioLook>();
    look.component = probe.component;
    look.field = probe.field;
    return true;
}

bool Aim(ScenarioRunner& r, const ScenarioLine& line) {
    ScenarioLook* look = FindLook(r, line);
    GameObject* target = look ? r.FindObject(line, line.args[0].text) : nullptr;
    if (!target) return false;
    std::string error;
    return AimAt(*look, AimPoint(*target), error) || r.Fail(line, error);
}

bool WalkTo(ScenarioRunner& r, const ScenarioLine& line) {
    ScenarioLook* look = FindLook(r, line);
    GameObject* target = look ? r.FindObject(line, line.args[0].text) : nullptr;
    if (!target) return false;
    double seconds = kDefaultWalkSeconds;
    if (line.args.size() > 1) {
        if (!line.args[1].value.is_number() || line.args[1].value.get<double>() <= 0 ||
            !ScenarioRunner::IsDuration(line.args[1].value.get<double>()))
            return r.Fail(line, "seconds must be a positive number, at most 3600");
        seconds = line.args[1].value.get<double>();
    }
    const Ref<ScenarioLook> walker = look;
    const glm::vec3 goal = target->transform().position();
    std::vector<glm::vec3> corners;
    if (NavMesh::CalculatePath(look->transform().position(), goal, corners) ==
            NavPathStatus::Invalid ||
        corners.empty())
        corners = {goal};
    corners.back() = goal;  // the last leg ends at the object itself
    size_t next = 0;
    std::string error;
    if (!r.world().GetSystem<InputSystem>()) r.world().AddSystem<InputSystem>();
    const int key = ForwardKey();
    QueueKey(key, true);
    const bool arrived = r.StepUntil(
        [&] {
            if (!walker || !error.empty()) return true;
            const glm::vec3 at = walker->transform().position();
            while (next + 1 < corners.size() &&
                   HorizontalDistance(at, corners[next]) <= kCornerReached)
                ++next;
            if (next + 1 == corners.size() && HorizontalDistance(at, corners[next]) <= kArrived)
                return true;
            // Level with the eye, so walking never looks at the floor.
            const Camera* camera = Camera::main();
            const float eyeHeight = camera ? camera->transform().position().y : at.y;
            AimAt(*walker, {corners[next].x, eyeHeight, corners[next].z}, error);
            return false;
        },
        seconds);
    QueueKey(key, false);
    if (!walker) return r.Fail(line, "the look object was destroyed on the way");
    if (!error.empty()) return r.Fail(line, error);
    if (!arrived) {
        const glm::vec3 at = walker->transform().position();
        char where[160];
        std::snprintf(where, sizeof where,
                      " within %g s: stopped at [%.2f, %.2f, %.2f], %.2f m away", seconds, at.x,
                      at.y, at.z, HorizontalDistance(at, goal));
        return r.Fail(line, "did not reach '" + line.args[0].text + "'" + where);
    }
    return true;
}

const bool kRegistered = [] {
    ScenarioCommands::Register(
        {"look-with", 2, 2, "look-with <object path> <Component.field>", LookWith});
    ScenarioCommands::Register({"aim", 1, 1, "aim <object path>", Aim});
    ScenarioCommands::Register({"walk-to", 1, 2, "walk-to <object path> [seconds]", WalkTo});
    return true;
}();

}  // namespace
}  // namespace lk
