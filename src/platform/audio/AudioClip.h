#pragma once
// A sound held in memory: mono float samples at one sample rate. Clips are immutable once
// made and shared by pointer, so a source on the game thread and the audio device's thread can
// hold the same clip safely.
//
// A clip may be deferred: its samples are rendered the first time anyone reads them (once, on
// whichever thread comes first), so a start-up that names every clip renders only those played.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lk {

class AudioClip {
public:
    using Render = std::function<std::vector<float>()>;

    std::string name;
    int sampleRate = 22050;  // samples per second

    AudioClip() = default;
    AudioClip(std::string clipName, int rate, std::vector<float> samples);
    // Deferred: `render` makes the `frames` samples when they are first read.
    AudioClip(std::string clipName, int rate, size_t frames, Render render);

    // Mono, nominally in [-1, 1]; a deferred clip renders them here the first time.
    const std::vector<float>& samples() const;
    void SetSamples(std::vector<float> samples);

    // Number of samples, known without rendering them.
    size_t frames() const { return samples_->frames; }
    // Length in seconds.
    double length() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }

private:
    struct Samples {
        std::once_flag rendered;
        Render render;
        size_t frames = 0;  // set with the samples or the render, never changed after
        std::vector<float> data;
    };
    std::shared_ptr<Samples> samples_ = std::make_shared<Samples>();
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace lk
