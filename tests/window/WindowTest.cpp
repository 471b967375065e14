// Tests of the window build's renderer, run under Xvfb with Mesa's software GL:
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/tests/lk_window_tests
// Each test draws a small frame and reads the back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <algorithm>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/window/Window.h"

namespace lk {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        WindowDesc desc;
        desc.title = "lk_window_tests";
        desc.width = kWidth;
        desc.height = kHeight;
        desc.resizable = false;
        window_ = Window::Create(desc).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_NE(window_, nullptr) << "no window with an OpenGL 3.3 core context";
    }

    // A box one metre wide, three metres in front of a camera at the origin looking along +Z.
    static RenderFrame BoxFrame(glm::vec3 boxPosition = {0, 0, 3}) {
        RenderFrame frame;
        frame.camera.viewport = window_->drawableSize();
        frame.clearColor = {0, 0, 0.2f};
        frame.ambient = glm::vec3(0.15f);
        frame.mainLight.direction = {0.4f, -0.6f, 1.0f};
        DrawItem box;
        box.model = glm::rotate(glm::translate(glm::mat4(1.0f), boxPosition), glm::radians(30.0f),
                                glm::vec3(0, 1, 0));
        box.material.color = {0.9f, 0.5f, 0.2f, 1.0f};
        frame.items.push_back(box);
        return frame;
    }

    static Image Draw(const RenderFrame& frame) {
        window_->Render(frame);
        Image image = window_->ReadPixels();
        window_->Swap();
        return image;
    }

    static glm::vec3 Pixel(const Image& image, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
        return glm::vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]) / 255.0f;
    }
    static glm::vec3 Centre(const Image& image) {
        return Pixel(image, image.width / 2, image.height / 2);
    }
    static float Brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

    static Window* window_;
};

Window* WindowTest::window_ = nullptr;

TEST_F(WindowTest, ALitBoxIsDrawnAndTheScreenshotIsAPng) {
    const Image image = Draw(BoxFrame());
    ASSERT_EQ(image.width, window_->drawableSize().x);
    const glm::vec3 centre = Centre(image);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_GT(centre.r, centre.b);  // the box's orange, not the blue background
    EXPECT_NEAR(Pixel(image, 2, 2).b, 0.2f, 0.01f);

    window_->Render(BoxFrame());
    const std::string path =
        (std::filesystem::temp_directory_path() / "lk_window_box.png").string();
    ASSERT_TRUE(window_->Screenshot(path));
    window_->Swap();
    Image png;
    ASSERT_TRUE(ReadPng(path, png));
    EXPECT_EQ(png.width, image.width);
    EXPECT_EQ(png.height, image.height);
    EXPECT_EQ(png.rgba, image.rgba);
}

TEST_F(WindowTest, PlusXIsOnTheRightAndPlusYAtTheTop) {
    const Image right = Draw(BoxFrame({1.0f, 0.0f, 3.0f}));
    EXPECT_GT(Pixel(right, right.width * 3 / 4, right.height / 2).r, 0.3f);
    EXPECT_LT(Pixel(right, right.width / 4, right.height / 2).r, 0.05f);
    const Image up = Draw(BoxFrame({0.0f, 0.8f, 3.0f}));
    EXPECT_GT(Pixel(up, up.width / 2, up.height / 4).r, 0.3f);
    EXPECT_LT(Pixel(up, up.width / 2, up.height * 7 / 8).r, 0.05f);
}

TEST_F(WindowTest, ADarkRoomIsDarkUntilTheTorchShinesIn) {
    RenderFrame frame = BoxFrame();
    frame.hasMainLight = false;
    frame.ambient = glm::vec3(0.0f);
    const float dark = Brightness(Centre(Draw(frame)));
    EXPECT_LT(dark, 0.02f);

    LightData torch;
    torch.type = LightType::Spot;
    torch.position = {0, 0, 0};
    torch.direction = {0, 0, 1};
    torch.range = 10.0f;
    torch.spotAngle = 40.0f;
    torch.intensity = 2.0f;
    frame.lights.push_back(torch);
    EXPECT_GT(Brightness(Centre(Draw(frame))), dark + 0.2f);

    // Aimed away, the torch leaves the box dark again.
    frame.lights[0].direction = {0, 0, -1};
    EXPECT_LT(Brightness(Centre(Draw(frame))), 0.02f);
}

// A light lights what its range reaches of an item, wherever the item's centre is; what it
// does not reach stays as dark as without it.
TEST_F(WindowTest, ALightReachesPartOfALongItemWhoseCentreIsOutOfRange) {
    RenderFrame frame = BoxFrame();
    frame.hasMainLight = false;
    frame.ambient = glm::vec3(0.05f);
    frame.items[0].model = glm::scale(glm::translate(glm::mat4(1.0f), {-16, 0, 3}), {40, 1, 1});
    DrawItem far = frame.items[0];  // a second item, beyond the light's range
    far.model = glm::translate(glm::mat4(1.0f), {-1.5f, 1.5f, 8});
    frame.items.push_back(far);
    const Image dark = Draw(frame);
    LightData lamp;
    lamp.position = {2, 0, 2};
    lamp.range = 2.0f;
    lamp.intensity = 3.0f;
    frame.lights.push_back(lamp);
    const Image lit = Draw(frame);
    const int lampX = lit.width / 2 + int(0.8f / 1.0392f * lit.width / 2), y = lit.height / 2;
    EXPECT_GT(Brightness(Pixel(lit, lampX, y)), Brightness(Pixel(dark, lampX, y)) + 0.2f);
    const int farX = lit.width / 2 - int(1.5f / 8 / 1.0392f * lit.width / 2);
    const int farY = lit.height / 2 - int(1.5f / 8 / 0.57735f * lit.height / 2);
    ASSERT_GT(Pixel(dark, farX, farY).r, Pixel(dark, 2, 2).r);  // the far item is there
    EXPECT_EQ(Pixel(lit, farX, farY), Pixel(dark, farX, farY));
}

TEST_F(WindowTest, FogFadesFarItemsToTheFogColour) {
    RenderFrame frame = BoxFrame({0, 0, 30});
    frame.fog = {true, {0.0f, 0.8f, 0.0f}, 5.0f, 20.0f};
    const glm::vec3 c = Centre(Draw(frame));
    EXPECT_NEAR(c.g, 0.8f, 0.02f);
    EXPECT_LT(c.r, 0.02f);
}

TEST_F(WindowTest, NightVisionTurnsThePictureGreen) {
    RenderFrame frame = BoxFrame();
    frame.effects.nightVision = true;
    const glm::vec3 c = Centre(Draw(frame));
    EXPECT_GT(c.g, 0.3f);
    EXPECT_GT(c.g, c.r * 1.8f);
    EXPECT_GT(c.g, c.b * 1.8f);
}

TEST_F(WindowTest, AnOutlineRingsTheHighlightedItem) {
    RenderFrame frame = BoxFrame();
    frame.items[0].model = glm::translate(glm::mat4(1.0f), {0, 0, 3});  // edges straight on
    const Image plain = Draw(frame);
    // Find the box's right edge along the middle row.
    const int y = plain.height / 2;
    int edge = plain.width / 2;
    while (edge < plain.width - 1 && Pixel(plain, edge + 1, y).r > 0.2f) ++edge;
    frame.effects.outlines.push_back({0, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f});
    const Image outlined = Draw(frame);
    EXPECT_GT(Pixel(outlined, edge + 2, y).g, 0.5f);
    EXPECT_LT(Pixel(plain, edge + 2, y).g, 0.05f);
    EXPECT_LT(Pixel(outlined, edge + 30, y).g, 0.05f);  // the ring stays narrow
    // A full glow brightens the inside too.
    EXPECT_GT(Centre(outlined).g, Centre(plain).g + 0.1f);
}

// The ring is drawn around the item only; the rest of the picture is the scene as it was. An
// item reaching behind the camera is ringed as well.
TEST_F(WindowTest, AnOutlineChangesOnlyThePixelsAroundItsItem) {
    RenderFrame frame = BoxFrame({0.8f, 0, 3});
    DrawItem other = frame.items[0];
    other.model = glm::translate(glm::mat4(1.0f), {-1.2f, 0, 3});
    frame.items.push_back(other);
    DrawItem rail = frame.items[0];  // from behind the camera to far ahead, below it
    rail.model = glm::scale(glm::translate(glm::mat4(1.0f), {0, -1.2f, 5}), {0.3f, 0.3f, 30});
    frame.items.push_back(rail);
    const auto greenPixels = [](const Image& image, int fromRow = 0) {
        int count = 0;
        for (int y = fromRow; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) count += Pixel(image, x, y).g > 0.6f;
        return count;
    };
    const Image plain = Draw(frame);
    ASSERT_EQ(greenPixels(plain), 0);
    frame.effects.outlines.push_back({0, {0.0f, 1.0f, 0.0f, 1.0f}, 0.0f});
    const Image boxOutlined = Draw(frame);
    EXPECT_GT(greenPixels(boxOutlined), 0);
    const int otherX = plain.width / 2 - plain.width / 5, y = plain.height / 2;
    EXPECT_EQ(Pixel(boxOutlined, otherX, y), Pixel(plain, otherX, y));
    EXPECT_EQ(Pixel(boxOutlined, 2, 2), Pixel(plain, 2, 2));
    frame.effects.outlines = {{2, {0.0f, 1.0f, 0.0f, 1.0f}, 0.0f}};
    const Image railOutlined = Draw(frame);
    EXPECT_GT(greenPixels(railOutlined, railOutlined.height * 9 / 10), 0) << "up to the near edge";
}

TEST_F(WindowTest, AnOutlineMarksOnlyWhatIsSeenOfItsItem) {
    RenderFrame frame = BoxFrame();
    frame.items[0].model = glm::translate(glm::mat4(1.0f), {0, 0, 3});
    // A grey wall nearer the camera covering the box's right half and well beyond.
    DrawItem wall;
    wall.model = glm::scale(glm::translate(glm::mat4(1.0f), {1.0f, 0, 2}), {2.0f, 3.0f, 0.1f});
    wall.material.color = {0.4f, 0.4f, 0.4f, 1.0f};
    frame.items.push_back(wall);
    const Image plain = Draw(frame);
    const int y = plain.height / 2;
    int wallEdge = plain.width / 2;  // the wall's left edge along the middle row
    while (wallEdge > 0 && Brightness(Pixel(plain, wallEdge - 1, y)) < 0.6f &&
           Pixel(plain, wallEdge - 1, y).b < 0.15f)
        --wallEdge;
    frame.effects.outlines.push_back({0, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f});
    const Image outlined = Draw(frame);
    // Behind the wall nothing of the box is marked: no glow where it hides, no ring where its
    // hidden edge is.
    for (int x = wallEdge + 8; x < plain.width * 3 / 4; x += 4)
        EXPECT_NEAR(Pixel(outlined, x, y).g, Pixel(plain, x, y).g, 0.02f) << "x " << x;
    // The seen half still glows.
    const int seen = plain.width / 2 - plain.width / 12;
    EXPECT_GT(Pixel(outlined, seen, y).g, Pixel(plain, seen, y).g + 0.1f);
}

TEST_F(WindowTest, AMaskCutsAHoleInTheVeilDrawnOutsideIt) {
    RenderFrame frame;
    frame.camera.viewport = window_->drawableSize();
    frame.clearColor = {1, 1, 1};
    OverlayItem hole;  // a circle that only raises the stencil
    hole.shape = OverlayShape::Circle;
    hole.position = {100, 60};
    hole.size = {120, 120};
    hole.stencilOp = StencilOp::Increment;
    hole.colorWrite = false;
    OverlayItem veil;  // black everywhere the stencil is not 1
    veil.size = glm::vec2(window_->drawableSize());
    veil.color = {0, 0, 0, 1};
    veil.stencilComp = StencilCompare::NotEqual;
    veil.stencilRef = 1;
    OverlayItem inside = veil;  // red only inside the hole, a little square of it
    inside.position = {150, 110};
    inside.size = {20, 20};
    inside.color = {1, 0, 0, 1};
    inside.stencilComp = StencilCompare::Equal;
    OverlayItem restore = hole;  // the hole taken back: later items are unmasked again
    restore.stencilComp = StencilCompare::Equal;
    restore.stencilRef = 1;
    restore.stencilOp = StencilOp::Decrement;
    OverlayItem after;
    after.position = {100, 60};
    after.size = {10, 10};
    after.color = {0, 0, 1, 1};
    frame.overlay = {hole, veil, inside, restore, after};
    const Image image = Draw(frame);

    EXPECT_GT(Pixel(image, 135, 160).g, 0.9f);            // in the hole: the white behind
    EXPECT_LT(Brightness(Pixel(image, 10, 10)), 0.05f);   // the veil elsewhere
    EXPECT_LT(Brightness(Pixel(image, 112, 72)), 0.05f);  // the hole is round
    EXPECT_GT(Pixel(image, 160, 120).r, 0.9f);
    EXPECT_LT(Pixel(image, 160, 120).g, 0.1f);
    EXPECT_GT(Pixel(image, 105, 65).b, 0.9f);  // drawn over the veil after the hole is gone
}

TEST_F(WindowTest, ScrollingTheTextureOffsetMovesThePattern) {
    RenderFrame frame = BoxFrame();
    DrawItem& belt = frame.items[0];
    belt.mesh = MeshKind::Quad;
    belt.model = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 2}), glm::vec3(3.0f));
    belt.material.unlit = true;
    belt.material.color = {1, 1, 1, 1};
    belt.material.pattern = SurfacePattern::Stripes;
    const glm::vec3 before = Centre(Draw(frame));
    belt.material.textureOffset = {0.125f, 0.0f};  // half a stripe period
    const glm::vec3 after = Centre(Draw(frame));
    EXPECT_GT(std::abs(Brightness(before) - Brightness(after)), 0.8f);
}

TEST_F(WindowTest, OverlayShapesFillsIconsAndTextLandWhereAsked) {
    RenderFrame frame;
    frame.camera.viewport = window_->drawableSize();
    frame.clearColor = {0, 0, 0};
    OverlayItem bar;
    bar.position = {10, 10};
    bar.size = {100, 20};
    bar.color = {1, 0, 0, 1};
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    OverlayItem dial;
    dial.position = {150, 10};
    dial.size = {60, 60};
    dial.color = {0, 1, 0, 1};
    dial.shape = OverlayShape::Circle;
    dial.fill = FillMethod::Radial;
    dial.fillAmount = 0.5f;  // the right half, clockwise from the top
    OverlayItem icon;
    icon.kind = OverlayKind::Icon;
    icon.icon = "square";
    icon.position = {230, 10};
    icon.size = {64, 64};
    icon.color = {0, 0, 1, 1};
    OverlayItem text;
    text.kind = OverlayKind::Text;
    text.text = "Người chơi — Игрок";
    text.position = {10, 120};
    text.size = {300, 40};
    text.fontSize = 24;
    frame.overlay = {bar, dial, icon, text};
    const Image image = Draw(frame);

    EXPECT_GT(Pixel(image, 30, 20).r, 0.9f);   // filled half of the bar
    EXPECT_LT(Pixel(image, 90, 20).r, 0.1f);   // empty half
    EXPECT_GT(Pixel(image, 195, 40).g, 0.9f);  // right half of the dial
    EXPECT_LT(Pixel(image, 165, 40).g, 0.1f);
    EXPECT_LT(Pixel(image, 152, 12).g, 0.1f);  // outside the circle, inside its square
    EXPECT_GT(Pixel(image, 262, 42).b, 0.9f);
    int ink = 0;
    for (int y = 120; y < 160; ++y) {
        for (int x = 10; x < 310; ++x) ink += Pixel(image, x, y).r > 0.5f;
    }
    EXPECT_GT(ink, 300);
}

// A game controller found while the game runs plays at once, its buttons as keys; unplugging
// it is reported. Alt+Enter and F11 ask for full screen and reach the game as no key.
TEST_F(WindowTest, ControllersHotPlugAndTheFullScreenKeysAreTheWindows) {
    // Other tests' windows on the same display may hold the focus, and SDL drops controller
    // events of a program without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    auto has = [](const WindowEvents& e, InputEventType type, int scancode = -1) {
        return std::any_of(e.input.begin(), e.input.end(), [&](const InputEvent& in) {
            return in.type == type && (scancode < 0 || in.scancode == scancode);
        });
    };
    // SDL delivers device events a little later on a loaded machine: poll until what the check
    // waits for has come, for at most two seconds.
    auto pollUntil = [](auto&& done) {
        WindowEvents all;
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 2000; SDL_Delay(2)) {
            WindowEvents e = window_->PollEvents();
            all.toggleFullscreen |= e.toggleFullscreen;
            all.input.insert(all.input.end(), e.input.begin(), e.input.end());
            if (done(all)) break;
        }
        return all;
    };
    pollUntil([](const WindowEvents&) { return true; });
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    WindowEvents plugged =
        pollUntil([&](const WindowEvents& e) { return has(e, InputEventType::GamepadAdded); });
    EXPECT_TRUE(has(plugged, InputEventType::GamepadAdded));
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    WindowEvents pressed = pollUntil([&](const WindowEvents& e) {
        return has(e, InputEventType::KeyDown, Scancode::PadA) &&
               has(e, InputEventType::GamepadAxis);
    });
    EXPECT_TRUE(has(pressed, InputEventType::KeyDown, Scancode::PadA));
    EXPECT_TRUE(has(pressed, InputEventType::GamepadAxis));
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    EXPECT_TRUE(has(
        pollUntil([&](const WindowEvents& e) { return has(e, InputEventType::GamepadRemoved); }),
        InputEventType::GamepadRemoved));

    for (const auto& [code, mod] :
         {std::pair{SDL_SCANCODE_RETURN, KMOD_LALT}, std::pair{SDL_SCANCODE_F11, KMOD_NONE}}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = code;
        key.key.keysym.mod = static_cast<Uint16>(mod);
        SDL_PushEvent(&key);
        const WindowEvents e = pollUntil([](const WindowEvents& e) { return e.toggleFullscreen; });
        EXPECT_TRUE(e.toggleFullscreen) << code;
        EXPECT_FALSE(has(e, InputEventType::KeyDown)) << code;
    }
    SDL_Event plainEnter{};
    plainEnter.type = SDL_KEYDOWN;
    plainEnter.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&plainEnter);
    const WindowEvents e = pollUntil(
        [&](const WindowEvents& e) { return has(e, InputEventType::KeyDown, Scancode::Return); });
    EXPECT_FALSE(e.toggleFullscreen);
    EXPECT_TRUE(has(e, InputEventType::KeyDown, Scancode::Return));
}

// Not a check: draws a small room with every feature and saves it for a person to look at.
TEST_F(WindowTest, DemoRoomScreenshot) {
    RenderFrame frame;
    frame.camera.viewport = window_->drawableSize();
    frame.camera.position = {0, 1.6f, -4};
    frame.camera.rotation = glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0));
    frame.ambient = glm::vec3(0.08f);
    frame.mainLight.intensity = 0.5f;
    frame.fog = {true, {0.02f, 0.02f, 0.03f}, 6.0f, 25.0f};
    auto add = [&](MeshKind kind, glm::vec3 at, glm::vec3 scale, glm::vec4 color,
                   SurfacePattern pattern = SurfacePattern::None) {
        DrawItem item;
        item.mesh = kind;
        item.model = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
        item.material.color = color;
        item.material.pattern = pattern;
        item.material.patternColor = {0.1f, 0.1f, 0.1f, 1.0f};
        frame.items.push_back(item);
    };
    add(MeshKind::Plane, {0, 0, 2}, {1, 1, 1}, {0.5f, 0.5f, 0.55f, 1}, SurfacePattern::Grid);
    add(MeshKind::Box, {0, 2, 7}, {10, 4, 0.2f}, {0.6f, 0.55f, 0.5f, 1});
    add(MeshKind::Box, {-4, 2, 2}, {0.2f, 4, 10}, {0.5f, 0.55f, 0.6f, 1});
    add(MeshKind::Box, {-1.5f, 0.5f, 2}, {1, 1, 1}, {0.9f, 0.5f, 0.2f, 1});
    add(MeshKind::Sphere, {0, 0.5f, 3}, {1, 1, 1}, {0.2f, 0.6f, 0.9f, 1});
    add(MeshKind::Cylinder, {1.5f, 0.5f, 2}, {0.6f, 0.5f, 0.6f}, {0.3f, 0.8f, 0.3f, 1});
    add(MeshKind::Capsule, {2.8f, 1.0f, 3}, {0.6f, 0.5f, 0.6f}, {0.8f, 0.8f, 0.2f, 1});
    add(MeshKind::Box, {0, 0.05f, 5}, {4, 0.1f, 1}, {0.3f, 0.3f, 0.3f, 1}, SurfacePattern::Stripes);
    frame.items.back().material.patternColor = {0.9f, 0.8f, 0.1f, 1};
    DrawItem sign;
    sign.mesh = MeshKind::Text;
    sign.model = glm::translate(glm::mat4(1.0f), {0, 3, 6.85f});
    sign.text.text = "EXIT — LỐI RA";
    sign.text.characterSize = 0.5f;
    sign.material.color = {1, 0.2f, 0.1f, 1};
    sign.material.unlit = true;
    frame.items.push_back(sign);
    frame.effects.outlines.push_back({4, {1.0f, 0.85f, 0.3f, 1.0f}, 0.5f});
    LightData lamp;
    lamp.position = {1.5f, 2.5f, 2};
    lamp.color = {1.0f, 0.8f, 0.5f};
    lamp.range = 6;
    lamp.intensity = 1.5f;
    frame.lights.push_back(lamp);
    OverlayItem panel;
    panel.position = {8, 8};
    panel.size = {120, 28};
    panel.shape = OverlayShape::Rounded;
    panel.cornerRadius = 8;
    panel.color = {0, 0, 0, 0.6f};
    OverlayItem label;
    label.kind = OverlayKind::Text;
    label.text = "Pin 1/2";
    label.position = {8, 8};
    label.size = {120, 28};
    label.fontSize = 18;
    label.align = TextAlign::Center;
    label.anchor = TextAnchorY::Middle;
    OverlayItem hand;
    hand.kind = OverlayKind::Icon;
    hand.icon = "hand";
    hand.position = {static_cast<float>(frame.camera.viewport.x) - 72,
                     static_cast<float>(frame.camera.viewport.y) - 72};
    hand.size = {56, 56};
    frame.overlay = {panel, label, hand};
    window_->Render(frame);
    const std::string path =
        (std::filesystem::temp_directory_path() / "lk_window_demo.png").string();
    EXPECT_TRUE(window_->Screenshot(path));
    window_->Swap();
}

}  // namespace
}  // namespace lk
