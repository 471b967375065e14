#pragma once
// Turns the voices the mixer hands over into output samples, for a backend that drives a real
// device. Submit runs on the game thread; Render runs on the device's thread and never waits:
// the handoff is a briefly locked swap that the device only tries, keeping its last voices if
// the game thread holds the lock at that instant. Neither side allocates while holding it.
//
// Each voice keeps its own play cursor between frames, so sound flows on smoothly while the
// game thread's positions arrive in frame-sized steps; a cursor that has drifted from the
// game's position by more than kResyncSeconds is moved back to it (the game's clock decides).
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace lk {

class VoiceRenderer {
public:
    static constexpr double kResyncSeconds = 0.25;

    explicit VoiceRenderer(int outputRate);

    // Game thread.
    void Submit(std::vector<AudioVoice> voices);

    // Device thread: writes `frames` stereo frames (2 × frames samples, left then right), in
    // [-1, 1]. A voice's pan turns the far side down (balance), so a centred voice plays at
    // its full gain on both sides.
    void Render(float* out, int frames);

    int outputRate() const { return outputRate_; }

private:
    struct Playing {
        AudioVoice voice;     // voice.gain is the gain to reach by the end of the next block
        double cursor = 0.0;  // in the clip's samples
        float gain = 0.0f;    // gain at the end of the last block; gains ramp to avoid clicks
        float pan = 0.0f;     // pan at the end of the last block; ramps with the gain
        bool finished = false;
        bool releasing = false;  // gone from the game's voices: fades out over one block
    };

    void AdoptPending();
    Playing Continue(const Playing& old, const AudioVoice& voice) const;
    void RenderVoice(Playing& playing, float* out, int frames) const;

    const int outputRate_;
    std::mutex mutex_;
    std::vector<AudioVoice> pending_;   // guarded by mutex_
    bool hasPending_ = false;           // guarded by mutex_
    std::vector<AudioVoice> incoming_;  // device thread: swapped with pending_
    std::vector<Playing> playing_, next_;
};

}  // namespace lk
