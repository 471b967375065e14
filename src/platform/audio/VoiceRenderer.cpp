#include "platform/audio/VoiceRenderer.h"

#include <algorithm>
#include <cmath>

namespace lk {

VoiceRenderer::VoiceRenderer(int outputRate) : outputRate_(outputRate) {
    // Room for far more voices than the game sounds at once, so the device thread does not
    // allocate in practice.
    constexpr std::size_t kVoices = 256;
    pending_.reserve(kVoices);
    incoming_.reserve(kVoices);
    playing_.reserve(kVoices);
    next_.reserve(kVoices);
}

void VoiceRenderer::Submit(std::vector<AudioVoice> voices) {
    {
        std::lock_guard lock(mutex_);
        std::swap(pending_, voices);
        hasPending_ = true;
    }
    // `voices` now holds the replaced list; it is released here, outside the lock.
}

VoiceRenderer::Playing VoiceRenderer::Continue(const Playing& old, const AudioVoice& voice) const {
    Playing playing = old;
    playing.voice = voice;
    playing.releasing = false;
    const double clipRate = voice.clip->sampleRate;
    const double frames = static_cast<double>(voice.clip->samples().size());
    const double wanted = voice.position * clipRate;
    double drift = std::abs(old.cursor - wanted);
    if (voice.loop) drift = std::min(drift, frames - drift);  // across the loop point
    if (drift > kResyncSeconds * clipRate) {
        playing.cursor = wanted;
        playing.finished = false;
    }
    return playing;
}

void VoiceRenderer::AdoptPending() {
    if (!mutex_.try_lock()) return;  // the game thread is handing over: keep the last voices
    if (!hasPending_) {
        mutex_.unlock();
        return;
    }
    std::swap(pending_, incoming_);
    hasPending_ = false;
    mutex_.unlock();

    // Both lists are sorted by key: walk them together, carrying cursors over.
    next_.clear();
    std::size_t old = 0;
    for (const AudioVoice& voice : incoming_) {
        for (; old < playing_.size() && playing_[old].voice.key < voice.key; ++old) {
            if (playing_[old].finished || playing_[old].releasing) continue;
            Playing& leaving = next_.emplace_back(playing_[old]);
            leaving.voice.gain = 0.0f;
            leaving.releasing = true;
        }
        if (!voice.clip || voice.clip->samples().empty()) continue;
        if (old < playing_.size() && playing_[old].voice.key == voice.key) {
            next_.push_back(Continue(playing_[old++], voice));
        } else {
            // A sound starting at its beginning keeps its attack; one joined midway fades in.
            Playing& fresh = next_.emplace_back();
            fresh.voice = voice;
            fresh.cursor = voice.position * voice.clip->sampleRate;
            fresh.gain = voice.position > 0.0 ? 0.0f : voice.gain;
        }
    }
    for (; old < playing_.size(); ++old) {
        if (playing_[old].finished || playing_[old].releasing) continue;
        Playing& leaving = next_.emplace_back(playing_[old]);
        leaving.voice.gain = 0.0f;
        leaving.releasing = true;
    }
    std::swap(playing_, next_);
}

void VoiceRenderer::RenderVoice(Playing& playing, float* out, int frames) const {
    const std::vector<float>& samples = playing.voice.clip->samples();
    const double length = static_cast<double>(samples.size());
    const double step = static_cast<double>(playing.voice.clip->sampleRate) / outputRate_;
    const float target = playing.voice.gain;
    const float gainStep = (target - playing.gain) / frames;
    float gain = playing.gain;
    double cursor = playing.cursor;
    for (int i = 0; i < frames; ++i) {
        if (cursor >= length) {
            if (!playing.voice.loop) {
                playing.finished = true;
                break;
            }
            cursor = std::fmod(cursor, length);
        }
        std::size_t index = static_cast<std::size_t>(cursor);
        float fraction = static_cast<float>(cursor - index);
        float a = samples[index];
        float b = index + 1 < samples.size() ? samples[index + 1]
                                             : (playing.voice.loop ? samples[0] : 0.0f);
        gain += gainStep;
        out[i] += (a + (b - a) * fraction) * gain;
        cursor += step;
    }
    playing.cursor = cursor;
    playing.gain = target;
    if (playing.releasing) playing.finished = true;
}

void VoiceRenderer::Render(float* out, int frames) {
    if (frames <= 0) return;
    AdoptPending();
    std::fill(out, out + frames, 0.0f);
    for (Playing& playing : playing_) {
        if (!playing.finished) RenderVoice(playing, out, frames);
    }
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace lk
