/*
 * Other code reaches the one live instance through Ins and either names a clip field in a call to
 * SetSfx or SetMusic, or calls a method that chooses the clip itself. Ins is empty until Awake has
 * run, so callers test it first.
 */
#pragma once
// The game's sound service: the music source, the effects source and every clip by role.
// Created at start-up and kept across scene loads.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

class AudioManagers : public lk::Component {
public:
    static inline lk::Ref<AudioManagers> Ins;

    lk::Ref<lk::AudioSource> SFX;
    lk::Ref<lk::AudioSource> Music;
    // True while the looping menu track is the chosen one; false lets Update start that track when
    // the music falls silent.
    bool IsCheck = false;

    lk::ClipRef BackGroudMenu, BackGroudGame;
    lk::ClipRef story1, story2, story3, story4, story5, story6, story7, story8, story9;
    lk::ClipRef Jump, FootStep, PickItem, OpenDoor, ButtonClick, BtnOpen, Door_error;
    lk::ClipRef ChimAttack, ChimQuy, LosedGame, ThangMay, ThangDiXuong, WinMap, CurrentBook;
    lk::ClipRef OpenTu, QuaiRun, WoodDoor, DuskoKeu, DaMove, Truot, BomNo, Kinhvo;
    // Lists from which one clip is drawn at random; they may be empty.
    std::vector<lk::ClipRef> TiengGo, Khoi, No, Chitchit;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetSfx(lk::ClipRef ac, float volue);
    void SetMusic(lk::ClipRef ac, float volue);
    void SetMusicSfx(bool music, bool sfx);
    void StartAudioGame(bool check);
    void GoHome();
    void SetBomNo();
    void SetXiGas();
    lk::ClipRef SetNo();
    lk::ClipRef SetKhoi();
    lk::ClipRef GetChit();

private:
    lk::Sequence PlayFourTimes(std::vector<lk::ClipRef> clips);
    static lk::ClipRef Pick(const std::vector<lk::ClipRef>& clips);
};
