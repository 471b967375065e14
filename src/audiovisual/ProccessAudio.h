#pragma once
// Sound hooks that animation events call at their key frames. Each plays its clip on the audio
// manager's effects source, or, when this object has an AudioSource placed in the world
// (spatialBlend above 0), on that one, so that it is heard from where the body is.
#include "audiovisual/AudioManagers.h"
#include "platform/scene/Component.h"

class ProccessAudio : public lk::Component {
public:
    void OpenDoor();
    void PlayerMove();
    void ThangMaydi();
    void OpenTu();
    void Run();
    void OpenWoodDoor();

private:
    void Play(lk::ClipRef AudioManagers::*clip);
};
