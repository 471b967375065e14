/*
 * Collects the cost of each frame between BeginFrame and EndFrame, which must be called in pairs,
 * and boils the list down to one line in Report. A scene load raises a shared flag; the next
 * EndFrame files that frame's cost under the loads too and lowers the flag.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "platform/io/SceneManager.h"
#include "platform/scene/World.h"

namespace lk::app {

namespace {
// The value at a share (0.5 the median) of sorted costs; 0 for none.
float At(const std::vector<float>& sorted, double share) {
    if (sorted.empty()) return 0.0f;
    // Of 200 costs, share 0.99 gives index 198. Share 1.0 gives 200, one past the end, which the
    // min brings back to the last.
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))];
}
}  // namespace

FrameStats::FrameStats(World& world) {
    // The listener holds its own copy of the shared pointer, not this.
    world.scenes().OnSceneLoaded([loaded = sceneLoaded_](int) { *loaded = true; });
}

void FrameStats::BeginFrame() {
    frameStart_ = Clock::now();
    // costs_ stays empty until the first EndFrame, so only the first frame sets the start.
    if (costs_.empty()) started_ = frameStart_;
}

void FrameStats::EndFrame(double gameSeconds) {
    lastEnd_ = Clock::now();
    const std::chrono::duration<double> cost = lastEnd_ - frameStart_;
    costs_.push_back(static_cast<float>(cost.count() * 1000.0));
    if (*sceneLoaded_) loadCosts_.push_back(costs_.back());
    *sceneLoaded_ = false;
    gameSeconds_ += gameSeconds;
}

void FrameStats::Report(std::ostream& out) const {
    std::vector<float> sorted = costs_;
    std::sort(sorted.begin(), sorted.end());
    std::vector<float> loads = loadCosts_;
    std::sort(loads.begin(), loads.end());
    // Time between frames counts here, though not in the costs. With no frames both times are
    // equal, and the speed is 0.
    const double wall = std::chrono::duration<double>(lastEnd_ - started_).count();
    const double speed = wall > 0 ? gameSeconds_ / wall : 0.0;
    char line[320];
    std::snprintf(line, sizeof line,
                  "stats: %zu frames, %.2f game s in %.2f wall s (%.1f game s per wall s), "
                  "frame median %.3f ms, p99 %.3f ms, max %.3f ms, %zu scene loads (median "
                  "%.3f ms, max %.3f ms), peak memory %.1f MB\n",
                  sorted.size(), gameSeconds_, wall, speed, At(sorted, 0.5), At(sorted, 0.99),
                  At(sorted, 1.0), loads.size(), At(loads, 0.5), At(loads, 1.0),
                  PeakMemoryMegabytes());
    out << line;
}

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace lk::app
