/*
 * Plays music on one source and effects on another, and keeps track of which music was chosen.
 * StartAudioGame picks between the two background tracks and records the choice in IsCheck; Update
 * reads it to fall back to the menu track once the game track has ended. The effect calls go
 * through SetSfx, and the lists of clips through Pick, so missing sources and empty lists end in
 * silence.
 */
#include "audiovisual/AudioManagers.h"

#include "core/Pref.h"
#include "platform/audio/ClipField.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

// The quoted names are what reflection knows the members by, so their odd spelling must stay even
// if a member is renamed.
LK_REGISTER_COMPONENT(AudioManagers) {
    type.Field("SFX", &AudioManagers::SFX);
    type.Field("Music", &AudioManagers::Music);
    type.Field("IsCheck", &AudioManagers::IsCheck);
    // The roster, by role.
    type.Field("BackGroudMenu", &AudioManagers::BackGroudMenu);
    type.Field("BackGroudGame", &AudioManagers::BackGroudGame);
    type.Field("story1", &AudioManagers::story1);
    type.Field("story2", &AudioManagers::story2);
    type.Field("story3", &AudioManagers::story3);
    type.Field("story4", &AudioManagers::story4);
    type.Field("story5", &AudioManagers::story5);
    type.Field("story6", &AudioManagers::story6);
    type.Field("story7", &AudioManagers::story7);
    type.Field("story8", &AudioManagers::story8);
    type.Field("story9", &AudioManagers::story9);
    type.Field("Jump", &AudioManagers::Jump);
    type.Field("FootStep", &AudioManagers::FootStep);
    type.Field("PickItem", &AudioManagers::PickItem);
    type.Field("OpenDoor", &AudioManagers::OpenDoor);
    type.Field("ButtonClick", &AudioManagers::ButtonClick);
    type.Field("BtnOpen", &AudioManagers::BtnOpen);
    type.Field("Door_error", &AudioManagers::Door_error);
    type.Field("ChimAttack", &AudioManagers::ChimAttack);
    type.Field("ChimQuy", &AudioManagers::ChimQuy);
    type.Field("LosedGame", &AudioManagers::LosedGame);
    type.Field("ThangMay", &AudioManagers::ThangMay);
    type.Field("ThangDiXuong", &AudioManagers::ThangDiXuong);
    type.Field("WinMap", &AudioManagers::WinMap);
    type.Field("CurrentBook", &AudioManagers::CurrentBook);
    type.Field("OpenTu", &AudioManagers::OpenTu);
    type.Field("QuaiRun", &AudioManagers::QuaiRun);
    type.Field("WoodDoor", &AudioManagers::WoodDoor);
    type.Field("DuskoKeu", &AudioManagers::DuskoKeu);
    type.Field("DaMove", &AudioManagers::DaMove);
    type.Field("Truot", &AudioManagers::Truot);
    type.Field("BomNo", &AudioManagers::BomNo);
    type.Field("Kinhvo", &AudioManagers::Kinhvo);
    type.Field("TiengGo", &AudioManagers::TiengGo);
    type.Field("Khoi", &AudioManagers::Khoi);
    type.Field("No", &AudioManagers::No);
    type.Field("Chitchit", &AudioManagers::Chitchit);
    type.Method("SetMusicSfx", &AudioManagers::SetMusicSfx);
    type.Method("StartAudioGame", &AudioManagers::StartAudioGame);
    type.Method("GoHome", &AudioManagers::GoHome);
    type.Method("SetBomNo", &AudioManagers::SetBomNo);
    type.Method("SetXiGas", &AudioManagers::SetXiGas);
}

void AudioManagers::Awake() {
    // Set in Awake, ahead of Start, so that others can reach the service early. A later instance
    // would replace this one.
    Ins = this;
    lk::DontDestroyOnLoad(gameObject());
}

void AudioManagers::Start() { SetMusicSfx(Pref::GetMussic(), Pref::GetSfx()); }

// Whenever the selected track is not the looping menu music and nothing plays, it starts.
void AudioManagers::Update() {
    if (!IsCheck && Music && !Music->isPlaying()) StartAudioGame(false);
}

void AudioManagers::SetSfx(lk::ClipRef ac, float volue) {
    // The null test lets callers pass the result of Pick straight on.
    if (SFX && ac) SFX->PlayOneShot(std::move(ac), volue);
}

// Leaves loop and IsCheck as they were: a clip set after the menu track loops, one set after the
// game track plays once and then gives way to the menu track.
void AudioManagers::SetMusic(lk::ClipRef ac, float volue) {
    if (!Music) return;
    Music->Stop();
    Music->clip = std::move(ac);
    Music->volume = volue;
    Music->Play();
}

void AudioManagers::SetMusicSfx(bool music, bool sfx) {
    // Muting leaves the clip, the loop flag and IsCheck alone.
    if (Music) Music->mute = !music;
    if (SFX) SFX->mute = !sfx;
}

// True picks the game track, played once, and sets IsCheck to false; false picks the menu track,
// looped, and sets IsCheck to true. loop is set first so that it holds when SetMusic starts
// playing.
void AudioManagers::StartAudioGame(bool check) {
    if (Music) Music->loop = !check;
    SetMusic(check ? BackGroudGame : BackGroudMenu, 1.f);
    IsCheck = !check;
}

void AudioManagers::GoHome() {
    // Stopped before the click is played, or the click would be cut off too.
    if (SFX) SFX->Stop();
    SetSfx(ButtonClick, 1.f);
    StartAudioGame(true);
}

lk::ClipRef AudioManagers::Pick(const std::vector<lk::ClipRef>& clips) {
    if (clips.empty()) return nullptr;  // an empty roster entry plays nothing
    // Relies on Range leaving out its upper end: with 3 clips the index must be 0 to 2.
    return clips[lk::Random::Range(0, static_cast<int>(clips.size()))];
}

// The list is taken by value because the sequence lives on after its caller returns. Clips start
// at about 0, 0.3, 0.6 and 0.9 seconds, each picked anew, so one may repeat.
lk::Sequence AudioManagers::PlayFourTimes(std::vector<lk::ClipRef> clips) {
    for (int i = 0; i < 4; ++i) {
        if (i > 0) co_await lk::Wait(0.3f);
        SetSfx(Pick(clips), 1.f);
    }
}

void AudioManagers::SetBomNo() { StartSequence(PlayFourTimes(No)); }
void AudioManagers::SetXiGas() { StartSequence(PlayFourTimes(Khoi)); }
// Unlike SetBomNo and SetXiGas, these hand a random clip to the caller and play nothing.
lk::ClipRef AudioManagers::SetNo() { return Pick(No); }
lk::ClipRef AudioManagers::SetKhoi() { return Pick(Khoi); }
lk::ClipRef AudioManagers::GetChit() { return Pick(Chitchit); }
