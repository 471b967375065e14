// EventUi's map 2 handlers: the lift, the cable car, the eggs' nest, the lamps and their sockets,
// and the conveyor game with its baskets and scanner dock.
//
// Those whose map 2 scripts are not part of the game yet only log.
#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/Pref.h"
#include "interface/UiManager.h"
#include "player/EventUi.h"

void EventUi::SetMoveElevator() {
    NotInGameYet("SetMoveElevator", "map 2's lift");
}

void EventUi::SetMoveCapTreo() {
    NotInGameYet("SetMoveCapTreo", "map 2's cable car");
}

void EventUi::DatTrung() {
    NotInGameYet("DatTrung", "map 2's next room");
}

void EventUi::LightOfMap() {
    Items* selected = item.get();
    DataController* data = DataController::ins.get();
    if (!selected || !data || data->ItemsMap2 > 0) return;  // one lamp at a time
    data->SetItemsMap2(1, true, static_cast<int>(selected->IdItemMap2));
    // Lamp 3 wins mini-level 1 (Map2Mini1.SetWin), not part of the game yet.
    if (selected->IdItemMap2 == IdItemMap2::Light1 && Pref::GetPointSave() == 10) {
        Pref::SetPointSave(12);
        Pref::SetCheckSave(1);
        MapController* maps = MapController::Ins.get();
        if (Map2Mini3* maze = maps ? maps->Mini3.get() : nullptr) maze->RunKagarus();
    }
    TakeItem({.sound = &AudioManagers::DaMove, .popUp = 19, .event = ConstName::LIGHT});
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

void EventUi::CallBack() {
    NotInGameYet("CallBack", "map 2's cable car");
}

namespace {
Map2Mini4* ConveyorLevel() {
    MapController* maps = MapController::Ins.get();
    return maps ? maps->Mini4.get() : nullptr;
}
}  // namespace

void EventUi::Conveyor() {
    Map2Mini4* level = ConveyorLevel();
    if (!level) return;
    if (GameController* game = GameController::ins.get()) game->BangChuyen(true);
    level->StartRunGame();
    SetStatusConveyor(true, 0.5f);
}

void EventUi::GetBasket() {
    Items* selected = item.get();
    MasketItem* basket = selected ? selected->GetComponent<MasketItem>() : nullptr;
    DataController* data = DataController::ins.get();
    if (!basket || !data) return;
    if (data->AddBasket(basket->GetId()))
        if (UiManager* ui = UiManager::ins.get()) ui->SetHandle(2, true);
}

void EventUi::DatBasket() {
    if (Map2Mini4* level = ConveyorLevel()) level->SetDuaBasket();
}

void EventUi::SetStatusConveyor(bool status, float time) {
    SetBangChuyen(status, time);
}

void EventUi::SetBangChuyen(bool status, float time) {
    Invoke(time, [this, status] {
        if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->SetConveyor(status);
    });
}
