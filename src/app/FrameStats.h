#pragma once
// The frame-time report of --stats: each frame's cost in wall time and the game time it
// advanced, summed up at exit as frames, game seconds per wall second, the median, 99th
// percentile and longest frame, and the process's peak memory.
#include <chrono>
#include <ostream>
#include <vector>

namespace lk::app {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // Brackets one frame's work; `gameSeconds` is the time it stepped the world by.
    void BeginFrame();
    void EndFrame(double gameSeconds);

    size_t frames() const { return costs_.size(); }
    // Writes the report, one "stats:" line.
    void Report(std::ostream& out) const;

private:
    Clock::time_point started_;  // the first frame's start
    Clock::time_point frameStart_;
    Clock::time_point lastEnd_;
    std::vector<float> costs_;  // milliseconds a frame
    double gameSeconds_ = 0;
};

// Peak resident memory of this process so far, in megabytes.
double PeakMemoryMegabytes();

}  // namespace lk::app
