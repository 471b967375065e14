// The game in a desktop window: SDL2 events in, the world stepped in real time, frames drawn.
#include <chrono>
#include <iostream>
#include <thread>

#include "app/App.h"
#include "app/FrameStats.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/io/PrefStore.h"
#include "platform/io/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/services/Browser.h"

#ifdef LK_HAS_WINDOW
#include "platform/audio/AudioMixer.h"
#include "platform/window/AudioDevice.h"
#include "platform/window/Window.h"
#endif

namespace lk::app {

#ifdef LK_HAS_WINDOW

namespace {
WindowMode ModeOf(const std::string& name) {
    if (name == "fullscreen") return WindowMode::Fullscreen;
    if (name == "borderless") return WindowMode::Borderless;
    return WindowMode::Windowed;
}
}  // namespace

int RunWindow(const Options& options) {
    WindowDesc desc;
    desc.mode = ModeOf(options.windowMode);
    desc.width = options.windowWidth;
    desc.height = options.windowHeight;
    std::unique_ptr<Window> window = Window::Create(desc);
    if (!window) return 1;
    Screen::SetSize(window->drawableSize().x, window->drawableSize().y);

    AudioMixer::Main().SetBackend(AudioDevice::Open());  // silent when no device opens
    struct SilenceAtExit {
        ~SilenceAtExit() { AudioMixer::Main().SetBackend(nullptr); }
    } silenceAtExit;

    Browser::UseSystemBrowser(true);  // a store page opens in the desktop's browser

    World world;
    AddEngineSystems(world);
    world.GetSystem<RenderSystem>()->SetFrameSink(
        [&window](const RenderFrame& frame) { window->Render(frame); });
    if (!LoadStartScene(world, options)) return 1;

    bool mouseCaptured = false;
    FrameStats stats;
    struct ReportAtExit {
        const FrameStats& stats;
        bool wanted;
        ~ReportAtExit() {
            if (wanted) stats.Report(std::cerr);
        }
    } reportAtExit{stats, options.stats};
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        WindowEvents events = window->PollEvents();
        if (events.quit || Application::quitRequested()) break;
        if (events.resized) Screen::SetSize(events.size.x, events.size.y);
        if (events.focusLost) {
            world.SetApplicationPaused(true);
            Prefs::Save();  // the store is written whenever the app goes to the background
        }
        if (events.focusGained) world.SetApplicationPaused(false);
        FeedInput(events.input);
        if (Input::mouseCaptured() != mouseCaptured) {  // Tab captures the mouse for looking
            mouseCaptured = Input::mouseCaptured();
            window->SetRelativeMouseMode(mouseCaptured);
        }

        const auto now = Clock::now();
        if (world.applicationPaused()) {  // in the background the game stands still
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            continue;
        }
        // Screenshots step at the headless rate so that the picture does not depend on speed.
        const float dt = options.screenshot.empty()
                             ? std::chrono::duration<float>(now - last).count()
                             : options.dt;
        last = now;
        stats.BeginFrame();
        world.Step(dt);
        const bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
        if (lastFrame && !options.screenshot.empty()) {
            if (!window->Screenshot(options.screenshot)) return 1;
            std::cout << "wrote " << options.screenshot << "\n";
        }
        window->Swap();
        stats.EndFrame(world.time().delta);
    }
    return 0;
}

#else

int RunWindow(const Options&) {
    std::cerr << "lampkeeper: this build has no window; run with --headless\n";
    return 2;
}

#endif

}  // namespace lk::app
