/*
 * Opens an SDL window with an OpenGL context, turns SDL's event queue into the app's own
 * WindowEvents, and passes frames on to the renderer. Create builds everything in order and hands
 * out a Window only when the context and the renderer both exist, so the other methods use them
 * without checking. A frame goes through PollEvents, Render and then Swap, with a read-back of the
 * pixels between the last two. The size in drawable pixels is asked of SDL afresh on each use,
 * which keeps the renderer, the read-back and the mouse positions on one scale.
 */
#include "platform/window/Window.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/window/GLRenderer.h"

namespace lk {

// Holds the SDL handles and remembers which subsystems were started, so that Create can give up at
// any step and the destructor undoes just what had been done.
struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool controllersStarted = false;
    std::vector<SDL_GameController*> controllers;  // every one plugged in; any of them plays

    // The order matters: controllers close before their subsystem stops, the context goes before
    // its window, and video stops last because both depend on it.
    ~Sdl() {
        for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
        if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

namespace {

// Serves both the creation flags and SDL_SetWindowFullscreen, where 0 means a plain window.
// FULLSCREEN_DESKTOP covers the screen at the desktop's own resolution, while FULLSCREEN may
// switch the display's video mode.
uint32_t ModeFlags(WindowMode mode) {
    switch (mode) {
        case WindowMode::Windowed:
            return 0;
        case WindowMode::Borderless:
            return SDL_WINDOW_FULLSCREEN_DESKTOP;
        case WindowMode::Fullscreen:
            return SDL_WINDOW_FULLSCREEN;
    }
    return 0;
}

MouseButton ToMouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        default:
            return MouseButton::Left;
    }
}

// The desktop's full-screen switch: F11, or Enter with Alt held.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    // Scancodes name the key's physical place, so the keyboard layout does not matter. KMOD_ALT
    // covers both the left and the right Alt.
    const SDL_Scancode code = key.keysym.scancode;
    return code == SDL_SCANCODE_F11 ||
           ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
            (key.keysym.mod & KMOD_ALT) != 0);
}

// A window asked larger than the screen would open partly off it: it shrinks to the usable
// area of the first display (without the desktop's panels), keeping its shape.
glm::ivec2 FitToDisplay(glm::ivec2 wanted) {
    // When the display cannot be asked or reports an empty area, the wanted size is used
    // unchanged.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return wanted;
    // The smaller ratio wins, so both sides fit, and the 1 keeps a small window from being
    // enlarged. For 2560x1440 on a usable 1280x1000 the ratios are 0.5 and about 0.69; 0.5 is
    // taken and the window opens at 1280x720.
    const float scale = std::min(
        {1.f, static_cast<float>(usable.w) / wanted.x, static_cast<float>(usable.h) / wanted.y});
    if (scale >= 1.f) return wanted;
    // The cast rounds down, so the result stays inside the area; a very thin shape could reach 0
    // that way, hence the floor of 1.
    const glm::ivec2 fitted(std::max(1, static_cast<int>(wanted.x * scale)),
                            std::max(1, static_cast<int>(wanted.y * scale)));
    Log::Info("Window: " + std::to_string(wanted.x) + "x" + std::to_string(wanted.y) +
              " does not fit the screen; opening at " + std::to_string(fitted.x) + "x" +
              std::to_string(fitted.y));
    return fitted;
}

}  // namespace

// The Window owns its Sdl before the first SDL call, so every early return below destroys `self`
// and releases what was acquired up to there.
std::unique_ptr<Window> Window::Create(const WindowDesc& desc) {
    std::unique_ptr<Window> self(new Window());
    self->sdl_ = std::make_unique<Sdl>();
    Sdl& sdl = *self->sdl_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL video failed: ") + SDL_GetError());
        return nullptr;
    }
    sdl.videoStarted = true;
    // Controllers are opened as SDL reports them (those present at start come as "added" too).
    sdl.controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Missing controller support is not fatal: the window opens all the same, and keyboard, mouse
    // and touch still work.
    if (!sdl.controllersStarted)
        Log::Warning(std::string("Window: no game controllers: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // ALLOW_HIGHDPI lets the drawable have more pixels than the window has units, which is why
    // PollEvents scales mouse positions.
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | ModeFlags(desc.mode);
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    const glm::ivec2 size = FitToDisplay({desc.width, desc.height});
    sdl.window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!sdl.window) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    // Creating the context also makes it current on this thread. SetVsync, glGetString and
    // GLRenderer::Create below all need that.
    sdl.context = SDL_GL_CreateContext(sdl.window);
    if (!sdl.context) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    self->SetVsync(desc.vsync);
    Log::Info(std::string("Window: OpenGL ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The renderer has already logged its reason when it returns null, so nothing is added here.
    self->renderer_ = GLRenderer::Create();
    if (!self->renderer_) return nullptr;
    return self;
}

// The context check covers a Window that Create abandoned halfway. The SDL handles go after this
// body, when sdl_ is destroyed as a member.
Window::~Window() {
    // The renderer's GL objects go before the context they live in.
    if (sdl_ && sdl_->context) SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    renderer_.reset();
}

// Empties SDL's queue. In the switch, `continue` drops an event or leaves it as a flag in `out`,
// while `break` leads to the push_back at the end and so passes it on as input.
WindowEvents Window::PollEvents() {
    WindowEvents out;
    // Mouse positions come in window units; on a high-density screen the picture (the HUD, the
    // Screen size) has more pixels than that, so they are scaled to drawable pixels.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(sdl_->window, &windowW, &windowH);
    const glm::ivec2 drawable = drawableSize();
    // With a window 1280 units wide and a drawable of 2560 pixels the factor is 2, so a click at x
    // = 100 is reported at 200. The max avoids a division by zero.
    const glm::vec2 toPixels(static_cast<float>(drawable.x) / std::max(windowW, 1),
                             static_cast<float>(drawable.y) / std::max(windowH, 1));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent in;
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                continue;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED comes for resizes by the user and by the program alike. Its own
                // data is in window units, so the drawable size is asked instead; after several in
                // one poll the last size stands.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.resized = true;
                    out.size = drawableSize();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.focusLost = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.focusGained = true;
                }
                continue;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (IsFullscreenKey(e.key)) {
                    // Holding the key must not flip the mode again and again, so repeats do not
                    // count. The |= keeps the flag when the key's release follows in the same
                    // poll.
                    out.toggleFullscreen |= e.type == SDL_KEYDOWN && e.key.repeat == 0;
                    continue;
                }
                in.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
                in.scancode = static_cast<int>(e.key.keysym.scancode);
                in.repeat = e.key.repeat != 0;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // fingers arrive on their own
                in.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown
                                                        : InputEventType::MouseButtonUp;
                in.button = ToMouseButton(e.button.button);
                in.position = glm::vec2(e.button.x, e.button.y) * toPixels;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                in.type = InputEventType::MouseMotion;
                in.position = glm::vec2(e.motion.x, e.motion.y) * toPixels;
                in.delta = glm::vec2(e.motion.xrel, e.motion.yrel) * toPixels;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device `which` is a device index, the form SDL_GameControllerOpen
                // takes. A controller that fails to open produces no event.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    sdl_->controllers.push_back(c);
                    Log::Info(std::string("Window: game controller ") +
                              (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") +
                              " plugged in");
                    in.type = InputEventType::GamepadAdded;
                    break;
                }
                continue;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto& list = sdl_->controllers;
                // For a removed device `which` is an instance id, not an index, so the open
                // controllers are searched for the one carrying it.
                const auto gone =
                    std::find_if(list.begin(), list.end(), [&](SDL_GameController* c) {
                        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) ==
                               e.cdevice.which;
                    });
                // A controller that was never opened was not reported as added, so its removal is
                // not reported either.
                if (gone == list.end()) continue;
                SDL_GameControllerClose(*gone);
                list.erase(gone);
                in.type = InputEventType::GamepadRemoved;
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Pad buttons travel as keys: SDL's button number is added to PadA, so button 1
                // becomes PadA + 1. The Pad scancodes must therefore keep SDL's button order, and
                // numbers past PadLast are dropped.
                if (e.cbutton.button >= Scancode::PadLast - Scancode::PadA + 1) continue;
                in.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::KeyDown
                                                             : InputEventType::KeyUp;
                in.scancode = Scancode::PadA + e.cbutton.button;
                break;
            case SDL_CONTROLLERAXISMOTION:
                // The cast below relies on GamepadAxis listing the axes in SDL's order; an axis
                // beyond Count is ignored.
                if (e.caxis.axis >= static_cast<int>(GamepadAxis::Count)) continue;
                in.type = InputEventType::GamepadAxis;
                in.axis = static_cast<GamepadAxis>(e.caxis.axis);
                // SDL's range is -32768 to 32767, so the lowest value would come out slightly
                // below -1 and is clamped.
                in.value = std::max(-1.0f, e.caxis.value / 32767.0f);
                break;
            case SDL_MOUSEWHEEL:
                in.type = InputEventType::MouseWheel;
                // Wheel steps rather than pixels, so toPixels does not apply; the precise values
                // keep the fractions of smooth scrolling.
                in.delta = {e.wheel.preciseX, e.wheel.preciseY};
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                in.type = e.type == SDL_FINGERDOWN     ? InputEventType::FingerDown
                          : e.type == SDL_FINGERMOTION ? InputEventType::FingerMotion
                                                       : InputEventType::FingerUp;
                in.fingerId = static_cast<int64_t>(e.tfinger.fingerId);
                // SDL gives finger positions as fractions of the window, 0 to 1, so they are left
                // unscaled, unlike the mouse's.
                in.touch = {e.tfinger.x, e.tfinger.y};
                in.touchDelta = {e.tfinger.dx, e.tfinger.dy};
                break;
            default:
                continue;
        }
        out.input.push_back(in);
    }
    return out;
}

void Window::Render(const RenderFrame& frame) {
    renderer_->Render(frame, drawableSize());
}

// The back buffer's content is undefined after a swap, so ReadPixels and Screenshot belong between
// Render and this call.
void Window::Swap() {
    SDL_GL_SwapWindow(sdl_->window);
}

Image Window::ReadPixels() const {
    return renderer_->ReadBackBuffer(drawableSize());
}

bool Window::Screenshot(const std::string& path) const {
    return WritePng(path, ReadPixels());
}

// Works on the current context, so Create calls it only once there is one. Adaptive sync (-1)
// swaps a late frame at once instead of waiting for the next refresh; where the driver refuses it,
// plain sync is tried, and if that fails too swapInterval_ stays 0.
void Window::SetVsync(bool vsync) {
    swapInterval_ = 0;
    if (vsync) {
        if (SDL_GL_SetSwapInterval(-1) == 0) {
            swapInterval_ = -1;
        } else if (SDL_GL_SetSwapInterval(1) == 0) {
            swapInterval_ = 1;
        }
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

// A failure is only logged and the window goes on as it is. A change of size comes back through
// PollEvents as `resized`.
void Window::SetMode(WindowMode mode) {
    if (SDL_SetWindowFullscreen(sdl_->window, ModeFlags(mode)) != 0) {
        Log::Warning(std::string("Window: cannot change the window mode: ") + SDL_GetError());
    }
}

void Window::SetRelativeMouseMode(bool captured) {
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    return {w, h};
}

}  // namespace lk
