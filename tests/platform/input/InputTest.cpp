// Tests of the input service (keys, mouse, touches, axes), the key binding files, and the
// scenario commands that drive input.
#include "TestPaths.h"
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/io/SceneLoader.h"
#include "platform/render/Screen.h"
#include "platform/scenario/Scenario.h"
#include "platform/scene/World.h"
#include "support/SavedEnvironment.h"
#include "support/TempFolder.h"

namespace lk {
namespace {

// Leaves the other fields at their defaults, and tests lean on that: a MouseButtonDown event built
// here names no button and is read as a press of the left one.
InputEvent Event(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}
// Controller buttons take this path too: PadA and PadB are scancodes sent as KeyDown, unlike the
// sticks, which have an event type of their own.
InputEvent Key(InputEventType type, int scancode, bool repeat = false) {
    InputEvent e = Event(type);
    e.scancode = scancode;
    e.repeat = repeat;
    return e;
}
// touch is a fraction of the window measured from its top left, not a pixel position, while id is
// the device's own number and not the small one that GetTouch reports.
InputEvent Finger(InputEventType type, int64_t id, glm::vec2 touch) {
    InputEvent e = Event(type);
    e.fingerId = id;
    e.touch = touch;
    return e;
}

// Input and Screen are static, so state would leak from test to test. Each test therefore starts
// and ends with a Reset and works on a 1280 by 720 screen, the size behind the pixel values
// expected below.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Input::Reset();
        std::vector<std::string> faults;
        // Binds the movement actions alone, two keys on moveUp and one on each of the others. The
        // axis tests depend on these, and tests of other actions set their own bindings.
        Input::SetBindings(*KeyBindings::Parse(
            R"({"moveUp": {"key": ["W", "Up"]}, "moveDown": {"key": "S"},
                "moveLeft": {"key": "A"}, "moveRight": {"key": "D"}})",
            "test", faults));
    }
    void TearDown() override { Input::Reset(); }
    // Events count only once BeginFrame has run, so they are queued first. A call without events
    // still moves time on by one frame, which is how a test lets the one-frame Down and Up states
    // expire.
    void Frame(std::vector<InputEvent> events = {}) {
        Input::QueueEvents(events);
        Input::BeginFrame();
    }
};

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Frame({Key(InputEventType::KeyDown, Scancode::Space)});
    EXPECT_TRUE(Input::GetKeyDown(Scancode::Space));
    EXPECT_TRUE(Input::GetKey(Scancode::Space));
    Frame({Key(InputEventType::KeyDown, Scancode::Space, true)});  // a key repeat
    // The key was already held, so the repeated KeyDown is no new press. Code that acts on
    // GetKeyDown fires once however long the key stays down.
    EXPECT_FALSE(Input::GetKeyDown(Scancode::Space));
    EXPECT_TRUE(Input::GetKey(Scancode::Space));
    Frame({Key(InputEventType::KeyUp, Scancode::Space)});
    EXPECT_TRUE(Input::GetKeyUp(Scancode::Space));
    EXPECT_FALSE(Input::GetKey(Scancode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Scancode::Space));

    // Down and up between two frames: both seen, not held.
    Frame({Key(InputEventType::KeyDown, Scancode::E), Key(InputEventType::KeyUp, Scancode::E)});
    EXPECT_TRUE(Input::GetKeyDown(Scancode::E));
    EXPECT_TRUE(Input::GetKeyUp(Scancode::E));
    EXPECT_FALSE(Input::GetKey(Scancode::E));

    // Scancodes outside the devices' range are ignored, not a crash.
    Frame({Key(InputEventType::KeyDown, 9999), Key(InputEventType::KeyDown, -3)});
    // Asking for a code out of range must be as harmless as receiving one: the query answers
    // false.
    EXPECT_FALSE(Input::GetKey(9999));
}

TEST_F(InputTest, MousePositionsAndMotionAreYUp) {
    InputEvent move = Event(InputEventType::MouseMotion);
    move.position = {100, 20};  // window pixels from the top
    move.delta = {5, 8};        // right and down
    InputEvent press = Event(InputEventType::MouseButtonDown);
    press.position = {100, 20};
    Frame({move, press});
    // y is flipped against the screen height: 720 - 20 = 700, and the motion of 8 downwards reads
    // as -8. x stays as it came.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 700));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(5, -8));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);  // the motion came before the press
    EXPECT_EQ(Input::pointerEvents()[0].phase, PointerPhase::Down);
    EXPECT_EQ(Input::pointerEvents()[0].pointerId, kMousePointerId);

    // The button is still held from the frame before, so the same motion that gave no pointer
    // event at first now gives a Move.
    Frame({move});
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].phase, PointerPhase::Move);
    EXPECT_EQ(Input::pointerEvents()[0].delta, glm::vec2(5, -8));

    // Captured, the mouse moves the view only: no pointer, the cursor stays.
    Input::SetMouseCaptured(true);
    // Only the position differs from move. Uncaptured it would put the cursor at (600, 120);
    // captured, the cursor has to stay at (100, 700) while the delta still counts.
    InputEvent far = move;
    far.position = {600, 600};
    Frame({far, Event(InputEventType::MouseButtonUp)});
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 700));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(5, -8));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);  // only the release of the press it reported
    EXPECT_EQ(Input::pointerEvents()[0].phase, PointerPhase::Up);
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndLiveOneFrameAfterLifting) {
    // The device numbers 501 and 502 become 0 and 1 in order of arrival. The first finger lands at
    // 0.25 * 1280 = 320 and (1 - 0.5) * 720 = 360.
    Frame({Finger(InputEventType::FingerDown, 501, {0.25f, 0.5f}),
           Finger(InputEventType::FingerDown, 502, {0.75f, 0.5f})});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(320, 360));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Frame({Finger(InputEventType::FingerMotion, 502, {0.75f, 0.25f}),
           Finger(InputEventType::FingerUp, 501, {0.25f, 0.5f})});
    // The lifted finger keeps its place for this frame, so code that polls touches can see it end
    // before it disappears.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // Going from 0.5 to 0.25 of the height is a move up by a quarter of 720, hence +180.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(0, 180));

    Frame({Finger(InputEventType::FingerDown, 503, {0.5f, 0.5f})});
    ASSERT_EQ(Input::touchCount(), 2);
    // Place in the list and finger number part ways here: the finger that stayed moves to place 0
    // but keeps number 1, while the new one stands at place 1 with number 0. Follow a finger by
    // fingerId, not by its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed number is taken again
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, AxesComeFromTheMovementKeys) {
    // Up counts the same as W. Opposite keys cancel, so A and D give -1 + 1 = 0, and a diagonal is
    // not shortened: A and S give a full -1 on both axes.
    struct Case {
        std::vector<int> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{Scancode::W}, 0, 1},
        {{Scancode::Up}, 0, 1},
        {{Scancode::A, Scancode::S}, -1, -1},
        {{Scancode::A, Scancode::D}, 0, 0},
    };
    for (const Case& c : cases) {
        Input::Reset();
        // The framework runs SetUp once for the test, not for each round of this loop. Without
        // this call the keys of one case would still be held in the next: Up from the third would
        // cancel S in the fourth.
        SetUp();
        std::vector<InputEvent> events;
        for (int k : c.held) events.push_back(Key(InputEventType::KeyDown, k));
        Frame(events);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << c.held.size();
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    }
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    InputEvent press = Event(InputEventType::MouseButtonDown);
    Frame({Key(InputEventType::KeyDown, Scancode::W), press,
           Finger(InputEventType::FingerDown, 9, {0.5f, 0.5f})});
    // What is let go shows in the next frame as ordinary releases: a key-up, an ended touch and a
    // pointer event each for mouse and finger. Code that waits for a release is therefore not left
    // hanging.
    Input::ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Scancode::W));
    EXPECT_FALSE(Input::GetKey(Scancode::W));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::pointerEvents().size(), 2u);  // the mouse and the finger are released
}

// ---- game controller and input mode ------------------------------------------------------------

InputEvent Stick(GamepadAxis axis, float value) {
    InputEvent e = Event(InputEventType::GamepadAxis);
    e.axis = axis;
    e.value = value;
    return e;
}

// The left stick walks like the keys (it wins where it leans further), with its dead zone cut
// out; its y comes in down and reads up.
TEST_F(InputTest, TheLeftStickWalksPastItsDeadZone) {
    Frame({Event(InputEventType::GamepadAdded), Stick(GamepadAxis::LeftX, 0.1f),
           Stick(GamepadAxis::LeftY, -0.15f)});
    EXPECT_TRUE(Input::gamepadConnected());
    // The stick is off centre by sqrt(0.1 * 0.1 + 0.15 * 0.15), about 0.18, and this drift has to
    // read as exactly zero.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    Frame({Stick(GamepadAxis::LeftX, 0.0f), Stick(GamepadAxis::LeftY, -1.0f)});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Frame({Stick(GamepadAxis::LeftY, -0.6f)});
    // This fits a dead zone of 0.2 with the remaining travel stretched back to the full range:
    // (0.6 - 0.2) / (1 - 0.2) = 0.5. A plain cut would give 0.6 and make the speed jump at the
    // edge of the zone.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
    Frame({Key(InputEventType::KeyDown, Scancode::S)});  // the key leans further
    // The stick still says 0.5 and the key says -1. The larger lean is taken whole; adding the two
    // would give -0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::gamepadStick(true).x, 0.0f);
}

// Unplugging the last controller lets go of its buttons and sticks at once.
TEST_F(InputTest, UnpluggingTheControllerReleasesWhatItHeld) {
    Frame({Event(InputEventType::GamepadAdded), Key(InputEventType::KeyDown, Scancode::PadA),
           Stick(GamepadAxis::RightX, 1.0f)});
    EXPECT_TRUE(Input::GetKey(Scancode::PadA));
    EXPECT_EQ(Input::mode(), InputMode::Gamepad);
    // No KeyUp and no centred stick arrive from a device that is gone, so the removal itself has
    // to produce them. The mode leaves Gamepad as well, though no key or mouse was used, so
    // prompts stop naming controller buttons.
    Frame({Event(InputEventType::GamepadRemoved)});
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_FALSE(Input::GetKey(Scancode::PadA));
    EXPECT_TRUE(Input::GetKeyUp(Scancode::PadA));
    EXPECT_EQ(Input::gamepadStick(true), glm::vec2(0.0f));
    EXPECT_EQ(Input::mode(), InputMode::KeyboardMouse);
}

// The device used last sets the mode; prompts name the key of that device and follow rebinding.
TEST_F(InputTest, TheDeviceUsedLastSetsTheModeAndThePrompts) {
    std::vector<std::string> faults;
    // interact has a key for both devices while help has none on the controller, so its prompt
    // must be empty in Gamepad mode and not fall back to F1.
    Input::SetBindings(*KeyBindings::Parse(
        R"({"interact": {"key": ["E", "PadX"]}, "help": {"key": "F1"}})", "test", faults));
    InputEvent motion = Event(InputEventType::MouseMotion);
    motion.delta = {3, 0};
    // The cases run in order with no reset between them, each changing the mode the last one left.
    // W is still held when PadB goes down, and PadB when the mouse moves, so it is fresh input
    // that decides and not what is held. Touch has no keys to name, so its prompts are empty.
    struct Case {
        InputEvent event;
        InputMode mode;
        const char* interact;
        const char* help;
    } cases[] = {
        {Finger(InputEventType::FingerDown, 1, {0.5f, 0.5f}), InputMode::Touch, "", ""},
        {Key(InputEventType::KeyDown, Scancode::W), InputMode::KeyboardMouse, "E", "F1"},
        {Key(InputEventType::KeyDown, Scancode::PadB), InputMode::Gamepad, "X", ""},
        {motion, InputMode::KeyboardMouse, "E", "F1"},
        {Stick(GamepadAxis::RightY, 0.9f), InputMode::Gamepad, "X", ""},
        {Event(InputEventType::MouseButtonDown), InputMode::KeyboardMouse, "E", "F1"},
    };
    EXPECT_EQ(Input::mode(), InputMode::Touch);  // as a phone starts
    for (const Case& c : cases) {
        Frame({c.event});
        EXPECT_EQ(Input::mode(), c.mode) << static_cast<int>(c.event.type);
        EXPECT_EQ(Input::PromptFor("interact"), c.interact);
        EXPECT_EQ(Input::PromptFor("help"), c.help);
        // An action without a binding gives an empty prompt in each mode, not an error.
        EXPECT_EQ(Input::PromptFor("fly"), "");
    }
    Input::SetBindings(*KeyBindings::Parse(R"({"interact": {"key": "F"}})", "test", faults));
    // The new key shows without another frame in between. The mode is still KeyboardMouse from the
    // last case.
    EXPECT_EQ(Input::PromptFor("interact"), "F");
}

// ---- key names and binding files --------------------------------------------------------------

TEST(KeyNames, EveryNameReadsBackToItself) {
    int named = 0;
    // Starts at 1 because 0 is the answer for an unknown name. Codes without a name are passed
    // over, and those that have one must survive the way there and back.
    for (int code = 1; code < 512; ++code) {
        const std::string name = ScancodeName(code);
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(ScancodeFromName(name), code) << name;
    }
    // Keeps the loop from passing on an empty table: at least 63 codes must have had a name.
    EXPECT_GE(named, 26 + 10 + 12 + 15);
    EXPECT_EQ(ScancodeFromName("Escape"), Scancode::Escape);
    EXPECT_EQ(ScancodeFromName("F13"), 0);
    EXPECT_EQ(ScancodeFromName("F13333333333333333333"), 0);  // found by fuzzing: int overflow
    // The digits spell 12, but the leading zero is refused, so a key cannot be written in two
    // ways.
    EXPECT_EQ(ScancodeFromName("F012"), 0);
    EXPECT_EQ(ScancodeFromName("e"), 0);  // names are written as in docs/input.md
}

// Actions keep the file's order (the key help lists them so: moving first, not alphabetically).
TEST(KeyBindingFile, ParsesActionsWithOneOrManyKeysAndButtonsInTheFilesOrder) {
    std::vector<std::string> faults;
    auto b = KeyBindings::Parse(R"({"// note": "x", "moveUp": {"key": ["W", "Up", "PadUp"]},
        "pause": {"key": "Escape", "button": ["Btn_Pause", "Btn_Continue"], "releasesMouse": true},
        "interact": {"key": ["E", "PadX"], "button": "Btn_interact"}})",
                                "keys", faults);
    ASSERT_TRUE(b) << faults.front();
    // The object has four members; the note is skipped and does not count as an action.
    ASSERT_EQ(b->actions.size(), 3u);
    EXPECT_EQ(b->actions[0].action, "moveUp");
    EXPECT_EQ(b->actions[1].action, "pause");
    EXPECT_EQ(b->actions[2].action, "interact");
    EXPECT_EQ(b->Find("interact")->keys, (std::vector<int>{Scancode::E, Scancode::PadX}));
    // PadUp is given by its number, so a change of that code shows up here.
    EXPECT_EQ(b->Find("moveUp")->keys, (std::vector<int>{Scancode::W, Scancode::Up, 411}));
    // With true, FirstKey looks for a controller key: it passes over E and finds PadX. pause has
    // Escape alone, so the answer is 0 for none.
    EXPECT_EQ(b->Find("interact")->FirstKey(true), Scancode::PadX);
    EXPECT_EQ(b->Find("pause")->FirstKey(true), 0);
    EXPECT_EQ(b->Find("pause")->buttons, (std::vector<std::string>{"Btn_Pause", "Btn_Continue"}));
    EXPECT_TRUE(b->Find("pause")->releasesMouse);
    EXPECT_FALSE(b->Find("interact")->releasesMouse);
}

TEST(KeyBindingFile, ReportsEveryFaultAndKeepsNothing) {
    // The first text lacks its closing brace and fails as JSON. The others are well-formed but
    // break the rules for bindings, and one bad action is enough for Parse to return nothing.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"jump": {"key": "Space"})", "parse error"},
        {R"(["E"])", "expected an object of actions"},
        {R"({"jump": {"key": "Spacebar"}})", "unknown key 'Spacebar'"},
        {R"({"jump": {"key": []}})", "needs at least one key"},
        {R"({"jump": {"key": 44}})", "'key' has the wrong type"},
        {R"({"jump": {"key": "Space", "button": [1]}})", "'button' has the wrong type"},
        {R"({"jump": {"key": "Space", "releasesMouse": "yes"}})",
         "'releasesMouse' has the wrong type"},
        {R"({"jump": {"key": "Space", "buton": "Jump"}})", "unknown field 'buton'"},
        {R"({"jump": "Space"})", "expected {\"key\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults;
        EXPECT_FALSE(KeyBindings::Parse(c.text, "my.json", faults)) << c.text;
        ASSERT_FALSE(faults.empty()) << c.text;
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
        // rfind with position 0 tests for a prefix: a fault must open with the name given to
        // Parse, so that a player knows which file to mend.
        EXPECT_EQ(faults.front().rfind("my.json", 0), 0u) << faults.front();
    }
}

// Points the configuration folder at a temporary one, so a key file of whoever runs the tests is
// neither read nor changed.
class UserKeyFile : public ::testing::Test {
protected:
    // The body runs after both members are built, so the old value is already saved when it is
    // replaced. saved is declared first and so destroyed last, after the folder is gone.
    UserKeyFile() { test::SavedEnvironment::Set("XDG_CONFIG_HOME", home.path().c_str()); }
    void WriteUserFile(const std::string& text) { home.Write("lampkeeper/keys.json", text); }

    test::SavedEnvironment saved{{"XDG_CONFIG_HOME"}};
    test::TempFolder home{"lk-keys"};
};

TEST_F(UserKeyFile, RebindsTheActionsItListsAndKeepsTheRest) {
    EXPECT_EQ(KeyBindings::UserFile(), home / "lampkeeper" / "keys.json");
    WriteUserFile(
        R"({"interact": {"key": "F", "button": "Btn_interact"}, "crouch": {"key": "C"}})");
    const KeyBindings b = KeyBindings::Load();
    // A listed action replaces the default one whole. The default for interact is E and PadX, and
    // neither is merged with F.
    EXPECT_EQ(b.Find("interact")->keys, std::vector<int>{Scancode::F});
    EXPECT_EQ(b.Find("crouch")->keys, std::vector<int>{ScancodeFromName("C")});
    ASSERT_TRUE(b.Find("jump"));  // from the defaults
    EXPECT_EQ(b.Find("jump")->keys, (std::vector<int>{Scancode::Space, Scancode::PadA}));
}

TEST_F(UserKeyFile, BrokenFileIsReportedAndTheDefaultsApply) {
    WriteUserFile(R"({"interact": {"key": "Nope"}})");
    std::string log;
    Log::Capture capture([&](LogLevel, std::string_view line) { log += std::string(line) + "\n"; });
    const KeyBindings b = KeyBindings::Load();
    // One unknown name makes the whole user file count for nothing, and the log gives both the
    // cause and the consequence.
    EXPECT_EQ(b.Find("interact")->keys, (std::vector<int>{Scancode::E, Scancode::PadX}));
    EXPECT_NE(log.find("unknown key 'Nope'"), std::string::npos) << log;
    EXPECT_NE(log.find("the default keys apply"), std::string::npos) << log;
}

// ---- scenario commands ------------------------------------------------------------------------

// Runs a script on the HUD fixture scene; returns the output lines.
std::string RunScenario(const std::string& body, bool& ok) {
    Screen::SetSize(1280, 720);
    Input::Reset();
    World world;
    std::ostringstream out;
    ScenarioRunner runner(world, 1.0f / 60.0f, out);
    const std::string script =
        "load file " + std::string(LK_TEST_DIR) + "/fixtures/scenes/hud.json\n" + body;
    // Run is skipped when Parse fails, so ok is false for a script that cannot be read as well as
    // for a command that fails.
    ok = runner.Parse(script, "test.scn") && runner.Run();
    // A script that stops at a failed command may leave keys or touches held; they must not reach
    // the next test.
    Input::Reset();
    return out.str();
}

TEST(InputCommands, RefuseWhatThePlayerCouldNotDo) {
    // Several scripts first put the scene into a state and then try to act on it. The command has
    // to fail with the reason, since a test that pressed a hidden, disabled or covered control
    // would pass where a player is stuck.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"activate HUD/Btn_interact false\nclick Btn_interact", "no object at path or named"},
        {"set HUD/Btn_interact Button.interactable false\nclick HUD/Btn_interact",
         "not interactable"},
        {"click HUD/Status", "has no Button"},
        {"key Spacebar", "unknown key 'Spacebar'"},
        {"activate HUD/Stick false\njoystick 1 0 1", "no active Joystick"},
        {"drag look 10 0 0", "the time above 0"},
        {"activate HUD/Look false\ndrag look 10 0 1", "no active look panel"},
        {"drag HUD/Status 10 0 1", "is covered by 'HUD/Look'"},
        {"expect text HUD/Stick Hello", "has no Text"},
    };
    for (const Case& c : cases) {
        bool ok = true;
        const std::string out = RunScenario(c.script, ok);
        EXPECT_FALSE(ok) << c.script;
        EXPECT_NE(out.find(c.error), std::string::npos) << c.script << "\n" << out;
    }
}

TEST(InputCommands, ChecksReportWhatTheyFound) {
    bool ok = true;
    std::string out = RunScenario("expect text HUD/Status Hello", ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find("text is 'Interact'"), std::string::npos) << out;
    // The three shown checks below fail for different reasons: moved off the screen, switched off
    // itself, or on a canvas that is disabled. Each run loads the scene afresh, so no change
    // carries over to the next.
    out = RunScenario(
        "set HUD/Btn_interact RectTransform.anchoredPosition [500, 0]\n"
        "expect shown HUD/Btn_interact",
        ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find("outside the screen"), std::string::npos) << out;
    out = RunScenario("activate HUD/Btn_interact false\nexpect shown HUD/Btn_interact", ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find("inactive"), std::string::npos) << out;
    out = RunScenario("set HUD Canvas.enabled false\nexpect shown HUD/Btn_interact", ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find("not on an enabled canvas"), std::string::npos) << out;
    // The core checks still work through the same command.
    out = RunScenario("expect active HUD/Btn_interact", ok);
    EXPECT_TRUE(ok) << out;
}

}  // namespace
}  // namespace lk

// A double ends near 1.8e308, so 1e400 is a number by its grammar that cannot be stored. Parse has
// to turn that into a fault and let no exception out.
TEST(KeyFiles, ANumberBeyondADoubleIsAFaultNotACrash) {
    std::vector<std::string> faults;
    EXPECT_FALSE(lk::KeyBindings::Parse(R"({"jump": {"key": 1e400}})", "keys.json", faults));
    EXPECT_FALSE(faults.empty());
}
