// The game in a desktop window: SDL2 events in, the world stepped in real time, frames drawn.
#include <chrono>
#include <iostream>
#include <thread>

#include "app/App.h"
#include "app/FrameStats.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/io/PlayerSettings.h"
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
    const PlayerSettings& settings = PlayerSettings::Current();
    desc.mode = ModeOf(options.windowMode.empty() ? settings.windowMode : options.windowMode);
    desc.vsync = settings.vsync;
    desc.width = options.windowWidth;
    desc.height = options.windowHeight;
    std::unique_ptr<Window> window = Window::Create(desc);
    if (!window) return 1;
    Screen::SetSize(window->drawableSize().x, window->drawableSize().y);
    // A desktop player starts with keyboard and mouse; a touch brings the touch controls back.
    Input::SetMode(InputMode::KeyboardMouse);

    AudioMixer::Main().SetBackend(AudioDevice::Open());  // silent when no device opens
    struct SilenceAtExit {
        ~SilenceAtExit() { AudioMixer::Main().SetBackend(nullptr); }
    } silenceAtExit;

    Browser::UseSystemBrowser(true);  // a store page opens in the desktop's browser

    World world;
    AddRunSystems(world);
    const PlayerSettingsApplied applied(world);
    // The settings panel changes the window at once.
    const int windowListener = PlayerSettings::OnChange([&window](const PlayerSettings& s) {
        window->SetMode(ModeOf(s.windowMode));
        window->SetVsync(s.vsync);
    });
    struct RemoveListener {
        int id;
        ~RemoveListener() { PlayerSettings::RemoveListener(id); }
    } removeListener{windowListener};
    world.GetSystem<RenderSystem>()->SetFrameSink(
        [&window](const RenderFrame& frame) { window->Render(frame); });
    if (!LoadStartScene(world, options)) return 1;

    bool mouseCaptured = false;
    WindowMode mode = desc.mode;
    // A screenshot run steps at the headless rate and never pauses, so that the picture depends
    // neither on the machine's speed nor on where the desktop's focus goes.
    const bool screenshot = !options.screenshot.empty();
    FrameStats stats(world);
    struct ReportAtExit {
        const FrameStats& stats;
        bool wanted;
        ~ReportAtExit() {
            if (wanted) stats.Report(std::cerr);
        }
    } reportAtExit{stats, options.stats};
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int stepped = 0; options.frames < 0 || stepped < options.frames;) {
        WindowEvents events = window->PollEvents();
        if (events.quit || Application::quitRequested()) break;
        if (events.resized) Screen::SetSize(events.size.x, events.size.y);
        if (events.toggleFullscreen) {  // Alt+Enter or F11
            mode = mode == WindowMode::Windowed ? WindowMode::Borderless : WindowMode::Windowed;
            window->SetMode(mode);
        }
        if (events.focusLost && !screenshot) {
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
        const float dt = screenshot ? options.dt : std::chrono::duration<float>(now - last).count();
        last = now;
        stats.BeginFrame();
        world.Step(dt);
        ++stepped;
        if (screenshot && stepped == options.frames) {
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
