#pragma once
// A sound held in memory: mono float samples at one sample rate. Clips are immutable once
// made and shared by pointer, so a source on the game thread and the audio device's thread can
// hold the same clip safely.
#include <memory>
#include <string>
#include <vector>

namespace lk {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;      // samples per second
    std::vector<float> samples;  // mono, nominally in [-1, 1]

    // Length in seconds.
    double length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace lk
