/*
 * Keeps playback as positions in seconds and turns them into voices. Calls by id change a source's
 * state; Advance then moves the positions and ends or wraps sounds, and Publish works out gain and
 * pan from the source, the listener and the master volume and submits one sorted list. Starts and
 * seeks take a new key from one rising counter, which lets a backend tell a jump from continuous
 * play. They also mark the sound fresh, which holds it still for one Advance, so Advance has to
 * come before Publish in a frame.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace lk {

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> backend) {
    SetBackend(std::move(backend));
}

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ is never null after this, so StartClip and Publish use it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioSourceId AudioMixer::CreateSource() {
    return sources_.Add();
}

void AudioMixer::DestroySource(AudioSourceId id) {
    sources_.Remove(id);
}

bool AudioMixer::Exists(AudioSourceId id) const {
    return sources_.Contains(id);
}

void AudioMixer::StartClip(Source& source) {
    source.clipPlaying = source.clip != nullptr;
    source.main = {nextKey_++, source.clip, 0.0, 1.0f, true};
    if (!source.clip) return;
    // A deferred clip renders here rather than in the device's callback; headless, nothing
    // needs its samples.
    if (backend_->ReadsSamples()) source.clip->samples();
    started_.Add(source.clip->name);
}

void AudioMixer::StopClip(Source& source) {
    source.clipPlaying = false;
    // The key and clip stay in `main`; clipPlaying alone keeps them out of Advance and Publish.
    source.main.position = 0.0;
}

void AudioMixer::SetClip(AudioSourceId id, ClipRef clip) {
    Source* source = sources_.Find(id);
    // AudioSource sets its clip again every frame, so without the equality test a playing clip
    // would be stopped each time.
    if (!source || source->clip == clip) return;
    StopClip(*source);
    source->clip = std::move(clip);
}

ClipRef AudioMixer::clip(AudioSourceId id) const {
    const Source* source = sources_.Find(id);
    return source ? source->clip : nullptr;
}

void AudioMixer::SetVolume(AudioSourceId id, float volume) {
    if (Source* source = sources_.Find(id)) source->volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::volume(AudioSourceId id) const {
    const Source* source = sources_.Find(id);
    return source ? source->volume : 0.0f;
}

void AudioMixer::SetLoop(AudioSourceId id, bool loop) {
    if (Source* source = sources_.Find(id)) source->loop = loop;
}

bool AudioMixer::loop(AudioSourceId id) const {
    const Source* source = sources_.Find(id);
    return source && source->loop;
}

void AudioMixer::SetMute(AudioSourceId id, bool mute) {
    if (Source* source = sources_.Find(id)) source->mute = mute;
}

bool AudioMixer::mute(AudioSourceId id) const {
    const Source* source = sources_.Find(id);
    return source && source->mute;
}

void AudioMixer::Play(AudioSourceId id) {
    Source* source = sources_.Find(id);
    if (!source) return;
    if (source->paused) {
        source->paused = false;
        // The clip may have been stopped by SetClip during the pause, or only one-shots were held,
        // so there may be nothing to resume.
        if (!source->clipPlaying) StartClip(*source);
        return;
    }
    StartClip(*source);
}

void AudioMixer::Pause(AudioSourceId id) {
    Source* source = sources_.Find(id);
    // An idle source is not marked paused, since the mark would hold back a one-shot played on it
    // later.
    if (source && (source->clipPlaying || !source->oneShots.empty())) source->paused = true;
}

void AudioMixer::UnPause(AudioSourceId id) {
    if (Source* source = sources_.Find(id)) source->paused = false;
}

void AudioMixer::Stop(AudioSourceId id) {
    Source* source = sources_.Find(id);
    if (!source) return;
    StopClip(*source);
    source->oneShots.clear();
    source->paused = false;
}

void AudioMixer::PlayOneShot(AudioSourceId id, ClipRef clip, float volumeScale) {
    Source* source = sources_.Find(id);
    if (!source || !clip || clip->frames() == 0) return;
    // The name is recorded before `clip` is moved into the new sound.
    started_.Add(clip->name);
    source->oneShots.push_back(
        {nextKey_++, std::move(clip), 0.0, std::max(volumeScale, 0.0f), true});
}

bool AudioMixer::isPlaying(AudioSourceId id) const {
    const Source* source = sources_.Find(id);
    return source && !source->paused && (source->clipPlaying || !source->oneShots.empty());
}

double AudioMixer::time(AudioSourceId id) const {
    const Source* source = sources_.Find(id);
    return source ? source->main.position : 0.0;
}

void AudioMixer::SetTime(AudioSourceId id, double seconds) {
    Source* source = sources_.Find(id);
    if (!source || !source->clip) return;
    source->main.position = std::clamp(seconds, 0.0, source->clip->length());
    source->main.key = nextKey_++;  // the device jumps rather than drifting there
    source->main.fresh = true;
}

void AudioMixer::SetPaused(bool paused) {
    paused_ = paused;
}

void AudioMixer::Advance(double seconds) {
    // The negated comparison turns away NaN as well as zero and negative steps. Fresh marks
    // survive such a call.
    if (paused_ || !(seconds > 0.0)) return;
    // Moves a sound on, unless it started this frame; true when it has passed its end.
    auto move = [seconds](Sound& sound) {
        // With steps of 0.02 s, a new sound is published at 0, then at 0.02, then at 0.04.
        if (sound.fresh) {
            sound.fresh = false;
            return false;
        }
        sound.position += seconds;
        return sound.position >= sound.clip->length();
    };
    sources_.ForEach([&](Source& source) {
        if (source.paused) return;
        if (source.clipPlaying && move(source.main)) {
            double length = source.main.clip->length();
            if (source.loop && length > 0.0) {
                // The overshoot is kept: a 2 s loop that reaches 2.1 goes on from 0.1. The key
                // does not change, so a wrap is not a new sound. A clip of zero length would make
                // this NaN, so it is stopped even when looping.
                source.main.position = std::fmod(source.main.position, length);
            } else {
                StopClip(source);
            }
        }
        std::erase_if(source.oneShots, move);
    });
}

void AudioMixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetSpatial(AudioSourceId id, float blend, glm::vec3 position, float minDistance,
                            float maxDistance) {
    Source* s = sources_.Find(id);
    if (!s) return;
    s->spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    s->position = position;
    // The floor keeps Place from dividing zero by zero, and raising maxDistance to minDistance
    // keeps the bounds of its clamp in order, as std::clamp requires.
    s->minDistance = std::max(minDistance, 0.01f);
    s->maxDistance = std::max(maxDistance, s->minDistance);
}

void AudioMixer::SetListener(glm::vec3 position, glm::vec3 right) {
    listener_ = position;
    const float length = glm::length(right);
    // A zero vector has no direction to normalise, so right falls back to +x.
    listenerRight_ = length > 0.0f ? right / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

AudioMixer::Placement AudioMixer::Place(const Source& source) const {
    if (source.spatialBlend <= 0.0f) return {};
    const glm::vec3 away = source.position - listener_;
    const float distance = glm::length(away);
    // With minDistance 2 and maxDistance 10, a distance of 1 gives 1, 4 gives 0.5, and 50 gives
    // 0.2.
    const float falloff =
        source.minDistance / std::clamp(distance, source.minDistance, source.maxDistance);
    // Cosine of the angle to the listener's right: 1 directly right, 0 straight ahead or behind.
    // Almost on top of the listener there is no usable direction, so the sound is centred.
    const float side = distance > 1e-4f ? glm::dot(away / distance, listenerRight_) : 0.0f;
    const float b = source.spatialBlend;
    // Blends from the flat values, gain 1 and pan 0: a falloff of 0.5 at blend 0.5 gives a gain of
    // 0.75 and half the pan.
    return {1.0f + (falloff - 1.0f) * b, side * b};
}

AudioMixer::Placement AudioMixer::PlacementOf(AudioSourceId id) const {
    const Source* s = sources_.Find(id);
    return s ? Place(*s) : Placement{};
}

void AudioMixer::Publish() {
    std::vector<AudioVoice> voices;
    // While paused an empty list is still submitted, because a backend learns that voices have
    // ended from their absence.
    if (!paused_) {
        sources_.ForEach([&](const Source& source) {
            if (source.paused || source.mute) return;
            const Placement at = Place(source);
            if (source.clipPlaying) {
                voices.push_back({source.main.key, source.main.clip, source.main.position,
                                  source.volume * at.gain * master_, source.loop, at.pan});
            }
            for (const Sound& shot : source.oneShots) {
                voices.push_back({shot.key, shot.clip, shot.position,
                                  source.volume * shot.volumeScale * at.gain * master_, false, at.pan});
            }
        });
    }
    // Sources are visited in table order, which need not be key order, and the backend is promised
    // voices sorted by key.
    std::sort(voices.begin(), voices.end(),
              [](const AudioVoice& a, const AudioVoice& b) { return a.key < b.key; });
    backend_->Submit(std::move(voices));
}

}  // namespace lk
