#pragma once
// A 1280 × 720 window without vsync for the drawn benchmarks, with the screen size set to its
// drawable size; null, with the benchmark marked skipped, where there is no display or no GL 3.3.
#include <benchmark/benchmark.h>
#include <stdlib.h>  // getenv, setenv

#include <memory>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"

inline std::unique_ptr<lk::Window> OpenBenchWindow(benchmark::State& state) {
    if (!getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return nullptr;
    }
    lk::WindowDesc desc;
    desc.width = 1280;
    desc.height = 720;
    desc.vsync = false;
    desc.resizable = false;
    std::unique_ptr<lk::Window> window = lk::Window::Create(desc);
    if (!window) {
        state.SkipWithError("no OpenGL 3.3 window");
        return nullptr;
    }
    lk::Screen::SetSize(window->drawableSize().x, window->drawableSize().y);
    return window;
}

// The main of a benchmark that draws: Mesa's software renderer, so figures compare like with like.
#define LK_DRAWN_BENCHMARK_MAIN()                                  \
    int main(int argc, char** argv) {                              \
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);                   \
        lk::Log::SetThreshold(lk::LogLevel::Warning);              \
        benchmark::Initialize(&argc, argv);                        \
        benchmark::RunSpecifiedBenchmarks();                       \
        benchmark::Shutdown();                                     \
        return 0;                                                  \
    }
