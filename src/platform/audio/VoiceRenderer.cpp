/*
 * Mixes a set of keyed voices into a stereo block. Each block first merges a newly submitted list,
 * if there is one, into the playing list, matching by key so that a voice still listed keeps its
 * gain and pan and, unless it has drifted, its cursor. The buffer is then cleared, the unfinished
 * voices are added on top of each other and the sum is clamped. Voices that left the submitted
 * list stay for one more block to fade to silence.
 */
#include "platform/audio/VoiceRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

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

// `voices` has to be in ascending key order, which AdoptPending's merge relies on. A list not yet
// adopted is replaced whole, so only the newest one counts.
void VoiceRenderer::Submit(std::vector<AudioVoice> voices) {
    {
        std::lock_guard lock(mutex_);
        std::swap(pending_, voices);
        hasPending_ = true;
    }
    // `voices` now holds the replaced list; it is released here, outside the lock.
}

// The gain and pan reached so far stay from `old`, so the next block ramps from them to the new
// values. `voice.clip` must not be null; AdoptPending checks that first.
VoiceRenderer::Playing VoiceRenderer::Continue(const Playing& old, const AudioVoice& voice) const {
    Playing playing = old;
    playing.voice = voice;
    playing.releasing = false;
    const double clipRate = voice.clip->sampleRate;
    const double frames = static_cast<double>(voice.clip->samples().size());
    const double wanted = voice.position * clipRate;
    double drift = std::abs(old.cursor - wanted);
    // In a one-second loop of 48000 samples, a cursor at 47900 and a wanted position of 100 are
    // 47800 apart directly but 200 across the loop point, so the cursor is left alone.
    if (voice.loop) drift = std::min(drift, frames - drift);  // across the loop point
    if (drift > kResyncSeconds * clipRate) {
        playing.cursor = wanted;
        playing.finished = false;
    }
    return playing;
}

void VoiceRenderer::AdoptPending() {
    if (!mutex_.try_lock()) return;  // the game thread is handing over: keep the last voices
    // After a swap pending_ holds the list adopted before, and this flag keeps a later call from
    // bringing it back.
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
    // With 2, 5 and 7 playing and 5 and 9 submitted, 2 and 7 fade out, 5 continues and 9 starts.
    // next_ is filled in key order too, which the following merge needs.
    for (const AudioVoice& voice : incoming_) {
        for (; old < playing_.size() && playing_[old].voice.key < voice.key; ++old) {
            if (playing_[old].finished || playing_[old].releasing) continue;
            Playing& leaving = next_.emplace_back(playing_[old]);
            leaving.voice.gain = 0.0f;
            leaving.releasing = true;
        }
        // An entry without samples counts as gone: `old` does not move past a playing voice with
        // its key, so a later loop sets that voice fading.
        if (!voice.clip || voice.clip->samples().empty()) continue;
        if (old < playing_.size() && playing_[old].voice.key == voice.key) {
            next_.push_back(Continue(playing_[old++], voice));
        } else {
            // A sound starting at its beginning keeps its attack; one joined midway fades in.
            Playing& fresh = next_.emplace_back();
            fresh.voice = voice;
            fresh.cursor = voice.position * voice.clip->sampleRate;
            fresh.gain = voice.position > 0.0 ? 0.0f : voice.gain;
            fresh.pan = voice.pan;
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

namespace {
// Balance panning: the side the sound is away from is turned down.
glm::vec2 SideGains(float gain, float pan) {
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}
}  // namespace

void VoiceRenderer::RenderVoice(Playing& playing, float* out, int frames) const {
    const std::vector<float>& samples = playing.voice.clip->samples();
    const double length = static_cast<double>(samples.size());
    const double step = static_cast<double>(playing.voice.clip->sampleRate) / outputRate_;
    const float target = playing.voice.gain;
    const float targetPan = std::clamp(playing.voice.pan, -1.0f, 1.0f);
    const glm::vec2 to = SideGains(target, targetPan);
    glm::vec2 gain = SideGains(playing.gain, playing.pan);
    const glm::vec2 gainStep = (to - gain) / static_cast<float>(frames);
    double cursor = playing.cursor;
    for (int i = 0; i < frames; ++i) {
        if (cursor >= length) {
            if (!playing.voice.loop) {
                playing.finished = true;
                break;
            }
            // In a very short clip the cursor may lie several lengths ahead, so one subtraction
            // would not do. The fraction is kept: 100.5 in a clip of 100 becomes 0.5.
            cursor = std::fmod(cursor, length);
        }
        std::size_t index = static_cast<std::size_t>(cursor);
        float fraction = static_cast<float>(cursor - index);
        float a = samples[index];
        float b = index + 1 < samples.size() ? samples[index + 1]
                                             : (playing.voice.loop ? samples[0] : 0.0f);
        // Stepping before use lands the ramp on its target at the block's last frame, where the
        // next block picks it up.
        gain += gainStep;
        const float sample = a + (b - a) * fraction;
        out[2 * i] += sample * gain.x;
        out[2 * i + 1] += sample * gain.y;
        cursor += step;
    }
    playing.cursor = cursor;
    playing.gain = target;
    playing.pan = targetPan;
    // The gain has just ramped to zero over this block, so the voice can end here without a click.
    if (playing.releasing) playing.finished = true;
}

void VoiceRenderer::Render(float* out, int frames) {
    if (frames <= 0) return;
    AdoptPending();
    std::fill(out, out + 2 * frames, 0.0f);
    for (Playing& playing : playing_) {
        if (!playing.finished) RenderVoice(playing, out, frames);
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace lk
