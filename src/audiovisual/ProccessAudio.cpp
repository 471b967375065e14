#include "audiovisual/ProccessAudio.h"

#include "audiovisual/AudioManagers.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(ProccessAudio) {
    type.Method("OpenDoor", &ProccessAudio::OpenDoor);
    type.Method("PlayerMove", &ProccessAudio::PlayerMove);
    type.Method("ThangMaydi", &ProccessAudio::ThangMaydi);
    type.Method("OpenTu", &ProccessAudio::OpenTu);
    type.Method("Run", &ProccessAudio::Run);
    type.Method("OpenWoodDoor", &ProccessAudio::OpenWoodDoor);
}

namespace {
void Play(lk::ClipRef AudioManagers::*clip) {
    if (AudioManagers* a = AudioManagers::Ins.get()) a->SetSfx(a->*clip, 1.f);
}
}  // namespace

void ProccessAudio::OpenDoor() { Play(&AudioManagers::OpenDoor); }
void ProccessAudio::PlayerMove() { Play(&AudioManagers::FootStep); }
void ProccessAudio::ThangMaydi() { Play(&AudioManagers::ThangMay); }
void ProccessAudio::OpenTu() { Play(&AudioManagers::OpenTu); }
void ProccessAudio::Run() { Play(&AudioManagers::QuaiRun); }
void ProccessAudio::OpenWoodDoor() { Play(&AudioManagers::WoodDoor); }
