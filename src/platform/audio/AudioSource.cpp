/*
 * Ties the component's plain fields to a mixer source created on first use. Most actions go
 * through Prepare, which makes the source if needed and pushes the fields to it before the mixer
 * acts; LateUpdate pushes them again, so edited fields and a moving object are heard. Stop and the
 * queries leave an absent source absent. Disabling ends the sounds but keeps the source, and
 * destruction gives it up.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipField.h"
#include "platform/scene/World.h"

namespace lk {

AudioSource::~AudioSource() {
    Release();
}

bool AudioSource::Prepare() {
    if (!isActiveAndEnabled() || !world()) return false;  // objects outside a world are inert
    if (!id_) {
        AudioSystem* system = world()->GetSystem<AudioSystem>();
        // A world without an AudioSystem plays through the process-wide mixer. The choice holds
        // until Release, since id_ means something only to the mixer that issued it.
        mixer_ = system ? &system->mixer() : &AudioMixer::Main();
        id_ = mixer_->CreateSource();
    }
    Apply();
    return true;
}

void AudioSource::Apply() const {
    mixer_->SetClip(id_, clip);
    mixer_->SetVolume(id_, volume);
    mixer_->SetLoop(id_, loop);
    mixer_->SetMute(id_, mute);
    mixer_->SetSpatial(id_, spatialBlend, transform().position(), minDistance, maxDistance);
}

void AudioSource::Release() {
    // Reached from both OnDestroy and the destructor; clearing the pointer makes the second call
    // do nothing.
    if (mixer_) mixer_->DestroySource(id_);
    mixer_ = nullptr;
    id_ = {};
}

namespace {
std::vector<AudioSource::Started>& StartedList() {
    static std::vector<AudioSource::Started> list;
    return list;
}
}  // namespace

const std::vector<AudioSource::Started>& AudioSource::StartedSounds() {
    return StartedList();
}

void AudioSource::ClearStartedSounds() {
    StartedList().clear();
}

void AudioSource::Play() {
    if (!Prepare()) return;
    mixer_->Play(id_);
    // The volume is clamped as the mixer clamps it, and leaves out distance, mute and master
    // volume.
    if (clip)
        StartedList().push_back({clip->name, std::clamp(volume, 0.f, 1.f), gameObject().path()});
}

void AudioSource::Pause() {
    if (Prepare()) mixer_->Pause(id_);
}

void AudioSource::UnPause() {
    if (Prepare()) mixer_->UnPause(id_);
}

void AudioSource::Stop() {
    // Skips Prepare, so it works on an inactive object too and creates no source just to stop it.
    if (id_) mixer_->Stop(id_);
}

void AudioSource::PlayOneShot(ClipRef oneShot, float volumeScale) {
    if (!Prepare() || !oneShot) return;
    // Recorded first, because the mixer call moves `oneShot` away. A volume of 0.5 with a scale of
    // 2 is listed as 1.
    StartedList().push_back({oneShot->name,
                             std::clamp(volume, 0.f, 1.f) * std::max(volumeScale, 0.f),
                             gameObject().path()});
    mixer_->PlayOneShot(id_, std::move(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
    if (!id_) return false;
    Apply();  // a clip changed since the last frame has already stopped the source
    return mixer_->isPlaying(id_);
}

float AudioSource::time() const {
    if (!id_) return 0.0f;
    Apply();
    return static_cast<float>(mixer_->time(id_));
}

void AudioSource::SetTime(float seconds) {
    if (Prepare()) mixer_->SetTime(id_, seconds);
}

void AudioSource::OnEnable() {
    // OnDisable has stopped the clip and lifted any pause, so enabling again starts it from the
    // beginning.
    if (playOnAwake) Play();
}

void AudioSource::LateUpdate() {
    if (id_) Apply();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

LK_REGISTER_COMPONENT(AudioSource) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("loop", &AudioSource::loop);
    type.Field("mute", &AudioSource::mute);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
    type.Method("Play", &AudioSource::Play);
    type.Method("Pause", &AudioSource::Pause);
    type.Method("UnPause", &AudioSource::UnPause);
    type.Method("Stop", &AudioSource::Stop);
    type.Method("PlayOneShot", &AudioSource::PlayOneShot);
    type.Method("isPlaying", &AudioSource::isPlaying);
    type.Method("time", &AudioSource::time);
    type.Method("SetTime", &AudioSource::SetTime);
}

void AudioListener::LateUpdate() {
    // Chooses the mixer as AudioSource::Prepare does, so listener and sources meet in the same
    // one. With several listeners, the last to run sets the ears.
    AudioSystem* system = world() ? world()->GetSystem<AudioSystem>() : nullptr;
    AudioMixer& mixer = system ? system->mixer() : AudioMixer::Main();
    mixer.SetListener(transform().position(), transform().right());
}

LK_REGISTER_COMPONENT(AudioListener) {}

}  // namespace lk
