// Tests of the HUD canvas: scaling and layout on two screen shapes, hit-testing, pointer routing,
// the joystick, buttons, the slider, drag panels and mouse look, the overlay items of the render
// frame, and localised texts.
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/Icons.h"
#include "platform/render/Screen.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputModeView.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "support/TempFolder.h"

namespace lk::ui {
namespace {

// On this screen one canvas unit is one pixel whether the canvas matches width or height, so
// positions in the desk tests can be read as either. The origin is the lower left corner and the
// centre is (640, 360).
const glm::ivec2 kDesk{1280, 720};
const glm::ivec2 kPhone{2400, 1080};  // canvas matched by height: 1.5 pixels per unit, 1600 x 720

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parses the key file that ships with the resources, so tests that press keys depend on its
// contents. A parse without a result falls back to empty bindings.
KeyBindings ShippedBindings() {
    std::vector<std::string> faults;
    auto bindings = KeyBindings::Parse(
        ReadFile(std::filesystem::path(LK_RESOURCE_DIR) / "settings" / "keys.json"), "keys.json",
        faults);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    return bindings.value_or(KeyBindings{});
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

// A world with the input and HUD systems and one canvas matched by height, as a phone HUD is.
class Hud : public ::testing::Test {
protected:
    // Screen and Input are static and outlive a test, so they are put into a known state before
    // the world and its systems are built.
    void SetUp() override {
        Screen::SetSize(kDesk.x, kDesk.y);
        Input::Reset();
        Input::SetBindings(ShippedBindings());
        world.AddSystem<InputSystem>();
        system = &world.AddSystem<UiSystem>(world);
        canvas = &world.CreateObject("HUD").AddComponent<Canvas>();
        // Matching by height makes the scale the screen height over 720, so the phone's 1080
        // pixels give 1.5 whatever its width.
        canvas->matchWidthOrHeight = 1.0f;
    }
    void TearDown() override {
        Input::Reset();
        // Several tests switch to the phone size; without this the next test in the process would
        // start with it.
        Screen::SetSize(kDesk.x, kDesk.y);
    }

    // Builds an element under the canvas, or under parent if one is given. Anchors and pivot are
    // fractions measured from the lower left; position and size are in canvas units. Where the two
    // anchors differ the rectangle stretches between them and size is added to that stretch, so a
    // negative size shrinks it.
    GameObject& Element(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 pivot, glm::vec2 position, glm::vec2 size,
                        GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent ? parent : &canvas->gameObject());
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return o;
    }
    // A centred element of this size with an Image.
    GameObject& Box(const std::string& name, glm::vec2 position, glm::vec2 size,
                    GameObject* parent = nullptr) {
        GameObject& o = Element(name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position,
                                size, parent);
        o.AddComponent<Image>();
        return o;
    }
    RectTransform& Rect(GameObject& o) { return *o.GetComponent<RectTransform>(); }

    // Advances the world by a sixtieth of a second, in which queued input is handled and tweens
    // move on; 30 calls make half a second.
    void Frame() { world.Step(1.0f / 60.0f); }
    // Computes the screen rectangles without stepping the world, for tests that read geometry
    // only.
    void Layout() { LayoutCanvases(world, Screen::size()); }

    // Pointer input at screen pixels (y up), as the window would send it.
    void Mouse(InputEventType type, glm::vec2 screen, glm::vec2 delta = {}) {
        InputEvent e;
        e.type = type;
        // Window positions run downwards, so y is mirrored on the screen height: 700 on a 720
        // pixel screen is sent as 20. The delta is a difference, so it only changes sign.
        e.position = {screen.x, static_cast<float>(Screen::height()) - screen.y};
        e.delta = {delta.x, -delta.y};
        Input::QueueEvent(e);
    }
    void Finger(InputEventType type, int64_t id, glm::vec2 screen) {
        InputEvent e;
        e.type = type;
        e.fingerId = id;
        // Touch positions are sent as fractions of the screen, measured from the top. They use the
        // size in force at the call, so a test must set the screen before it queues fingers.
        e.touch = {screen.x / Screen::width(), 1.0f - screen.y / Screen::height()};
        Input::QueueEvent(e);
    }
    void Key(InputEventType type, int scancode) {
        InputEvent e;
        e.type = type;
        e.scancode = scancode;
        Input::QueueEvent(e);
    }
    // Press and release fall in separate frames. The motion is queued ahead of the release, so the
    // pointer has already arrived at its end point when the button goes up.
    void Click(glm::vec2 down, glm::vec2 up) {
        Mouse(InputEventType::MouseButtonDown, down);
        Frame();
        Mouse(InputEventType::MouseMotion, up, up - down);
        Mouse(InputEventType::MouseButtonUp, up);
        Frame();
    }

    World world;
    UiSystem* system = nullptr;
    Canvas* canvas = nullptr;
};

// ---- canvas scaling and layout --------------------------------------------------------------

TEST(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
    // The ratios are taken against 1280 x 720. The phone gives 2400 / 1280 = 1.875 by width and
    // 1080 / 720 = 1.5 by height. At a match of 0.5 a plain average would be 1.6875, far enough
    // from the logarithmic blend for the tolerance to tell them apart.
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    } cases[] = {
        {kDesk, 0.0f, 1.0f},      {kDesk, 1.0f, 1.0f},       {kPhone, 0.0f, 1.875f},
        {kPhone, 1.0f, 1.5f},     {kPhone, 0.5f, 1.677051f},  // sqrt(1.875 * 1.5)
        {{640, 360}, 0.5f, 0.5f}, {{1024, 768}, 0.0f, 0.8f},
    };
    World world;
    Canvas& canvas = world.CreateObject("HUD").AddComponent<Canvas>();
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) +
                                 " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f) << what;
        // The canvas size is the screen divided by the scale: 1080 pixels at 1.5 are 720 units.
        EXPECT_NEAR(canvas.Size(c.screen).y * c.scale, c.screen.y, 1e-3f) << what;
    }
}

TEST_F(Hud, PlacesAnchoredAndStretchedRectanglesOnBothScreens) {
    // Anchor and pivot both sit in the lower right corner, so the offset is a margin. On the desk
    // the right edge is 1280 - 40 = 1240 and the left 1240 - 160 = 1080; on the phone the margin
    // grows to 60 pixels and the side to 240.
    GameObject& corner = Element("Corner", {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {160, 160});
    GameObject& full = Element("Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Hangs 20 units below the top edge. On the phone that puts its top at 1080 - 30 = 1050 and
    // its bottom 90 pixels lower, at 960.
    GameObject& top = Element("Top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 60});
    // A size of -100 on a stretched, centred element takes 50 units off each side. The child in
    // its lower left corner shows this: it starts at (50, 50) on the desk and (75, 75) on the
    // phone.
    GameObject& inset = Element("Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    GameObject& inner = Element("Inner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, &inset);
    GameObject& grown =
        Element("Grown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The local scale works around the pivot, here the centre, so 100 units become 200 and reach
    // from 540 to 740 across the desk.
    grown.transform().SetLocalScale({2, 2, 1});

    struct Case {
        GameObject* object;
        glm::vec2 deskMin, deskMax, phoneMin, phoneMax;
    } cases[] = {
        {&corner, {1080, 40}, {1240, 200}, {2100, 60}, {2340, 300}},
        {&full, {0, 0}, {1280, 720}, {0, 0}, {2400, 1080}},
        {&top, {340, 640}, {940, 700}, {750, 960}, {1650, 1050}},
        {&inner, {50, 50}, {60, 60}, {75, 75}, {90, 90}},
        {&grown, {540, 260}, {740, 460}, {1050, 390}, {1350, 690}},
    };
    for (glm::ivec2 screen : {kDesk, kPhone}) {
        // The size has to be set before Layout, which reads it from Screen.
        Screen::SetSize(screen.x, screen.y);
        Layout();
        for (const Case& c : cases) {
            const bool desk = screen == kDesk;
            ExpectRect(Rect(*c.object).screenRect(), desk ? c.deskMin : c.phoneMin,
                       desk ? c.deskMax : c.phoneMax,
                       c.object->name() + (desk ? " desk" : " phone"));
        }
    }
}

TEST_F(Hud, LeavesInactiveAndUncanvassedElementsOutOfTheLayout) {
    GameObject& hidden = Box("Hidden", {0, 0}, {10, 10});
    hidden.SetActive(false);
    // Has the same components as a HUD element but no canvas above it, so there is nothing to
    // measure it against.
    GameObject& loose = world.CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    loose.AddComponent<Image>();
    const auto elements = LayoutCanvases(world, kDesk);
    EXPECT_TRUE(elements.empty());
    EXPECT_FALSE(Rect(hidden).laidOut());
    EXPECT_FALSE(Rect(loose).laidOut());
    EXPECT_FALSE(IsOnCanvas(loose));
}

// ---- hit-testing -----------------------------------------------------------------------------

TEST_F(Hud, RaycastFindsTheTopmostTargetAndBubblesToItsHandler) {
    // Under covers x from -150 to 50 and Over from -50 to 150 around the screen centre, so they
    // share -50 to 50, where the later sibling Over lies on top. The points tried below are (0, 0)
    // in the overlap, (-140, 0) on Under alone and (0, 150) above both.
    GameObject& under = Box("Under", {-50, 0}, {200, 200});
    GameObject& over = Box("Over", {50, 0}, {200, 200});
    GameObject& button = Box("Button", {400, 0}, {100, 100});
    button.AddComponent<Button>();
    GameObject& label = Box("Label", {0, 0}, {50, 50}, &button);

    for (glm::ivec2 screen : {kDesk, kPhone}) {
        Screen::SetSize(screen.x, screen.y);
        const float scale = canvas->ScaleFactor(screen);
        const glm::vec2 center = glm::vec2(screen) * 0.5f;
        auto at = [&](glm::vec2 units) { return center + units * scale; };
        // The end of each pass switches these off, so the second screen must start by switching
        // them on again.
        over.GetComponent<Image>()->raycastTarget = true;
        under.SetActive(true);
        auto elements = LayoutCanvases(world, screen);

        const UiElement* hit = Raycast(elements, at({0, 0}));  // where both overlap
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->graphic->gameObject(), &over);
        EXPECT_EQ(&Raycast(elements, at({-140, 0}))->graphic->gameObject(), &under);
        EXPECT_EQ(Raycast(elements, at({0, 150})), nullptr);
        // The label on the button takes the hit; the press goes up to the button.
        EXPECT_EQ(&Raycast(elements, at({400, 0}))->graphic->gameObject(), &label);
        EXPECT_EQ(PointerHandlerAt(elements, at({400, 0})), button.GetComponent<Button>());
        EXPECT_EQ(PointerHandlerAt(elements, at({0, 0})), nullptr);  // stopped, but unhandled

        over.GetComponent<Image>()->raycastTarget = false;
        // The element list comes from one layout pass. It is taken again after each change, so the
        // hit test works on the current state.
        elements = LayoutCanvases(world, screen);
        EXPECT_EQ(&Raycast(elements, at({0, 0}))->graphic->gameObject(), &under);
        under.SetActive(false);
        elements = LayoutCanvases(world, screen);
        EXPECT_EQ(Raycast(elements, at({0, 0})), nullptr);
    }
}

// Both boxes cover the same pixel, so only the sorting order of their canvases can decide. Low
// wins at 10 against 5 even though Popup was created later, and loses once its canvas drops to 0.
TEST_F(Hud, HigherCanvasesAreHitFirst) {
    Box("Low", {0, 0}, {100, 100});
    GameObject& popupRoot = world.CreateObject("Popup");
    auto& popup = popupRoot.AddComponent<Canvas>();
    popup.sortingOrder = 5;
    GameObject& high = Box("High", {0, 0}, {100, 100}, &popupRoot);
    canvas->sortingOrder = 10;
    auto elements = LayoutCanvases(world, kDesk);
    EXPECT_EQ(Raycast(elements, {640, 360})->graphic->gameObject().name(), "Low");
    canvas->sortingOrder = 0;
    elements = LayoutCanvases(world, kDesk);
    EXPECT_EQ(&Raycast(elements, {640, 360})->graphic->gameObject(), &high);
}

// ---- buttons and pointer routing -------------------------------------------------------------

TEST_F(Hud, ButtonClicksOncePerPressAndReleaseOverIt) {
    GameObject& o = Box("Btn", {0, 0}, {100, 100});
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    const glm::vec2 center{640, 360}, outside{900, 360};

    Mouse(InputEventType::MouseButtonDown, center);
    Frame();
    // The press alone changes the state and the tint; the click waits for the release.
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(o.GetComponent<Image>()->tint(), button.pressedColor);
    EXPECT_EQ(clicks, 0);
    Mouse(InputEventType::MouseButtonUp, center);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(o.GetComponent<Image>()->tint(), button.normalColor);
    // A further frame without input shows that a release is not counted twice.
    Frame();
    EXPECT_EQ(clicks, 1);

    Click(center, outside);  // released elsewhere: no click
    EXPECT_EQ(clicks, 1);
    Click(outside, center);  // pressed elsewhere: no click either
    EXPECT_EQ(clicks, 1);

    // A button that is not interactable takes no click and shows its disabled colour even after
    // the pointer has gone up again.
    button.interactable = false;
    Click(center, center);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(o.GetComponent<Image>()->tint(), button.disabledColor);
}

TEST_F(Hud, PressAndReleaseInOneFrameIsOneClick) {
    auto& button = Box("Btn", {0, 0}, {100, 100}).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Both events are waiting when the step begins. They must be worked through in order, since
    // looking at the finger's final state alone would miss the tap.
    Finger(InputEventType::FingerDown, 7, {640, 360});
    Finger(InputEventType::FingerUp, 7, {640, 360});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Hud, BoundKeyPressesTheButtonOnlyWhileItIsShown) {
    // The object's name is the only thing set here that ties the button to an action; the E key
    // for that action comes from the shipped bindings. Renaming the object would change what the
    // test checks.
    GameObject& o = Box("Btn_interact", {0, 0}, {100, 100});
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Taps the key over two frames and returns whether the button was down in between, so a caller
    // can check the held state as well as the click count.
    auto tapE = [&] {
        Key(InputEventType::KeyDown, Scancode::E);
        Frame();
        const bool pressedWhileHeld = button.pressed();
        Key(InputEventType::KeyUp, Scancode::E);
        Frame();
        return pressedWhileHeld;
    };
    EXPECT_TRUE(tapE());
    EXPECT_EQ(clicks, 1);
    o.SetActive(false);
    EXPECT_FALSE(tapE());
    EXPECT_EQ(clicks, 1);
    o.SetActive(true);
    // Disabling the canvas component leaves the object itself active, so a check of the object's
    // active state alone would still let the key through.
    canvas->SetEnabled(false);  // active, but off the HUD
    EXPECT_FALSE(tapE());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Hud, PressedControlKeepsItsPointerAndEachFingerIsSeparate) {
    GameObject& left = Box("Left", {-300, 0}, {200, 200});
    auto& leftPanel = left.AddComponent<DragPanel>();
    GameObject& right = Box("Right", {300, 0}, {200, 200});
    auto& rightPanel = right.AddComponent<DragPanel>();
    // The centres of the two panels: 640 - 300 and 640 + 300 across, 360 up.
    const glm::vec2 l{340, 360}, r{940, 360};

    Finger(InputEventType::FingerDown, 100, l);
    Finger(InputEventType::FingerDown, 200, r);
    Frame();
    EXPECT_TRUE(leftPanel.pressed());
    EXPECT_TRUE(rightPanel.pressed());
    EXPECT_NE(leftPanel.pointerId(), rightPanel.pointerId());

    // The left finger wanders over the right panel: its drag still belongs to the left one.
    Finger(InputEventType::FingerMotion, 100, r + glm::vec2(0, 50));
    Finger(InputEventType::FingerMotion, 200, r + glm::vec2(10, 0));
    Frame();
    // Finger 100 went from (340, 360) to (940, 410), hence (600, 50), although it ended over the
    // other panel. Ownership is settled at the press and holds until the release.
    ExpectNear(leftPanel.frameDelta(), {600, 50});
    ExpectNear(rightPanel.frameDelta(), {10, 0});
    Frame();
    EXPECT_EQ(leftPanel.frameDelta(), glm::vec2(0, 0));  // nothing moved in this frame

    // Lifted over the right panel, finger 100 still frees only the left one, which it had pressed.
    Finger(InputEventType::FingerUp, 100, r);
    Frame();
    EXPECT_FALSE(leftPanel.pressed());
    EXPECT_TRUE(rightPanel.pressed());
}

// ---- the joystick ----------------------------------------------------------------------------

class JoystickTest : public Hud {
protected:
    void SetUp() override {
        // The base fixture must run first, since it creates the canvas that the elements are
        // attached to.
        Hud::SetUp();
        // The touch area covers 400 x 400 units in the lower left corner. Its image is transparent
        // but still gives the hit test something to find. The ring is 200 wide, so full deflection
        // is 100 units.
        GameObject& area = Element("Stick", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
        area.AddComponent<Image>().color = glm::vec4(0.0f);
        GameObject& ring = Box("Ring", {0, 0}, {200, 200}, &area);
        GameObject& knob = Box("Knob", {0, 0}, {80, 80}, &ring);
        stick = &area.AddComponent<Joystick>();
        stick->background = ring.GetComponent<RectTransform>();
        stick->handle = knob.GetComponent<RectTransform>();
        Frame();  // the first frame hides the floating ring
    }
    GameObject& ring() { return stick->background->gameObject(); }
    Joystick* stick = nullptr;
};

// The value is the offset from the press divided by the ring radius, with its length capped at 1
// and its direction kept. (3, 0) becomes (1, 0); (2, 2) has length 2.83 and becomes (0.70711,
// 0.70711).
TEST_F(JoystickTest, ValuesFollowThePointerWithinTheRingRadius) {
    struct Case {
        glm::vec2 offset;  // from the press, in ring radii
        glm::vec2 value;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 0}, {1, 0}},
        {{0.5f, 0}, {0.5f, 0}},
        {{3, 0}, {1, 0}},
        {{0, -1}, {0, -1}},
        {{-0.25f, 0.5f}, {-0.25f, 0.5f}},
        {{2, 2}, {0.70711f, 0.70711f}},
    };
    for (glm::ivec2 screen : {kDesk, kPhone}) {
        Screen::SetSize(screen.x, screen.y);
        // Offsets are given in radii and turned into pixels here: the radius is 100 pixels on the
        // desk and 150 on the phone. The same finger travel in radii must therefore give the same
        // value on both.
        const float radius = 100.0f * canvas->ScaleFactor(screen);  // ring radius in pixels
        const glm::vec2 press = glm::vec2(150, 250) * canvas->ScaleFactor(screen);
        for (const Case& c : cases) {
            const std::string what = std::to_string(screen.x) + " offset " +
                                     std::to_string(c.offset.x) + "," + std::to_string(c.offset.y);
            Finger(InputEventType::FingerDown, 1, press);
            Frame();
            EXPECT_TRUE(ring().activeSelf()) << what;
            ExpectNear(stick->Direction(), {0, 0}, what);  // centred on the press
            Finger(InputEventType::FingerMotion, 1, press + c.offset * radius);
            Frame();
            EXPECT_NEAR(stick->Horizontal(), c.value.x, 1e-4f) << what;
            EXPECT_NEAR(stick->Vertical(), c.value.y, 1e-4f) << what;
            // The handle moves in canvas units, so half a deflection is 50 on either screen, with
            // no scale applied.
            EXPECT_NEAR(stick->handle->anchoredPosition.x, c.value.x * 100.0f, 1e-2f) << what;
            // Releasing at the end of each case lets the next one begin with a fresh press and a
            // hidden ring.
            Finger(InputEventType::FingerUp, 1, press + c.offset * radius);
            Frame();
            EXPECT_EQ(stick->Direction(), glm::vec2(0, 0)) << what;
            EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0, 0)) << what;
            EXPECT_FALSE(ring().activeSelf()) << what;
        }
    }
}

TEST_F(JoystickTest, HiddenWhileHeldItLetsGoAndShowsAgainAtRest) {
    Finger(InputEventType::FingerDown, 1, {200, 200});
    // Moving 100 pixels, one whole radius, gives full deflection, so there is a clear value to
    // lose when the stick is hidden.
    Finger(InputEventType::FingerMotion, 1, {300, 200});
    Frame();
    ASSERT_NEAR(stick->Horizontal(), 1.0f, 1e-4f);
    stick->gameObject().SetActive(false);  // the HUD hides the controls for a scripted moment
    // Checked before another frame runs: hiding clears the direction at once, so nothing that
    // reads it in the meantime keeps moving.
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    Finger(InputEventType::FingerMotion, 1, {250, 250});
    Frame();
    stick->gameObject().SetActive(true);
    EXPECT_FALSE(stick->pressed());
    EXPECT_FALSE(ring().activeSelf());
    // The finger has been down all along. Its later motion and release must not take hold of the
    // stick again; that needs a new press.
    Finger(InputEventType::FingerMotion, 1, {300, 300});
    Finger(InputEventType::FingerUp, 1, {300, 300});
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
}

TEST_F(JoystickTest, FloatingRingAppearsUnderThePress) {
    Finger(InputEventType::FingerDown, 1, {300, 100});
    Frame();
    // The ring was moved during the step, so the layout is computed again before its rectangle is
    // read.
    Layout();
    const ScreenRect r = stick->background->screenRect();
    EXPECT_NEAR(r.center().x, 300.0f, 1e-3f);
    EXPECT_NEAR(r.center().y, 100.0f, 1e-3f);
}

TEST_F(JoystickTest, FixedJoystickMeasuresFromItsRingAndHonoursTheDeadZone) {
    stick->floating = false;
    // The fixture's first frame hid the ring while the stick was still floating, so it has to be
    // shown by hand for the fixed mode.
    ring().SetActive(true);
    stick->deadZone = 0.2f;
    const glm::vec2 ringCenter{200, 200};  // the ring sits at the area's centre
    // A fixed stick measures from the ring's centre, so the press itself already counts: 50 units
    // out of 100 give 0.5. The dead zone of 0.2 does not rescale values beyond it, or this would
    // come out as 0.375.
    Finger(InputEventType::FingerDown, 1, ringCenter + glm::vec2(50, 0));
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    // 15 units out of 100 are 0.15, below the dead zone of 0.2, so the direction is exactly zero.
    Finger(InputEventType::FingerMotion, 1, ringCenter + glm::vec2(0, 15));
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));  // inside the dead zone
    Finger(InputEventType::FingerUp, 1, ringCenter);
    Frame();
    // Unlike the floating ring, a fixed one stays visible after the release.
    EXPECT_TRUE(ring().activeSelf());
}

TEST_F(JoystickTest, MovementKeysDriveItWhileShownAndNotHeld) {
    Key(InputEventType::KeyDown, Scancode::W);
    Key(InputEventType::KeyDown, Scancode::D);
    Frame();
    // Two keys together are brought to length 1, so a diagonal is no faster than a straight move.
    EXPECT_NEAR(stick->Horizontal(), 0.70711f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.70711f, 1e-4f);
    Key(InputEventType::KeyUp, Scancode::W);
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(1, 0));
    // A finger on the stick wins over the keys.
    Finger(InputEventType::FingerDown, 1, {200, 200});
    Finger(InputEventType::FingerMotion, 1, {200, 150});
    Frame();
    // D is still held here. The result has no rightward part, so the finger replaces the keys and
    // is not added to them: 50 pixels down over a radius of 100 is -0.5.
    ExpectNear(stick->Direction(), {0, -0.5f});
    Finger(InputEventType::FingerUp, 1, {200, 150});
    Key(InputEventType::KeyUp, Scancode::D);
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    // Hidden, the keys leave it alone.
    stick->gameObject().SetActive(false);
    Key(InputEventType::KeyDown, Scancode::A);
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
}

// ---- slider ----------------------------------------------------------------------------------

TEST_F(Hud, SliderFollowsThePointerAcrossItsRectangle) {
    GameObject& o = Box("Sensitivity", {0, 0}, {400, 40});  // x from 440 to 840 at 1280 x 720
    // The fill has no size of its own. It stretches from the left edge to its upper anchor, and
    // the slider sets that anchor's x to its value.
    GameObject& fill = Element("Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}, &o);
    auto& slider = o.AddComponent<Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    int changes = 0;
    slider.onValueChanged.AddListener([&] { ++changes; });

    Mouse(InputEventType::MouseButtonDown, {540, 360});
    Frame();
    // The track is 400 wide from 440, so pressing at 540 gives 100 / 400 = 0.25. The press alone
    // sets the value, with no drag needed.
    EXPECT_NEAR(slider.value, 0.25f, 1e-4f);
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->anchorMax.x, 0.25f, 1e-4f);
    EXPECT_EQ(changes, 1);
    // The pointer has left the rectangle but still belongs to the slider, whose value stops at 1.
    Mouse(InputEventType::MouseMotion, {1000, 360}, {460, 0});  // beyond the right end
    Frame();
    EXPECT_EQ(slider.value, 1.0f);
    EXPECT_EQ(changes, 2);
    Mouse(InputEventType::MouseMotion, {1100, 360}, {100, 0});
    Frame();
    EXPECT_EQ(changes, 2);  // no change, no event
    Mouse(InputEventType::MouseButtonUp, {1100, 360});
    Frame();

    slider.value = 0.5f;  // written directly (a scene or a scenario): the fill follows
    Frame();
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->anchorMax.x, 0.5f, 1e-4f);
}

// ---- drag panels and mouse look --------------------------------------------------------------

TEST_F(Hud, CapturedMouseTurnsTheLookPanelAndIsNoPointer) {
    // Covers the whole screen and is transparent. The button is created after it and so lies on
    // top, which lets the same click at the centre test both states of the mouse.
    GameObject& lookObject = Element("Look", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    lookObject.AddComponent<Image>().color = glm::vec4(0.0f);
    auto& look = lookObject.AddComponent<DragPanel>();
    look.look = true;
    auto& button = Box("Btn", {0, 0}, {100, 100}).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // In the shipped bindings Tab captures the mouse; from then on motion goes to the look panel
    // as deltas and the position no longer matters.
    Key(InputEventType::KeyDown, Scancode::Tab);
    Frame();
    EXPECT_TRUE(Input::mouseCaptured());
    Mouse(InputEventType::MouseMotion, {640, 360}, {12, -5});  // right and down
    Frame();
    // The helper and the input code each turn y over once, so the panel reports the motion with y
    // up, as it was given.
    EXPECT_EQ(look.frameDelta(), glm::vec2(12, -5));
    Frame();
    // The delta belongs to one frame; if it lingered, the view would go on turning with the mouse
    // at rest.
    EXPECT_EQ(look.frameDelta(), glm::vec2(0, 0));
    // This click lands squarely on the button, yet a captured mouse presses nothing.
    Click({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 0);

    Key(InputEventType::KeyDown, Scancode::Escape);  // the pause key also ends mouse look
    Frame();
    EXPECT_FALSE(Input::mouseCaptured());
    Click({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Hud, CapturingTheMouseReleasesTheControlItHeld) {
    auto& panel = Box("Pad", {0, 0}, {200, 200}).AddComponent<DragPanel>();
    Mouse(InputEventType::MouseButtonDown, {640, 360});
    Frame();
    ASSERT_TRUE(panel.pressed());
    Key(InputEventType::KeyDown, Scancode::Tab);
    Frame();
    // No button-up was sent. A captured mouse is no pointer any more, so the panel has to be let
    // go at the capture or it would stay pressed.
    EXPECT_FALSE(panel.pressed());
}

// ---- the overlay -----------------------------------------------------------------------------

TEST_F(Hud, OverlayItemsArePlacedFromTheTopLeftInScreenPixels) {
    GameObject& bar = Element("Bar", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 30});
    auto& image = bar.AddComponent<Image>();
    image.color = {1, 0, 0, 1};
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.25f;
    GameObject& icon = Box("Icon", {0, 0}, {64, 64});
    // Takes whichever icon name comes first, so the test does not depend on a particular icon; a
    // sprite with such a name makes the item an Icon and not a Rect.
    icon.GetComponent<Image>()->sprite = std::string(IconNames().front());
    icon.transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise
    Box("Invisible", {0, 0}, {64, 64}).GetComponent<Image>()->color = glm::vec4(0.0f);
    GameObject& label = Element("Label", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {300, 40});
    auto& text = label.AddComponent<Text>();
    text.text = "Tạm dừng";
    text.fontSize = 20;
    // The single alignment value is split in the overlay item into a horizontal align and a
    // vertical anchor, checked separately below.
    text.alignment = TextAnchor::LowerRight;

    Screen::SetSize(kPhone.x, kPhone.y);
    std::vector<OverlayItem> items;
    // Items come out in hierarchy order, bar, icon, label, and the indices below rely on that.
    AppendOverlay(world, kPhone, items);
    ASSERT_EQ(items.size(), 3u);  // the transparent image is not drawn

    EXPECT_EQ(items[0].kind, OverlayKind::Rect);
    EXPECT_EQ(items[0].position, glm::vec2(30, 30));  // 20 units in from the top-left, at 1.5
    EXPECT_EQ(items[0].size, glm::vec2(300, 45));
    EXPECT_EQ(items[0].fill, FillMethod::Horizontal);
    EXPECT_EQ(items[0].fillAmount, 0.25f);

    EXPECT_EQ(items[1].kind, OverlayKind::Icon);
    EXPECT_EQ(items[1].icon, IconNames().front());
    // The centre is at (1200, 540) and the 64 unit icon is 96 pixels wide at 1.5, so its top left
    // corner lies 48 pixels before the centre both ways.
    EXPECT_NEAR(items[1].position.x, 1200 - 48, 1e-3f);
    EXPECT_NEAR(items[1].position.y, 540 - 48, 1e-3f);
    // Scene angles grow anticlockwise with y up, overlay angles clockwise with y down, so 90 turns
    // into -90.
    EXPECT_NEAR(items[1].rotation, -90.0f, 1e-3f);  // clockwise degrees on screen

    EXPECT_EQ(items[2].kind, OverlayKind::Text);
    EXPECT_EQ(items[2].text, "Tạm dừng");
    EXPECT_NEAR(items[2].fontSize, 30.0f, 1e-4f);
    EXPECT_EQ(items[2].align, TextAlign::Right);
    EXPECT_EQ(items[2].anchor, TextAnchorY::Bottom);
    // The label is 300 x 40 units, or 450 x 60 pixels. Half the width is 225, and it ends 10
    // units, 15 pixels, above the bottom edge, so its top is at 1080 - 15 - 60 = 1005.
    EXPECT_NEAR(items[2].position.x, 1200 - 225, 1e-3f);
    EXPECT_NEAR(items[2].position.y, 1080 - 15 - 60, 1e-3f);
}

// An image drawn only outside the mask around it, as the game's masked image is.
class OutsideImage : public Image {
public:
    // Changes only the comparison; the reference value and the rest come from the base material it
    // is handed.
    UiMaterial GetModifiedMaterial(const UiMaterial& base) const override {
        UiMaterial m = base;
        m.stencilComp = StencilCompare::NotEqual;
        return m;
    }
};

TEST_F(Hud, MasksDrawTheirChildrenInsideTheirShapeAndTakeTheStencilBackAfter) {
    // The stencil counts how many masks cover a pixel. A mask adds one where its parents' count
    // holds, its children draw where the new count holds, and after the last child the same shape
    // is drawn unseen to subtract one again. Frame raises 0 to 1, Hole 1 to 2, and Dot needs 2.
    GameObject& frame = Box("Frame", {0, 0}, {200, 200});
    frame.GetComponent<Image>()->color = {0, 0, 0, 0.6f};
    frame.AddComponent<Mask>();
    GameObject& marker = Box("Marker", {0, 0}, {20, 20}, &frame);
    GameObject& hole = Box("Hole", {50, 50}, {40, 40}, &frame);
    hole.GetComponent<Image>()->color = glm::vec4(0.0f);  // a hidden shape still masks
    // The mask's own picture is switched off, which turns off colour writing but still writes the
    // stencil.
    hole.AddComponent<Mask>().showMaskGraphic = false;
    Box("Dot", {0, 0}, {10, 10}, &hole);
    GameObject& veil =
        Element("Veil", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900, 900}, &frame);
    veil.AddComponent<OutsideImage>();
    Box("After", {300, 0}, {20, 20});
    GameObject& unmasked = Box("Unmasked", {-300, 0}, {20, 20});
    unmasked.AddComponent<Mask>().SetEnabled(false);  // a disabled mask masks nothing
    Box("Child", {0, 0}, {5, 5}, &unmasked);

    std::vector<OverlayItem> items;
    AppendOverlay(world, kDesk, items);
    struct Expected {
        const char* what;
        StencilCompare comp;
        int ref;
        StencilOp op;
        bool color;
    };
    // The list is in drawing order. Each mask is taken back before its next sibling, so Veil finds
    // the count at 1 over all of Frame and After finds it at 0. Always with reference 0 means that
    // no mask lies above the item.
    const Expected expected[] = {
        {"Frame writes its shape", StencilCompare::Always, 0, StencilOp::Increment, true},
        {"Marker inside Frame", StencilCompare::Equal, 1, StencilOp::Keep, true},
        {"Hole inside Frame, unseen", StencilCompare::Equal, 1, StencilOp::Increment, false},
        {"Dot inside both", StencilCompare::Equal, 2, StencilOp::Keep, true},
        {"Hole taken back", StencilCompare::Equal, 2, StencilOp::Decrement, false},
        {"Veil outside Hole", StencilCompare::NotEqual, 1, StencilOp::Keep, true},
        {"Frame taken back", StencilCompare::Equal, 1, StencilOp::Decrement, false},
        {"After, unmasked", StencilCompare::Always, 0, StencilOp::Keep, true},
        {"Unmasked", StencilCompare::Always, 0, StencilOp::Keep, true},
        {"its Child", StencilCompare::Always, 0, StencilOp::Keep, true},
    };
    // Must stop the test on a mismatch, because the loop indexes both lists by the same counter.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].stencilComp, expected[i].comp) << expected[i].what;
        EXPECT_EQ(items[i].stencilRef, expected[i].ref) << expected[i].what;
        EXPECT_EQ(items[i].stencilOp, expected[i].op) << expected[i].what;
        EXPECT_EQ(items[i].colorWrite, expected[i].color) << expected[i].what;
    }
    // Item 5 is Veil. It keeps its full size although Frame is only 200 wide, since masking works
    // through the stencil and does not trim rectangles.
    EXPECT_EQ(items[5].size, glm::vec2(900, 900));

    // The shapes taken back are no targets: the marker is hit, not Frame drawn again over it.
    veil.GetComponent<OutsideImage>()->raycastTarget = false;
    // At the centre lie Frame, Marker and Veil; Veil is no target now, and Hole begins 30 units
    // further out. That leaves Marker as the topmost target.
    const std::vector<UiElement> layout = LayoutCanvases(world, kDesk);
    const UiElement* hit = Raycast(layout, {640, 360});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->graphic->gameObject(), &marker);
}

TEST_F(Hud, TweensFadeFillAndMoveElementsAndEndWithThem) {
    GameObject& o = Box("Fade", {0, 0}, {100, 100});
    auto& image = *o.GetComponent<Image>();
    image.color = {0, 0, 0, 0};
    image.fillAmount = 0;
    // Linear easing makes the halfway values plain: after 30 frames, half of the one second, alpha
    // and fill are 0.5 and the position is 50.
    Tweens::Color(image, {0, 0, 0, 1}, 1.0f).SetEase(Ease::Linear);
    Tweens::FillAmount(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::AnchorPosition(Rect(o), {100, 0}, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-3f);
    EXPECT_NEAR(Rect(o).anchoredPosition.x, 50.0f, 1e-2f);
    Tween fade = Tweens::Fade(image, 0.0f, 1.0f);
    // The fade joins the three tweens still running, and all four count towards the object,
    // whether they act on its image or its rectangle. The full name is needed because Tweens
    // inside lk::ui means the interface's own set.
    EXPECT_EQ(lk::Tweens::CountOf(o), 4u);
    // After this, o and image must not be used. The tween handle can still be asked, and it
    // reports that the tween ended with its target.
    Destroy(&o);
    Frame();
    Frame();
    EXPECT_FALSE(fade.IsActive());
}

// ---- localised texts -------------------------------------------------------------------------

class LocalizedText : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("English.json", R"({"greet": "Hello", "bye": "Goodbye"})");
        // Leaves out "bye" on purpose, so that the fallback to English has something to do.
        folder.Write("Vietnamese.json", R"({"greet": "Xin chào"})");
        folder.Write("Portuguese.json", R"({"greet": "Olá"})");
        folder.Write("Russian.json", R"({"greet": )");  // broken
        Localization::SetLanguage("English");
        // Set up before the tables are loaded, so that the complaint about the broken file ends up
        // in log.
        Log::Capture capture(
            [&](LogLevel, std::string_view line) { log += std::string(line) + "\n"; });
        Localization::LoadTables(folder.path());
    }
    // Localization is static, so the shipped tables are loaded again for the tests that follow.
    void TearDown() override {
        Localization::SetLanguage("English");
        Localization::LoadTables(std::filesystem::path(LK_RESOURCE_DIR) / "locale");
    }
    test::TempFolder folder{"lk-locale"};
    std::string log;
};

TEST_F(LocalizedText, FallsBackToEnglishThenToTheKey) {
    // Walks down the three steps: "greet" is in the current table, "bye" is only in the English
    // one, and the last key is in neither and comes back unchanged.
    ASSERT_TRUE(Localization::SetLanguage("Vietnamese"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(Localization::Get("greet"), "Xin chào");
    EXPECT_EQ(Localization::Get("bye"), "Goodbye");
    EXPECT_EQ(Localization::Get("missing.key"), "missing.key");
}

TEST_F(LocalizedText, UnknownOrBrokenLanguagesLeaveTheCurrentOne) {
    ASSERT_TRUE(Localization::SetLanguage("Vietnamese"));
    // A refused language returns false and keeps the one in use, both for a name without a table
    // and for one whose table could not be parsed.
    EXPECT_FALSE(Localization::SetLanguage("Klingon"));
    EXPECT_FALSE(Localization::SetLanguage("Russian"));  // its table did not load
    EXPECT_NE(log.find("Russian.json"), std::string::npos) << log;
    EXPECT_EQ(Localization::CurrentLanguage(), "Vietnamese");
    EXPECT_TRUE(Localization::SetLanguage("Portuguese (Brazil)"));  // the region part is dropped
    EXPECT_EQ(Localization::CurrentLanguage(), "Portuguese");
}

TEST_F(LocalizedText, TextsWithAKeyFollowTheLanguage) {
    World world;
    GameObject& o = world.CreateObject("HUD");
    o.AddComponent<Canvas>();
    auto& keyed = world.CreateObject("Greeting", &o).AddComponent<Text>();
    keyed.SetKey("greet");
    auto& plain = world.CreateObject("Score", &o).AddComponent<Text>();
    plain.SetText("12");
    // The world is never stepped in this test, so SetKey and each change of language must update
    // the text at once.
    EXPECT_EQ(keyed.text, "Hello");
    Localization::SetLanguage("Vietnamese");
    EXPECT_EQ(keyed.text, "Xin chào");
    EXPECT_EQ(plain.text, "12");
    keyed.gameObject().SetActive(false);
    Localization::SetLanguage("Portuguese");
    EXPECT_EQ(keyed.text, "Xin chào");  // hidden texts catch up when shown again
    keyed.gameObject().SetActive(true);
    EXPECT_EQ(keyed.text, "Olá");
    // Setting a text by code drops the key; otherwise the next change of language would overwrite
    // it.
    keyed.SetText("Custom");  // code takes the text over
    Localization::SetLanguage("English");
    EXPECT_EQ(keyed.text, "Custom");
}

TEST(LocaleTables, EveryLanguageHasTheHudWordsAndTheFontDrawsEveryGlyph) {
    // This test does not use the fixture above, so it loads the shipped tables itself.
    Localization::LoadTables(std::filesystem::path(LK_RESOURCE_DIR) / "locale");
    Font* font = Font::Default();
    ASSERT_TRUE(font) << "no font at " << Font::kDefaultPath;
    const std::vector<std::string> languages = {"English", "Vietnamese", "Russian",
                                                "Spanish", "Portuguese", "Indonesian"};
    for (const std::string& language : languages) {
        ASSERT_TRUE(Localization::SetLanguage(language)) << language;
        for (const char* key : {"interact", "pause", "continue", "home"}) {
            const std::string text = Localization::Get(key);
            // Get returns the key itself when neither the language nor English has the word, so a
            // result equal to the key means that it is missing.
            EXPECT_NE(text, key) << language << " has no '" << key << "'";
            const TextLayout layout = font->Layout(text, TextStyle{});
            EXPECT_EQ(layout.missingGlyphs, 0) << language << ": " << text;
            // Spaces produce no glyph, so glyphs and spaces together must equal the number of
            // characters: two words of four letters give 7 or 8 items depending on the space, here
            // 8 glyphs and 1 space for 9 characters. The text is decoded first because accented
            // and Cyrillic letters take several bytes each.
            EXPECT_EQ(layout.glyphs.size() + std::count(text.begin(), text.end(), ' '),
                      DecodeUtf8(text).size())
                << language << ": " << text;
        }
    }
    Localization::SetLanguage("English");
}

}  // namespace
// ---- input modes and key prompts -------------------------------------------------------------

// A touch-only button (its circle) with an icon that stays, as the game's HUD has them: keys
// hide the circle but still press the button; the first finger brings it back and reaches it.
TEST_F(Hud, TouchControlsHideForKeysAndTheFirstTouchReachesThem) {
    GameObject& jump = Box("Jump", {0, 0}, {100, 100});
    auto& button = jump.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    auto& view = jump.AddComponent<InputModeView>();
    // With keyboard and gamepad off, touch remains as the mode that shows the circle. Turning
    // children off keeps the view from hiding the icon along with it.
    view.keyboard = view.gamepad = view.children = false;
    GameObject& icon = Box("Icon", {0, 0}, {50, 50}, &jump);
    // If the icon took hits, they would go up to the button even with the circle hidden, and the
    // last check would prove nothing about the circle.
    icon.GetComponent<Image>()->raycastTarget = false;
    Frame();
    EXPECT_TRUE(jump.GetComponent<Image>()->enabled());
    Key(InputEventType::KeyDown, Scancode::Space);
    Frame();
    EXPECT_EQ(Input::mode(), InputMode::KeyboardMouse);
    // The step above switched the mode; one more gives the view time to act on it.
    Frame();
    EXPECT_FALSE(jump.GetComponent<Image>()->enabled());
    EXPECT_TRUE(icon.GetComponent<Image>()->enabled());
    Key(InputEventType::KeyUp, Scancode::Space);
    Frame();
    // The circle's image was disabled when the key was released, yet the button clicked: keys do
    // not depend on the graphic being shown.
    EXPECT_EQ(clicks, 1);
    Finger(InputEventType::FingerDown, 4, glm::vec2(kDesk) * 0.5f);
    // One frame has to do everything: the touch switches the mode, the circle comes back, and the
    // same finger presses it. Were it shown a frame later, the first tap would be lost.
    Frame();
    EXPECT_TRUE(jump.GetComponent<Image>()->enabled());
    EXPECT_TRUE(button.pressed());
}

TEST(KeyPrompts, FollowTheModeTheDeviceAndTheBinding) {
    Input::Reset();
    std::vector<std::string> faults;
    // The parse result is used without a check, so the text here must be valid. Interact has a key
    // and a pad button, pause only a key, which gives the gamepad case below nothing to show.
    Input::SetBindings(*KeyBindings::Parse(
        R"({"interact": {"key": ["E", "PadX"]}, "pause": {"key": "Escape"}})", "test", faults));
    const std::string hint = "Press the hand ({interact}) to use it";
    // A known action in braces is replaced by the label of its binding for the mode. Under touch
    // the bracketed prompt goes together with the space before it, so no gap is left in the
    // sentence. An action without a binding for the device gives an empty text, while unknown
    // names, empty braces and an unclosed brace stay.
    struct Case {
        InputMode mode;
        std::string text, shown;
    } cases[] = {
        {InputMode::KeyboardMouse, hint, "Press the hand (E) to use it"},
        {InputMode::Gamepad, hint, "Press the hand (X) to use it"},
        {InputMode::Touch, hint, "Press the hand to use it"},
        {InputMode::KeyboardMouse, "{pause}: menu", "Esc: menu"},
        {InputMode::Gamepad, "{pause}", ""},
        {InputMode::KeyboardMouse, "{fly} {} {interact", "{fly} {} {interact"},  // as written
    };
    for (const Case& c : cases) {
        Input::SetMode(c.mode);
        EXPECT_EQ(Text::WithKeyPrompts(c.text), c.shown) << c.text;
    }
    Input::SetMode(InputMode::KeyboardMouse);
    // Prompts are looked up at each call, so new bindings show in the same hint straight away.
    Input::SetBindings(*KeyBindings::Parse(R"({"interact": {"key": "F"}})", "test", faults));
    EXPECT_EQ(Text::WithKeyPrompts(hint), "Press the hand (F) to use it");
    Input::Reset();
}

}  // namespace lk::ui
