#include "platform/window/AudioDevice.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace lk {

namespace {
// The sound libraries under SDL (ALSA above all) print their own complaints to standard error
// when there is no sound card: a page of "ALSA lib ..." lines for a player who only needs to
// know the game plays silently. While the device opens, standard error goes to a scratch file;
// what they said goes to the log as information (the log file keeps it), and the terminal
// gets the one warning below.
class QuietStderr {
public:
    QuietStderr() : scratch_(std::tmpfile()), saved_(scratch_ ? dup(STDERR_FILENO) : -1) {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(fileno(scratch_), STDERR_FILENO);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            std::rewind(scratch_);
            char line[512];
            while (std::fgets(line, sizeof line, scratch_)) {
                std::string text(line);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                if (!text.empty()) Log::Info("audio library: " + text);
            }
        }
        if (scratch_) std::fclose(scratch_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    std::FILE* scratch_;
    int saved_;
};
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    std::unique_ptr<AudioDevice> device;
    std::string problem;
    {
        const QuietStderr quiet;
        device = OpenQuietly(problem);
    }
    if (!device) Log::Warning("audio: " + problem + "; playing silently");
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenQuietly(std::string& problem) {
    std::unique_ptr<AudioDevice> result(new AudioDevice());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = std::string("no audio subsystem: ") + SDL_GetError();
            return nullptr;
        }
        result->ownsSubsystem_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;    // stereo: sounds in the world are panned
    wanted.samples = 1024;  // about 23 ms at 44.1 kHz: low latency, few wake-ups
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = result.get();
    SDL_AudioSpec obtained{};
    // SDL converts format and channel count for us; only the rate is taken as the device likes.
    result->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (result->device_ == 0) {
        problem = std::string("no output device: ") + SDL_GetError();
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
                                                       bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace lk
