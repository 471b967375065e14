#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, its events, and the
// renderer that draws a RenderFrame into it. Only the window build links this; everything the
// app hands it (RenderFrame, InputEvent, Image) is plain data from platform/render and
// platform/input.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvents.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

namespace lk {

enum class WindowMode { Windowed, Borderless, Fullscreen };

struct WindowDesc {
    std::string title = "Lampkeeper";
    int width = 1280;  // window size in screen units (Windowed)
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    bool vsync = true;  // tries adaptive sync first, then plain sync
    bool resizable = true;
};

// What happened since the last poll. Focus may be both lost and gained within one poll.
struct WindowEvents {
    bool quit = false;
    bool resized = false;
    glm::ivec2 size{0};  // drawable pixels after the resize
    bool focusLost = false;
    bool focusGained = false;
    bool toggleFullscreen = false;  // Alt+Enter or F11 went down (the keys are not passed on)
    std::vector<InputEvent> input;  // in the order they happened
};

class GLRenderer;

class Window {
public:
    // Null (and a logged error) when no window or no OpenGL 3.3 core context can be had.
    static std::unique_ptr<Window> Create(const WindowDesc& desc);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowEvents PollEvents();

    // Draws the frame into the back buffer; the overlay and the viewport use drawableSize().
    void Render(const RenderFrame& frame);
    void Swap();
    // The back buffer as last rendered (call before Swap), rows top to bottom.
    Image ReadPixels() const;
    bool Screenshot(const std::string& path) const;

    void SetMode(WindowMode mode);
    void SetVsync(bool vsync);  // adaptive sync first, then plain sync
    // Captured mouse: the cursor hides and motion events report deltas only.
    void SetRelativeMouseMode(bool captured);

    glm::ivec2 drawableSize() const;
    // 0 none, 1 on, -1 adaptive: the swap interval that the driver accepted.
    int swapInterval() const { return swapInterval_; }

private:
    Window() = default;

    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<GLRenderer> renderer_;
    int swapInterval_ = 0;
};

}  // namespace lk
