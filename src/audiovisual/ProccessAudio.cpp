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

void ProccessAudio::Play(lk::ClipRef AudioManagers::*clip) {
    AudioManagers* a = AudioManagers::Ins.get();
    if (!a) return;
    // A body that carries a placed source of its own (a pursuer's feet) is heard from where it
    // is, under the same sound setting as the effects channel.
    lk::AudioSource* here = GetComponent<lk::AudioSource>();
    if (here && here->spatialBlend > 0.f && a->SFX && a->*clip) {
        here->mute = a->SFX->mute;
        here->PlayOneShot(a->*clip, 1.f);
        return;
    }
    a->SetSfx(a->*clip, 1.f);
}

void ProccessAudio::OpenDoor() { Play(&AudioManagers::OpenDoor); }
void ProccessAudio::PlayerMove() { Play(&AudioManagers::FootStep); }
void ProccessAudio::ThangMaydi() { Play(&AudioManagers::ThangMay); }
void ProccessAudio::OpenTu() { Play(&AudioManagers::OpenTu); }
void ProccessAudio::Run() { Play(&AudioManagers::QuaiRun); }
void ProccessAudio::OpenWoodDoor() { Play(&AudioManagers::WoodDoor); }
