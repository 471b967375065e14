#pragma once
// The audio engine system: at the end of every frame it moves the mixer's clock on by the
// unscaled frame time and hands the sounding voices to the backend. Added to the world once;
// the sources of every scene (and those that survive scene loads) share its mixer.
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/System.h"

namespace lk {

class AudioSystem : public System {
public:
    explicit AudioSystem(AudioMixer& mixer = AudioMixer::Main()) : mixer_(mixer) {}

    AudioMixer& mixer() const { return mixer_; }

    // After the components' LateUpdate, which hands each source's fields to the mixer.
    void LateUpdate(float delta) override;
    // In the background every source holds still and the device falls silent.
    void OnApplicationPause(bool paused) override { mixer_.SetPaused(paused); }

private:
    AudioMixer& mixer_;
};

}  // namespace lk
