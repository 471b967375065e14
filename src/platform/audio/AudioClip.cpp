/*
 * Builds clips over a shared block of samples, either filled at once or rendered through call_once
 * on the first read, with the frame count fixed up front in both cases.
 */
#include "platform/audio/AudioClip.h"

namespace lk {

AudioClip::AudioClip(std::string clipName, int rate, std::vector<float> samples)
    : name(std::move(clipName)), sampleRate(rate) {
    samples_->frames = samples.size();
    samples_->data = std::move(samples);
}

AudioClip::AudioClip(std::string clipName, int rate, size_t frames, Render render)
    : name(std::move(clipName)), sampleRate(rate) {
    samples_->render = std::move(render);
    samples_->frames = frames;
}

const std::vector<float>& AudioClip::samples() const {
    Samples& state = *samples_;
    std::call_once(state.rendered, [&state] {
        if (!state.render) return;
        state.data = state.render();
        state.data.resize(state.frames);  // the length told before stands
        state.render = nullptr;           // what it captured (a recipe) is no longer needed
    });
    return state.data;
}

// Makes a new block rather than writing into the old one: copies of this clip share that block and
// keep their samples.
void AudioClip::SetSamples(std::vector<float> samples) {
    samples_ = std::make_shared<Samples>();
    samples_->frames = samples.size();
    samples_->data = std::move(samples);
}

}  // namespace lk
