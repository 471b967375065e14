// EventUi's item handlers, one per item kind, and its mode switches, exit button and timed
// operations. Each handler works on the selected item (`item`) and the game's singletons; the
// interact button hides itself after any of them, whether or not its precondition held.
//
// Sections: common steps · handlers by item kind · drone and player · wire panel · timed
// operations
//
// Some handlers drive mechanisms the game does not have yet (doors, the wheel, lifts, the cable
// car, the conveyor game, map scripts). Their calls are left out; where what would remain
// pretends (a stone sound for a stone that does not move) or strands the player (a close-up
// view nothing ends), the whole handler waits for its mechanism and only logs.
#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "interface/UiManager.h"
#include "levels/Btn_OpenDoor.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "player/EventUi.h"

// ---- common steps ------------------------------------------------------------------------------

void EventUi::HideItem() {
    if (Items* selected = item.get()) selected->gameObject().SetActive(false);
}

void EventUi::RetireItem() {
    if (Items* selected = item.get()) selected->gameObject().SetTag(ConstName::None);
}

void EventUi::MoveOutOfProbe() {
    if (Items* selected = item.get())
        selected->gameObject().SetLayer(lk::Layers::NameToLayer(ConstName::EtcLayer));
}

void EventUi::PopUp(int id, const std::string& reward) {
    if (UiManager* ui = UiManager::ins.get()) ui->SetPopUp(id, reward);
}

std::string EventUi::ItemReward() const {
    const Items* selected = item.get();
    return selected ? selected->Reward() : ConstName::CheckWatchAdsPopUp[0];
}

void EventUi::PlaySfx(lk::ClipRef AudioManagers::*clip) {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->*clip, 1);
}

void EventUi::NotInGameYet(const char* handler, const char* needs) {
    lk::Log::Info(std::string("EventUi.") + handler + ": needs " + needs +
                  ", not part of the game yet");
}

// ---- handlers by item kind ---------------------------------------------------------------------

void EventUi::GetCard() {
    Items* selected = item.get();
    if (!selected) return;
    if (GameController* game = GameController::ins.get())
        game->SetCard(static_cast<int>(selected->IdCard));
    UiManager* ui = UiManager::ins.get();
    if (ui) ui->DisPlayerData();
    HideItem();
    // Key icon 0 (KeyUis, the reward pop-ups' key icons) is not part of the game yet.
    PlaySfx(&AudioManagers::PickItem);
    if (selected->IdPopUp != -1) PopUp(selected->IdPopUp, "X2Speed");
    AnalyticsSet::SetItem(ConstName::CardItem);
}

void EventUi::GetController() {
    UiManager* ui = UiManager::ins.get();
    if (ui && ui->dieuKhien) ui->dieuKhien->SetActive(true);
    if (GameController* game = GameController::ins.get()) {
        game->CheckDieuKhien = true;
        game->CheckGetDrone();
    }
    HideItem();
    PlaySfx(&AudioManagers::PickItem);
    PopUp(2, ItemReward());
    AnalyticsSet::SetItem(ConstName::ControllerItem);
}

void EventUi::GetPin() {
    Items* selected = item.get();
    if (!selected) return;
    const int number = NumberInName(selected->gameObject().name());
    if (number < 0) return;  // a pin whose name carries no number
    if (GameController* game = GameController::ins.get()) game->SetPin(number);
    HideItem();
    if (FirstPin) {
        PopUp(1, "X2Speed");
        AnalyticsSet::SetItem("Pin_2");
    } else {
        PopUp(0, "Get1Pin");
        FirstPin = true;
        AnalyticsSet::SetItem("Pin_1");
    }
    PlaySfx(&AudioManagers::PickItem);
}

void EventUi::OpenDoorDrone() {
    const Items* selected = item.get();
    const Btn_OpenDoor* button = selected ? selected->GetComponent<Btn_OpenDoor>() : nullptr;
    GameController* game = GameController::ins.get();
    if (button && game) game->SetDroneMove(button->target);
}

void EventUi::BangDien() {
    if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->CheckNoiDay = true;
    if (GameController* game = GameController::ins.get()) game->SetNoiDay(true, 1);
    MoveOutOfProbe();
    if (UiManager* ui = UiManager::ins.get()) ui->SetExit(true);
    // Map 1's tutorial hint 0 (Map1.SetTutorial) is not part of the game yet.
}

void EventUi::GetEgg() {
    PlaySfx(&AudioManagers::PickItem);
    DataController* data = DataController::ins.get();
    if (!data) return;
    const int eggs = data->SetEgg();
    if (UiManager* ui = UiManager::ins.get()) ui->SetIconUi(2, std::to_string(eggs) + "/3", 1);
    HideItem();
    AnalyticsSet::SetItem(ConstName::EGG);
}

void EventUi::VoLang() {
    NotInGameYet("VoLang", "the steering wheel");
}

void EventUi::OpenDoor() {
    NotInGameYet("OpenDoor", "the door button");
}

void EventUi::DapThang() {
    NotInGameYet("DapThang", "the stair repair and the lucky wheel");
}

void EventUi::GetManhThang() {
    if (DataController* data = DataController::ins.get()) data->SetManhCauThangIndex();
    // Key icon 2 (KeyUis) is not part of the game yet.
    HideItem();
    PlaySfx(&AudioManagers::PickItem);
    AnalyticsSet::SetItem(ConstName::THANGGAY);
}

void EventUi::GetBua() {
    if (DataController* data = DataController::ins.get()) data->SetBua = true;
    HideItem();
    // Key icon 3 (KeyUis) is not part of the game yet.
    PlaySfx(&AudioManagers::PickItem);
    if (UiManager* ui = UiManager::ins.get()) ui->SetBua();
    AnalyticsSet::SetItem(ConstName::BUA);
}

// Using up a carried wheel with nothing to mount it on would lose the wheel.
void EventUi::SetVoLang() {
    NotInGameYet("SetVoLang", "the wheel mount");
}

void EventUi::GetVoLang() {
    if (DataController* data = DataController::ins.get()) data->VoLang += 1;
    HideItem();
    PlaySfx(&AudioManagers::PickItem);
    PopUp(14, "X2Speed");
    AnalyticsSet::SetItem(ConstName::VOLANG);
}

void EventUi::SetStone() {
    NotInGameYet("SetStone", "the stone's path move");
}

void EventUi::SetMoveElevator() {
    NotInGameYet("SetMoveElevator", "map 2's lift");
}

void EventUi::SetMoveCapTreo() {
    NotInGameYet("SetMoveCapTreo", "map 2's cable car");
}

void EventUi::DatTrung() {
    NotInGameYet("DatTrung", "map 2's next room");
}

void EventUi::CanGatMoMap() {
    Items* selected = item.get();
    if (!selected) return;
    const int room = static_cast<int>(selected->IdRoom);
    Pref::SetPointSave(room);
    Pref::SetCheckSave(1);
    // The lever's own door (ControllerDoor.OpenDoor) is not part of the game yet.
    if (UiManager* ui = UiManager::ins.get()) StartSequence(ui->StartConverMap(0, 1, 1));
    switch (room) {
        case 11:
            PopUp(23, "X2Speed");
            break;
        case 10:
            PopUp(18, "X2Speed");
            break;
        case 8:
            PopUp(24, "X2Speed");
            break;
        default:
            break;
    }
    item = nullptr;
}

void EventUi::LightOfMap() {
    Items* selected = item.get();
    DataController* data = DataController::ins.get();
    if (!selected || !data || data->ItemsMap2 > 0) return;  // one lamp at a time
    data->SetItemsMap2(1, true, static_cast<int>(selected->IdItemMap2));
    PopUp(19, "X2Speed");
    // Lamp 3 wins mini-level 1 (Map2Mini1.SetWin), not part of the game yet.
    if (selected->IdItemMap2 == IdItemMap2::Light1 && Pref::GetPointSave() == 10) {
        Pref::SetPointSave(12);
        Pref::SetCheckSave(1);
        // The maze's pursuers (Map2Mini3.RunKagarus) are not part of the game yet.
    }
    HideItem();
    PlaySfx(&AudioManagers::DaMove);
    AnalyticsSet::SetItem(ConstName::LIGHT);
}

void EventUi::place_lights() {
    Items* selected = item.get();
    DataController* data = DataController::ins.get();
    if (!selected || !data || data->ItemsMap2 < 0) return;  // no lamp carried
    // The socket's light (LightMap.TurnLight) is not part of the game yet.
    data->Place_light(static_cast<int>(selected->IdLightDone));
    PopUp(20, "X2Speed");
    RetireItem();
    PlaySfx(&AudioManagers::CurrentBook);
}

void EventUi::Switch() {
    NotInGameYet("Switch", "the switch");
}

void EventUi::CallBack() {
    NotInGameYet("CallBack", "map 2's cable car");
}

void EventUi::Conveyor() {
    NotInGameYet("Conveyor", "the conveyor game");
}

void EventUi::GetBasket() {
    NotInGameYet("GetBasket", "the conveyor game's baskets");
}

void EventUi::DatBasket() {
    NotInGameYet("DatBasket", "the conveyor game");
}

// ---- drone and player --------------------------------------------------------------------------

void EventUi::Drone() {
    PlaySfx(&AudioManagers::ButtonClick);
    GameController* game = GameController::ins.get();
    if (!game) return;
    if (game->CheckPlayer)
        SetDrone();
    else
        SetPlayer();
}

void EventUi::SetDrone() {
    if (SetCamControl* look = setCamControlDrone.get()) look->moveCamPath = false;
    if (UiManager* ui = UiManager::ins.get()) ui->Player(false);
    if (DroneMovement* body = drone.get()) body->canMove = true;
    if (GameController* game = GameController::ins.get()) game->SetDrone();
    SetPlayerActive(false, 0);
}

void EventUi::SetPlayer() {
    if (UiManager* ui = UiManager::ins.get()) ui->Player(true);
    if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->SetEnabled(true);
    if (GameController* game = GameController::ins.get()) game->SetPlayer();
    if (SetCamControl* look = setCamControlDrone.get()) look->moveCamPath = true;
    SetPlayerActive(true, 0);
    if (DroneMovement* body = drone.get()) body->canMove = false;
}

void EventUi::SetPlayerActive(bool status, float time) {
    Invoke(time, [this, status] {
        lk::NightVision* filter = camFiter.get();
        if (filter) filter->SetEnabled(!status);
        if (status) return;
        if (UiManager* ui = UiManager::ins.get()) ui->DisPlayBtn_DroneMove(false);
        if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->SetEnabled(false);
    });
}

// ---- wire panel --------------------------------------------------------------------------------

void EventUi::Btn_Exit() {
    if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->CheckNoiDay = false;
    GameController* game = GameController::ins.get();
    if (game) game->SetNoiDay(false, 0);
    // Putting the panel back on layer "Default" is map 1's (Map1.SetTagBangDien), not part of
    // the game yet.
    if (UiManager* ui = UiManager::ins.get()) ui->SetExit(false);
    if (game) game->SetCountday(1);
}

// ---- timed operations --------------------------------------------------------------------------

void EventUi::SetStatusConveyor(bool status, float time) {
    SetBangChuyen(status, time);
}

void EventUi::SetBangChuyen(bool status, float time) {
    Invoke(time, [this, status] {
        if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->SetConveyor(status);
    });
}

void EventUi::startPopUp(int id, std::string gift, float time) {
    Invoke(time, [this, id, gift] { PopUp(id, gift); });
}
