#pragma once
// A sound source on a scene object: one clip that plays, pauses and loops, plus overlapping
// one-shots. Its settings are plain fields, set in scene data or by game code at any time
// (`music.volume = 0.5f;`); they reach the mixer before the source next acts and at the end of
// every frame.
//
// A source plays only while it is enabled on an active object: Play on an inactive one does
// nothing, and deactivating or disabling it stops it. With playOnAwake it plays each time it
// becomes enabled and active. Its sounds live in the mixer of the world's AudioSystem (the
// process-wide one when the world has none) and advance on unscaled time, so they go on while
// the time scale is 0.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace lk {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    ClipRef clip;
    float volume = 1.0f;  // 0..1; values outside are clamped
    bool loop = false;
    bool mute = false;  // a muted source plays on silently
    bool playOnAwake = true;
    // 0: heard flat wherever it is (music, the HUD); 1: heard from this object's position,
    // fainter with distance (as minDistance / distance, from minDistance out to maxDistance)
    // and on the listener's side it is on.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // From the start; on a paused source, resumes instead.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays `oneShot` once at volume times `volumeScale` over whatever already plays.
    void PlayOneShot(ClipRef oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;  // the clip or a one-shot sounds (muted counts, paused does not)

    // Every clip a source started (Play and PlayOneShot, muted or not) since the last clear:
    // the clip's name, its volume (the source's, times a one-shot's scale) and the source's
    // object. For checks.
    struct Started {
        std::string clip;
        float volume = 1.0f;
        std::string source;
    };
    static const std::vector<Started>& StartedSounds();
    static void ClearStartedSounds();
    float time() const;  // seconds into the clip
    void SetTime(float seconds);

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Creates the mixer source on first use (only while active) and hands it the fields.
    bool Prepare();
    void Apply() const;
    void Release();

    AudioMixer* mixer_ = nullptr;  // where id_ lives
    AudioSourceId id_;
};

// The ears of the world's sounds: on the main camera, so that placed sounds come from where
// they are on screen. One per world; without any, the listener stays at the origin.
class AudioListener : public Component {
public:
    void LateUpdate() override;
};

}  // namespace lk
