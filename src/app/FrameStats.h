#pragma once
// The frame-time report of --stats: each frame's cost in wall time and the game time it
// advanced, summed up at exit as frames, game seconds per wall second, the median, 99th
// percentile and longest frame, the frames that loaded a scene (their count, median and
// longest: a reload's cost), and the process's peak memory.
#include <chrono>
#include <memory>
#include <ostream>
#include <vector>

namespace lk {
class World;
}

namespace lk::app {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // Watches the world's scene loads, so a frame that activated a scene is counted as a load.
    explicit FrameStats(World& world);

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
    std::vector<float> costs_;      // milliseconds a frame
    std::vector<float> loadCosts_;  // milliseconds of each frame that activated a scene
    // Set by the scene manager's listener, which may outlive this report.
    std::shared_ptr<bool> sceneLoaded_ = std::make_shared<bool>(false);
    double gameSeconds_ = 0;
};

// Peak resident memory of this process so far, in megabytes.
double PeakMemoryMegabytes();

}  // namespace lk::app
