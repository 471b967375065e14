#include "platform/window/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace lk {

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    std::unique_ptr<AudioDevice> result(new AudioDevice());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no audio subsystem, playing silently: ") +
                         SDL_GetError());
            return nullptr;
        }
        result->ownsSubsystem_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;  // about 23 ms at 44.1 kHz: low latency, few wake-ups
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = result.get();
    SDL_AudioSpec obtained{};
    // SDL converts format and channel count for us; only the rate is taken as the device likes.
    result->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (result->device_ == 0) {
        Log::Warning(std::string("audio: no output device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    // The device opens paused, so the callback cannot run before the renderer exists.
    result->renderer_ = std::make_unique<VoiceRenderer>(obtained.freq);
    SDL_PauseAudioDevice(result->device_, 0);
    Log::Info("audio: output at " + std::to_string(obtained.freq) + " Hz in " +
              std::to_string(obtained.samples) + "-sample blocks");
    return result;
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Submit(std::vector<AudioVoice> voices) {
    renderer_->Submit(std::move(voices));
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    static_cast<AudioDevice*>(self)->renderer_->Render(reinterpret_cast<float*>(stream),
                                                       bytes / static_cast<int>(sizeof(float)));
}

}  // namespace lk
