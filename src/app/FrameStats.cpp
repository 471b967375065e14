#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace lk::app {

void FrameStats::BeginFrame() {
    frameStart_ = Clock::now();
    if (costs_.empty()) started_ = frameStart_;
}

void FrameStats::EndFrame(double gameSeconds) {
    lastEnd_ = Clock::now();
    const std::chrono::duration<double> cost = lastEnd_ - frameStart_;
    costs_.push_back(static_cast<float>(cost.count() * 1000.0));
    gameSeconds_ += gameSeconds;
}

void FrameStats::Report(std::ostream& out) const {
    std::vector<float> sorted = costs_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&sorted](double share) {
        if (sorted.empty()) return 0.0f;
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))];
    };
    const double wall = std::chrono::duration<double>(lastEnd_ - started_).count();
    const double speed = wall > 0 ? gameSeconds_ / wall : 0.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: %zu frames, %.2f game s in %.2f wall s (%.1f game s per wall s), "
                  "frame median %.3f ms, p99 %.3f ms, max %.3f ms, peak memory %.1f MB\n",
                  sorted.size(), gameSeconds_, wall, speed, at(0.5), at(0.99),
                  sorted.empty() ? 0.0f : sorted.back(), PeakMemoryMegabytes());
    out << line;
}

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace lk::app
