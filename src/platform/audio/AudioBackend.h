#pragma once
// Where the mixer's sounds go. The mixer (game thread) owns the clock: it advances every
// source by the frame time and, once per frame, hands the backend the voices that sound at
// that moment. A backend only makes them audible, so playing state, positions and endings are
// the same with a device and without one.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace lk {

// One sound as the game thread sees it this frame.
struct AudioVoice {
    std::uint64_t key = 0;  // unique per started sound; restarting or seeking makes a new key
    ClipRef clip;
    double position = 0.0;  // seconds into the clip
    float gain = 1.0f;      // source volume times one-shot scale, times the distance fall-off
    bool loop = false;
    float pan = 0.0f;  // -1 all left .. 0 centre .. 1 all right (sounds placed in the world)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Called once per frame on the game thread with every sounding voice, sorted by key.
    // Voices that were in the last call and are missing now have ended.
    virtual void Submit(std::vector<AudioVoice> voices) = 0;
    // Whether it reads the voices' samples: for one that does, a deferred clip is rendered on
    // the game thread when it starts, not in the middle of the device's mixing.
    virtual bool ReadsSamples() const { return true; }
};

// Headless: nothing is heard; the mixer's clock runs exactly as with a device.
class SilentAudioBackend final : public AudioBackend {
public:
    void Submit(std::vector<AudioVoice>) override {}
    bool ReadsSamples() const override { return false; }
};

}  // namespace lk
