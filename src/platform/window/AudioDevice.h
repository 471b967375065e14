#pragma once
// The sound card, through SDL2 audio: a mixer backend that renders the voices it is handed in
// SDL's callback (on SDL's audio thread) at the device's own rate, stereo float.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceRenderer.h"

namespace lk {

class AudioDevice final : public AudioBackend {
public:
    // Opens the default output device; null (with a warning logged) when there is none, in
    // which case the caller keeps the mixer silent. Starts SDL's audio subsystem if needed
    // and stops it again when the device closes.
    static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void Submit(std::vector<AudioVoice> voices) override;

    int sampleRate() const { return renderer_->outputRate(); }

private:
    AudioDevice() = default;
    // Open's work; null with the reason in `problem`.
    static std::unique_ptr<AudioDevice> OpenQuietly(std::string& problem);
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    bool ownsSubsystem_ = false;
    std::unique_ptr<VoiceRenderer> renderer_;  // made once the device's rate is known
};

}  // namespace lk
