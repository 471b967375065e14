/*
 * Decides whether a door may open, then runs the opening effects and sets the animator's status.
 * Fn_OpenDoor picks one of three routes, for two buttons, a key card or a plain button, and each
 * successful route goes through Fn_OpenAni, which starts the animation a frame later. OpenNow and
 * CloseNow bypass these checks and effects and set the door and its button directly.
 */
#include "levels/OpenDoor.h"
#include "levels/maps/Map1.h"

#include <string>

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "interface/UiManager.h"
#include "levels/Btn_OpenDoor.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/core/EntryAt.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "player/EventUi.h"

LK_REGISTER_COMPONENT(OpenDoor) {
    type.Field("animator", &OpenDoor::animator);
    type.Field("Btn_OpenDoor", &OpenDoor::Btn_OpenDoor);
    type.Field("Card", &OpenDoor::Card);
    type.Field("DoubleButtonOpen", &OpenDoor::DoubleButtonOpen);
    type.Field("Btn_OpenDoors", &OpenDoor::Btn_OpenDoors);
    type.Field("idPop", &OpenDoor::idPop);
    type.Field("EnumGetGift", &OpenDoor::EnumGetGift);
    type.Field("walls", &OpenDoor::walls);
    type.Field("idCard", &OpenDoor::idCard);
    type.Field("idDoor", &OpenDoor::idDoor);
    type.Method("Fn_OpenDoor", &OpenDoor::Fn_OpenDoor);
    type.Method("SetAniDoor", &OpenDoor::SetAniDoor);
    type.Method("Fn_CloseDoor", &OpenDoor::Fn_CloseDoor);
    type.Method("OpenNow", &OpenDoor::OpenNow);
    type.Method("CloseNow", &OpenDoor::CloseNow);
}

namespace {
void PlaySfx(lk::ClipRef AudioManagers::*clip) {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->*clip, 1);
}
}  // namespace

void OpenDoor::Start() {
    // The button's card kind replaces the value set on the door, so the two cannot disagree once
    // the door has started.
    if (::Btn_OpenDoor* button = Btn_OpenDoor.get()) idCard = static_cast<int>(button->IdCard);
}

// The two-button test comes first, so such a door ignores Card and its blocker. Pressing one
// button returns without effect; the call made once both are Open unlocks both and opens the door.
void OpenDoor::Fn_OpenDoor() {
    if (DoubleButtonOpen) {
        ::Btn_OpenDoor* first = lk::EntryAt(Btn_OpenDoors, 0, "OpenDoor.Btn_OpenDoors");
        ::Btn_OpenDoor* second = lk::EntryAt(Btn_OpenDoors, 1, "OpenDoor.Btn_OpenDoors");
        if (!first || !second || !first->Open || !second->Open) return;
        Fn_OpenAni();
        first->SetUnLock();
        second->SetUnLock();
        return;
    }
    if (Card) {
        OpenCardDoor();
        return;
    }
    if (::Btn_OpenDoor* button = Btn_OpenDoor.get()) button->SetUnLock();
    if (lk::GameObject* wall = walls.get()) wall->SetActive(false);
    Fn_OpenAni();
}

// Without a card the error sound plays and nothing changes. With one card left, the count drops to
// 0 and a second door of the same kind will refuse.
void OpenDoor::OpenCardDoor() {
    GameController* game = GameController::ins.get();
    int* cards = game ? lk::EntryAt(game->card, idCard, "GameController.card") : nullptr;
    if (!cards || *cards <= 0) {
        PlaySfx(&AudioManagers::Door_error);
        return;
    }
    if (::Btn_OpenDoor* button = Btn_OpenDoor.get()) button->SetUnLock();
    PlaySfx(&AudioManagers::BtnOpen);
    *cards -= 1;
    UiManager* ui = UiManager::ins.get();
    // Called after the card is taken, so the display works from the reduced count.
    if (ui) ui->DisPlayerData();
    Fn_OpenAni();
    if (lk::GameObject* wall = walls.get()) wall->SetActive(false);
    if (idDoor != -1)
        AnalyticsSet::SetLogEvent(ConstName::CLICK_BUTTON_KEYCARD + std::to_string(idDoor));
    // Door 0 also moves the story on, with SetChimMove, new music and a notification. The game
    // pointer needs no second test here, because a card entry was found through it.
    if (idDoor == 0) {
        if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
            maps->Map1->SetChimMove();
        if (AudioManagers* audio = AudioManagers::Ins.get()) game->SetMusic(audio->story3, 1, 1);
        if (ui) ui->SetNotifiCation(3);
    }
}

void OpenDoor::Fn_OpenAni() {
    if (idPop != -1) {
        // The enum value is used as an index into the pop-up names, so it is checked against the
        // table's size first.
        const size_t gift = static_cast<size_t>(EnumGetGift);
        if (EventUi* events = EventUi::instance.get();
            events && gift < ConstName::CheckWatchAdsPopUp.size())
            events->startPopUp(idPop, ConstName::CheckWatchAdsPopUp[gift], 0);
    }
    if (::Btn_OpenDoor* button = Btn_OpenDoor.get()) {
        if (button->IdDoor == 1)
            if (UiManager* ui = UiManager::ins.get()) ui->SetUiMission(2);
        // Without its tag the button no longer matches checks that look for it by tag. OpenNow
        // leaves the tag alone.
        button->gameObject().SetTag(ConstName::None);
    }
    StartSequence(OpenNextFrame());
}

// The wait puts the animator change one frame after the pop-up and button changes made by
// Fn_OpenAni.
lk::Sequence OpenDoor::OpenNextFrame() {
    co_await lk::WaitFrame();
    SetAniDoor(1);
}

void OpenDoor::SetAniDoor(int status) {
    if (lk::Animator* ani = animator.get()) ani->SetInteger(ConstName::Status, status);
}

void OpenDoor::Fn_CloseDoor() {
    SetAniDoor(2);
}

void OpenDoor::OpenNow() {
    SetAniDoor(1);
    if (::Btn_OpenDoor* button = Btn_OpenDoor.get()) button->SetUnLock();
}

// Unlike Fn_CloseDoor, which only sets the animator, this also locks the button again.
void OpenDoor::CloseNow() {
    SetAniDoor(2);
    if (::Btn_OpenDoor* button = Btn_OpenDoor.get()) button->SetLock();
}
