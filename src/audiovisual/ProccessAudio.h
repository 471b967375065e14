#pragma once
// Sound hooks that animation events call at their key frames.
#include "platform/scene/Component.h"

class ProccessAudio : public lk::Component {
public:
    void OpenDoor();
    void PlayerMove();
    void ThangMaydi();
    void OpenTu();
    void Run();
    void OpenWoodDoor();
};
