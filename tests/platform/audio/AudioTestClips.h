#pragma once
// Small clips made in code for the audio tests, and a backend that keeps what it is handed.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace lk::test {

// A clip of `seconds` at `sampleRate` whose every sample is `level`.
inline ClipRef ConstantClip(double seconds, float level = 0.5f, int sampleRate = 1000,
                            std::string name = "constant") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->SetSamples(std::vector<float>(static_cast<std::size_t>(seconds * sampleRate + 0.5), level));
    return clip;
}

// A clip whose sample i is i / size: shows where a renderer reads from.
inline ClipRef RampClip(std::size_t size, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = sampleRate;
    std::vector<float> samples;
    for (std::size_t i = 0; i < size; ++i) samples.push_back(static_cast<float>(i) / size);
    clip->SetSamples(std::move(samples));
    return clip;
}

// Keeps what the mixer published last, so a test can see what a device would be playing.
struct RecordingBackend final : AudioBackend {
    std::vector<AudioVoice>* last;
    explicit RecordingBackend(std::vector<AudioVoice>* target) : last(target) {}
    void Submit(std::vector<AudioVoice> voices) override { *last = std::move(voices); }
};

}  // namespace lk::test
