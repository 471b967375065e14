// Scenario commands that play the player's part: keys, the joystick, drags, clicks and taps, and
// the HUD checks (expect text, expect shown). docs/scenarios.md describes them.
//
// Sections: systems and background input · keys · joystick and drags · clicks and taps · checks
#include <cmath>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/EnabledSet.h"
#include "platform/render/Screen.h"
#include "platform/scenario/Scenario.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragPanel.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace lk {
namespace {

using nlohmann::json;

// ---- systems and background input ----------------------------------------------------------

// The world's HUD system; a world built without the input systems gets them here, so that a
// scenario can drive any world.
ui::UiSystem& Ui(ScenarioRunner& r) {
    World& world = r.world();
    // Both systems are looked up before being added, so calling this from each input command does
    // not add a second one to the same world. The input system goes in ahead of the UI system.
    if (!world.GetSystem<InputSystem>()) world.AddSystem<InputSystem>();
    if (auto* ui = world.GetSystem<ui::UiSystem>()) return *ui;
    return world.AddSystem<ui::UiSystem>(world);
}

// Input held while the following commands run: each task is called before every frame with the
// number of frames since it began and returns false once it is done.
using Task = std::function<bool(int frame)>;
// Each task is stored with its own frame counter, so tasks begun at different times each count
// from 0.
struct Feed {
    std::vector<std::pair<Task, int>> tasks;
    void BeforeFrame() {
        // The index moves on only when the task stays: erasing one shifts the next into its place,
        // and advancing then would skip that task for a frame. The counter is raised after use, so
        // a task's first call gets 0.
        for (size_t i = 0; i < tasks.size();) {
            auto& [task, frame] = tasks[i];
            if (task(frame++))
                ++i;
            else
                tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
};

// Returns at once; the task first runs when a later command, or the wait for an "at" time, steps a
// frame. Several tasks can be held together and run in the order they were started.
void RunInBackground(ScenarioRunner& r, Task task) {
    // One feed per runner, kept alive by the runner's hook: once the runner is gone the weak
    // pointer expires, and a new runner at the same address gets a feed of its own.
    static std::map<const ScenarioRunner*, std::weak_ptr<Feed>> feeds;
    // The lock gives null both for a runner not seen before and for one whose feed has expired, so
    // the two cases share the branch that makes a new feed and hooks it up.
    std::shared_ptr<Feed> feed = feeds[&r].lock();
    if (!feed) {
        feed = std::make_shared<Feed>();
        feeds[&r] = feed;
        r.OnBeforeFrame([feed] { feed->BeforeFrame(); });
    }
    feed->tasks.emplace_back(std::move(task), 0);
}

// Rounds up to whole frames and gives at least one. With frames of 0.02 s, 0.1 s is 5 frames and
// 0.05 s is 3, while 0 s is 1. The small slack stops a quotient such as 5.0000001, which comes
// from the frame time being a float, from turning into 6.
int FramesFor(const ScenarioRunner& r, double seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds / r.frameDelta() - 1e-6)));
}

// A quoted number is a JSON string and is refused. On failure out is left alone, so the caller's
// starting value stands.
bool Number(const ScenarioArg& a, double& out) {
    if (!a.value.is_number()) return false;
    out = a.value.get<double>();
    return true;
}

// ---- keys -------------------------------------------------------------------------------------

InputEvent KeyEvent(InputEventType type, int scancode) {
    InputEvent e;
    e.type = type;
    e.scancode = scancode;
    return e;
}

// Code 0 stands for an unknown name. The failure is reported here, so callers just return false
// and do not report it again.
int KeyOf(ScenarioRunner& r, const ScenarioLine& line, const std::string& name) {
    const int code = ScancodeFromName(name);
    if (code == 0)
        r.Fail(line,
               "unknown key '" + name + "' (names as in keys.json: W, Space, Escape, Left...)");
    return code;
}

bool KeyCommand(ScenarioRunner& r, const ScenarioLine& line) {
    const int code = KeyOf(r, line, line.args[0].text);
    if (!code) return false;
    // Stays 0 when no time is given, which FramesFor turns into one frame: a plain "key W" takes
    // two frames, one held and one for the release.
    double seconds = 0;
    if (line.args.size() > 1 &&
        (!Number(line.args[1], seconds) || !ScenarioRunner::IsDuration(seconds)))
        return r.Fail(line, "key <name> [seconds]: the time is a number of seconds, at most 3600");
    Ui(r);
    Input::QueueEvent(KeyEvent(InputEventType::KeyDown, code));
    // The frames are stepped inside the command, so the next line of the scenario runs after the
    // key is up again; hold differs in returning while the key is still down.
    r.StepFrames(FramesFor(r, seconds));
    Input::QueueEvent(KeyEvent(InputEventType::KeyUp, code));
    r.StepFrames(1);  // the frame that sees the release (a bound button clicks in it)
    return true;
}

bool HoldCommand(ScenarioRunner& r, const ScenarioLine& line) {
    const int code = KeyOf(r, line, line.args[0].text);
    if (!code) return false;
    double seconds = 0;
    // Unlike key, hold refuses 0.
    if (!Number(line.args[1], seconds) || seconds <= 0 || !ScenarioRunner::IsDuration(seconds))
        return r.Fail(
            line, "hold <name> <seconds>: the time is a number of seconds above 0, at most 3600");
    Ui(r);
    const int frames = FramesFor(r, seconds);
    Input::QueueEvent(KeyEvent(InputEventType::KeyDown, code));
    // The task outlives this call, so it captures by value. With frames = 3 it does nothing before
    // frames 0, 1 and 2 and queues the release ahead of the next one, so three frames see the key
    // down.
    RunInBackground(r, [code, frames](int frame) {
        if (frame < frames) return true;
        Input::QueueEvent(KeyEvent(InputEventType::KeyUp, code));
        return false;
    });
    return true;
}

// ---- joystick and drags -----------------------------------------------------------------------

GameObject* FindByPathOrName(World& world, const std::string& name) {
    // A path match wins; the search by name is made only when the path finds nothing.
    if (GameObject* o = world.Find(name)) return o;
    return world.FindActiveByName(name);
}

bool JoystickCommand(ScenarioRunner& r, const ScenarioLine& line) {
    double x = 0, y = 0, seconds = 0;
    if (!Number(line.args[0], x) || !Number(line.args[1], y) || !Number(line.args[2], seconds) ||
        seconds <= 0 || !ScenarioRunner::IsDuration(seconds))
        return r.Fail(
            line, "joystick <x> <y> <seconds> [object]: numbers, the time above 0, at most 3600");
    Ui(r);
    ui::Joystick* stick = nullptr;
    if (line.args.size() > 3) {
        GameObject* o = FindByPathOrName(r.world(), line.args[3].text);
        stick = o ? o->GetComponent<ui::Joystick>() : nullptr;
        if (!stick || !stick->isActiveAndEnabled())
            return r.Fail(line, "no active Joystick at '" + line.args[3].text + "'");
    } else {
        // With no object named, the first of the world's enabled joysticks is used; name one when
        // a scene shows several.
        const auto sticks = EnabledSet<ui::Joystick>::In(&r.world());
        if (sticks.empty()) return r.Fail(line, "no active Joystick");
        stick = sticks.front();
    }
    const int frames = FramesFor(r, seconds);
    const glm::vec2 value{static_cast<float>(x), static_cast<float>(y)};
    // The joystick may be destroyed while it is held, so the task keeps a Ref instead of a plain
    // pointer and ends when get() gives null.
    RunInBackground(r, [held = Ref<ui::Joystick>(stick), value, frames](int frame) {
        ui::Joystick* j = held.get();
        if (!j) return false;
        // The value is set again before each frame. One call after the last held frame sets zero,
        // without which the stick would stay tilted once the task is gone.
        j->SetInput(frame < frames ? value : glm::vec2(0.0f));
        return frame < frames;
    });
    return true;
}

// Takes screen pixels with y up and gives a touch position as fractions of the screen with y down:
// on a 1280 x 720 screen, (320, 180) becomes (0.25, 0.75).
InputEvent FingerEvent(InputEventType type, int64_t finger, glm::vec2 screen) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    const glm::vec2 size(Screen::size());
    e.touch = {screen.x / size.x, 1.0f - screen.y / size.y};
    return e;
}

bool DragCommand(ScenarioRunner& r, const ScenarioLine& line) {
    double dx = 0, dy = 0, seconds = 0;
    if (!Number(line.args[1], dx) || !Number(line.args[2], dy) || !Number(line.args[3], seconds) ||
        seconds <= 0 || !ScenarioRunner::IsDuration(seconds))
        return r.Fail(
            line,
            "drag <object|look> <dx> <dy> <seconds>: numbers, the time above 0, at most 3600");
    ui::UiSystem& ui = Ui(r);
    const int frames = FramesFor(r, seconds);
    const glm::vec2 total{static_cast<float>(dx), static_cast<float>(dy)};
    // The distance is split evenly over the frames: 300 over 60 frames is 5 a frame. For an object
    // these are screen pixels with y up, not reference canvas units as in tap.
    const glm::vec2 step = total / static_cast<float>(frames);
    const std::string& target = line.args[0].text;
    if (target == "look") {
        if (!ui.lookPanel()) return r.Fail(line, "no active look panel (a DragPanel with look on)");
        // A look drag uses no finger; it hands the delta straight to the UI system on frames 0 to
        // frames - 1, so the steps add up to the whole distance.
        RunInBackground(r, [&ui, step, frames](int frame) {
            if (frame >= frames) return false;
            ui.AddLookDelta(step);
            return true;
        });
        return true;
    }
    // A finger goes down at the object's centre, moves in even steps, and lifts.
    GameObject* object = FindByPathOrName(r.world(), target);
    if (!object || !ui::IsOnCanvas(*object))
        return r.Fail(line, "'" + target + "' is not shown on a canvas");
    // Objects may have moved or appeared since the last frame, so the canvases are laid out before
    // the rectangle is read. The handler lookup below depends on the same positions.
    ui::LayoutCanvases(r.world(), Screen::size());
    auto* rect = object->GetComponent<ui::RectTransform>();
    if (!rect || !rect->laidOut()) return r.Fail(line, "'" + target + "' has no RectTransform");
    const glm::vec2 start = rect->screenRect().center();
    Component* handler = ui.HandlerAt(start);
    bool reaches = false;
    // The component that takes the drag may sit on the object or on one of its parents, so an
    // image inside a drag panel can be named as the target. A handler elsewhere means that
    // something covers the centre, and the message names it.
    for (const GameObject* o = object; o && handler; o = o->parent())
        reaches = reaches || &handler->gameObject() == o;
    if (!reaches)
        return r.Fail(line, handler ? "the centre of '" + target + "' is covered by '" +
                                          handler->gameObject().path() + "'"
                                    : "nothing under the centre of '" + target + "' takes a drag");
    // Each drag takes a new id, so drags running at the same time act as separate fingers.
    static int64_t nextFinger = 1 << 20;  // far from the ids a device gives its fingers
    const int64_t finger = nextFinger++;
    Input::QueueEvent(FingerEvent(InputEventType::FingerDown, finger, start));
    // The press is already queued, so the call for frame 0 adds nothing and that frame sees the
    // press alone. With frames = 3, moves go out before frames 1, 2 and 3, reaching the full
    // distance, and the lift before frame 4; min keeps the lift at the end point.
    RunInBackground(r, [finger, start, step, frames](int frame) {
        if (frame == 0) return true;  // the frame of the press
        const glm::vec2 at = start + step * static_cast<float>(std::min(frame, frames));
        Input::QueueEvent(FingerEvent(
            frame <= frames ? InputEventType::FingerMotion : InputEventType::FingerUp, finger, at));
        return frame <= frames;
    });
    return true;
}

// ---- clicks and taps --------------------------------------------------------------------------

bool ClickCommand(ScenarioRunner& r, const ScenarioLine& line) {
    const std::string& name = line.args[0].text;
    GameObject* object = FindByPathOrName(r.world(), name);
    if (!object) return r.Fail(line, "no object at path or named '" + name + "'");
    auto* button = object->GetComponent<ui::Button>();
    if (!button) return r.Fail(line, "'" + object->path() + "' has no Button");
    // An active button can still be on a canvas that is not showing, so the canvas and the
    // component are tested separately.
    if (!ui::IsOnCanvas(*object) || !button->isActiveAndEnabled())
        return r.Fail(line, "button '" + object->path() + "' is not shown");
    if (!button->interactable)
        return r.Fail(line, "button '" + object->path() + "' is not interactable");
    // The button itself is handed over with no screen position, whereas tap sends a mouse event at
    // a point.
    Ui(r).PressButton(*button);
    r.StepFrames(2);  // pressed in the first frame, released (and clicked) in the second
    return true;
}

// Flips y but stays in pixels, unlike FingerEvent: on a screen 720 high, y = 180 becomes 540.
InputEvent MouseEvent(InputEventType type, glm::vec2 screen) {
    InputEvent e;
    e.type = type;
    e.button = MouseButton::Left;
    e.position = {screen.x, static_cast<float>(Screen::height()) - screen.y};
    return e;
}

bool TapCommand(ScenarioRunner& r, const ScenarioLine& line) {
    double x = 0, y = 0;
    if (!Number(line.args[0], x) || !Number(line.args[1], y))
        return r.Fail(line, "tap <x> <y>: reference canvas coordinates (1280 x 720, y up)");
    Ui(r);
    // Scales from the 1280 x 720 reference to the real screen, so a script holds its place at
    // other sizes: on 1920 x 1080, "tap 640 360" lands at (960, 540).
    const glm::vec2 screen =
        glm::vec2(x, y) * glm::vec2(Screen::size()) / glm::vec2(1280.0f, 720.0f);
    Input::QueueEvent(MouseEvent(InputEventType::MouseButtonDown, screen));
    // Press and release get a frame each, so the UI sees the button down before it sees it go up.
    r.StepFrames(1);
    Input::QueueEvent(MouseEvent(InputEventType::MouseButtonUp, screen));
    r.StepFrames(1);
    return true;
}

// One finger of several: it goes down, moves or lifts at reference canvas coordinates (or where
// the main camera sees an object of the world), and stays down between commands, so fingers held
// at once touch the panels together.
bool FingerCommand(ScenarioRunner& r, const ScenarioLine& line) {
    const char* usage =
        "finger <n> down|move <x> <y> | finger <n> down|move on <object> | finger <n> up";
    const json& n = line.args[0].value;
    const std::string& what = line.args[1].text;
    if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > 9)
        return r.Fail(line, "fingers are numbered 0 to 9");
    static std::map<int64_t, glm::vec2> down;  // where each finger is, while it is down
    // The ids start well above the first one DragCommand gives out, so a numbered finger and a
    // running drag are not taken for the same touch.
    const int64_t finger = (int64_t{1} << 21) + n.get<int64_t>();
    Ui(r);
    if (what == "up") {
        // The lift happens where the finger was last put, which is why "up" takes no coordinates.
        auto it = down.find(finger);
        if (it == down.end()) return r.Fail(line, "finger " + n.dump() + " is not down");
        Input::QueueEvent(FingerEvent(InputEventType::FingerUp, finger, it->second));
        down.erase(it);
        return true;
    }
    // The command is registered with 2 to 4 arguments because "up" needs only two, so the count
    // has to be tested here before args[2] and args[3] are read.
    if ((what != "down" && what != "move") || line.args.size() != 4) return r.Fail(line, usage);
    glm::vec2 screen{0.f};
    if (line.args[2].text == "on") {
        GameObject* o = FindByPathOrName(r.world(), line.args[3].text);
        Camera* camera = Camera::main();
        if (!o) return r.Fail(line, "no object '" + line.args[3].text + "'");
        if (!camera) return r.Fail(line, "no main camera to see '" + o->path() + "' through");
        const glm::vec3 seen = camera->WorldToScreenPoint(o->transform().position());
        // A point behind the camera can still project to a place on the screen, so the depth is
        // tested before x and y are used.
        if (seen.z <= 0.f) return r.Fail(line, "'" + o->path() + "' is behind the camera");
        screen = glm::vec2(seen);
    } else {
        double x = 0, y = 0;
        if (!Number(line.args[2], x) || !Number(line.args[3], y)) return r.Fail(line, usage);
        screen = glm::vec2(x, y) * glm::vec2(Screen::size()) / glm::vec2(1280.0f, 720.0f);
    }
    const bool isDown = down.count(finger) > 0;
    // One comparison covers both mistakes: "down" for a finger that is already down, and "move"
    // for one that is not.
    if (isDown == (what == "down"))
        return r.Fail(line, "finger " + n.dump() + (isDown ? " is already down" : " is not down"));
    Input::QueueEvent(
        FingerEvent(what == "down" ? InputEventType::FingerDown : InputEventType::FingerMotion,
                    finger, screen));
    // The position is kept for the later lift. No frame is stepped here, so finger commands on
    // consecutive lines are queued together for the next frame.
    down[finger] = screen;
    return true;
}

// ---- checks -----------------------------------------------------------------------------------

bool ExpectText(ScenarioRunner& r, const ScenarioLine& line, GameObject& o) {
    // Checks are registered without argument counts, so each one that needs a certain number tests
    // it itself.
    if (line.args.size() != 3) return r.Fail(line, "expect text <path> <text>");
    auto* text = o.GetComponent<ui::Text>();
    if (!text) return r.Fail(line, "'" + o.path() + "' has no Text");
    const std::string shown = text->shownText();  // key prompts as the player sees them
    // A mismatch is counted by Check while the function still returns true; false is kept for a
    // check that could not be made. Run stops in both cases.
    r.Check(line, shown == line.args[2].text, "text is '" + shown + "'");
    return true;
}

// The tests go from the most basic reason to the last, and the first that applies becomes the
// detail. An empty reason is a pass, so an object on a canvas without a RectTransform counts as
// shown.
bool ExpectShown(ScenarioRunner& r, const ScenarioLine& line, GameObject& o) {
    std::string why;
    if (!o.activeInHierarchy())
        why = "inactive";
    else if (!ui::IsOnCanvas(o))
        why = "not on an enabled canvas";
    else if (auto* rect = o.GetComponent<ui::RectTransform>()) {
        // Laid out afresh, so the rectangle matches the current state even if no frame has run
        // since a change.
        ui::LayoutCanvases(r.world(), Screen::size());
        const ui::ScreenRect s = rect->screenRect();
        const glm::vec2 screen(Screen::size());
        // Being partly on the screen is enough. A rectangle that merely touches an edge, such as
        // one with max.x = 0, is outside.
        if (s.max.x <= 0 || s.max.y <= 0 || s.min.x >= screen.x || s.min.y >= screen.y)
            why = "outside the screen";
    }
    r.Check(line, why.empty(), why.empty() ? "shown" : why);
    return true;
}

// The two numbers are the fewest and most arguments Parse lets through. The commands index args on
// the strength of them: drag reads args[3] unchecked because its minimum is 4, so lowering a
// minimum needs a test in the command.
const bool kRegistered = [] {
    ScenarioCommands::Register({"key", 1, 2, "key <name> [seconds]", KeyCommand});
    ScenarioCommands::Register({"hold", 2, 2, "hold <name> <seconds>", HoldCommand});
    ScenarioCommands::Register(
        {"joystick", 3, 4, "joystick <x> <y> <seconds> [object]", JoystickCommand});
    ScenarioCommands::Register(
        {"drag", 4, 4, "drag <object|look> <dx> <dy> <seconds>", DragCommand});
    ScenarioCommands::Register({"click", 1, 1, "click <object path or name>", ClickCommand});
    ScenarioCommands::Register({"tap", 2, 2, "tap <x> <y>", TapCommand});
    ScenarioCommands::Register(
        {"finger", 2, 4,
         "finger <n> down|move <x> <y> | finger <n> down|move on <object> | finger <n> up",
         FingerCommand});

    // Checks live in a table of their own, so their names cannot collide with those of commands.
    ScenarioCommands::RegisterCheck({"text", "expect text <path> <text>", ExpectText});
    ScenarioCommands::RegisterCheck({"shown", "expect shown <path>", ExpectShown});
    return true;
}();

}  // namespace
}  // namespace lk
