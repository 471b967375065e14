#pragma once
// Audio sources and their clock. A source has a clip, a volume, loop and mute settings, and
// plays that clip (Play, Pause, UnPause, Stop) plus any number of overlapping one-shots.
// Everything here runs on the game thread; the backend only renders what it is handed.
//
// Time: once per frame, at its end, Advance(seconds) moves every sounding source on by the
// unscaled frame time and ends the non-looping clips and one-shots whose length has passed;
// then Publish() hands the voices to the backend. A sound started during a frame (in a fixed
// step, a trigger callback or an Update) begins when that frame is published: the frame's
// Advance leaves it at its start, so nothing of its attack is skipped.
//
// Sources are named by ids of an id table (platform/core/IdTable.h), so a stale id is recognised
// and ignored: every call with an id that no longer exists does nothing (getters answer defaults).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/IdTable.h"
#include "platform/core/RecentList.h"

namespace lk {

struct AudioSourceTag;
using AudioSourceId = TableId<AudioSourceTag>;

class AudioMixer {
public:
    // Without a backend the mixer is silent.
    explicit AudioMixer(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The process-wide mixer the game's sources live in; it outlasts scene loads.
    static AudioMixer& Main();

    // Replaces the backend (null: silent); the old one is closed.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    AudioSourceId CreateSource();
    void DestroySource(AudioSourceId id);  // its sounds end at once
    bool Exists(AudioSourceId id) const;

    // A different clip stops the source's clip (one-shots go on); the same clip changes nothing.
    void SetClip(AudioSourceId id, ClipRef clip);
    ClipRef clip(AudioSourceId id) const;
    void SetVolume(AudioSourceId id, float volume);  // clamped to [0, 1]; applies to one-shots too
    float volume(AudioSourceId id) const;
    void SetLoop(AudioSourceId id, bool loop);
    bool loop(AudioSourceId id) const;
    // A muted source goes on playing and advancing, silently.
    void SetMute(AudioSourceId id, bool mute);
    bool mute(AudioSourceId id) const;

    // Where a source is heard from. `blend` 0 is a flat sound (music, the HUD), 1 a sound placed
    // at `position`: its gain falls as minDistance / distance beyond minDistance (and no further
    // past maxDistance), and it pans to the listener's side it is on. In between, both mix.
    void SetSpatial(AudioSourceId id, float blend, glm::vec3 position, float minDistance,
                    float maxDistance);
    // The ears: where the listener is and which way is its right (the main camera's).
    void SetListener(glm::vec3 position, glm::vec3 right);
    // The gain factor and pan a source is heard with from the listener now.
    struct Placement {
        float gain = 1.0f;
        float pan = 0.0f;
    };
    Placement PlacementOf(AudioSourceId id) const;

    // Starts the clip from the beginning; on a paused source, resumes instead (and starts the
    // clip if it was not running). No clip: nothing.
    void Play(AudioSourceId id);
    // Holds the clip and the one-shots where they are, until UnPause or Play.
    void Pause(AudioSourceId id);
    void UnPause(AudioSourceId id);
    // Ends the clip (its time goes back to 0) and every one-shot.
    void Stop(AudioSourceId id);
    // Plays `clip` once at volume times `volumeScale`, overlapping the clip and other one-shots;
    // loop does not apply. It ends on its own, or with Stop.
    void PlayOneShot(AudioSourceId id, ClipRef clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot sounds (muted counts; paused does not).
    bool isPlaying(AudioSourceId id) const;
    double time(AudioSourceId id) const;             // seconds into the clip
    void SetTime(AudioSourceId id, double seconds);  // clamped to the clip; a jump, not a drift

    // The app's pause: every source holds still and the backend is handed silence.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // The player's master volume over every source, clamped to [0, 1].
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }

    void Advance(double seconds);
    void Publish();

    // Names of the clips started (Play and PlayOneShot, muted or not) since the last clear, in
    // order: what "a sound was played" means in checks. The newest of them (RecentList), at most
    // kStartedKept, so a long game does not grow the record without end.
    static constexpr std::size_t kStartedKept = 4096;
    const std::vector<std::string>& startedClips() const { return started_.items(); }
    void ClearStartedClips() { started_.Clear(); }

private:
    struct Sound {
        std::uint64_t key = 0;
        ClipRef clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        bool fresh = true;  // started this frame: the frame's Advance leaves it where it is
    };
    struct Source {
        ClipRef clip;
        float volume = 1.0f;
        bool loop = false;
        bool mute = false;
        bool paused = false;
        bool clipPlaying = false;
        float spatialBlend = 0.0f;
        glm::vec3 position{0.0f};
        float minDistance = 1.0f, maxDistance = 500.0f;
        Sound main;  // the clip's playback; main.clip is the clip it started with
        std::vector<Sound> oneShots;
    };

    void StartClip(Source& source);
    Placement Place(const Source& source) const;
    void StopClip(Source& source);

    IdTable<AudioSourceId, Source> sources_;
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t nextKey_ = 1;
    bool paused_ = false;
    float master_ = 1.0f;
    glm::vec3 listener_{0.0f}, listenerRight_{1.0f, 0.0f, 0.0f};
    RecentList<std::string> started_{kStartedKept};
};

}  // namespace lk
