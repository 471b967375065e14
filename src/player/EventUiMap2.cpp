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
#include "levels/Lifts.h"
#include "player/EventUi.h"

namespace {
constexpr float kBoardingTime = 1.6f;  // from using the cable to the car's departure
}  // namespace

// The button's number is parsed from the item's object name and passed to the lift as it is. It is
// checked before the pop-up, so a button without a number does nothing at all.
void EventUi::SetMoveElevator() {
    Items* selected = item.get();
    if (!selected) return;
    const int button = NumberInName(selected->gameObject().name());
    if (button < 0) return;  // a lift button whose name carries no number
    PopUp(22, "X2Speed");
    if (::Map2* hub = MapController::Hub())
        if (ControllerElevator* lift = hub->Elevator.get()) lift->StartMove(button);
}

// The camera ride starts at once, while the hub is given the boarding delay of 1.6 s. The selected
// item is not read or retired here, so the cable's object keeps its tag.
void EventUi::SetMoveCapTreo() {
    if (GameController* game = GameController::ins.get()) game->truotCam();
    if (::Map2* hub = MapController::Hub()) hub->StartTruotCam(kBoardingTime);
    PopUp(17, "X2Speed");
}

// Retiring changes the item's tag to None and leaves the object visible, unlike a pick-up, which
// hides it.
void EventUi::DatTrung() {
    RetireItem();
    if (UiManager* ui = UiManager::ins.get()) ui->SetDattrung();
    if (::Map2* hub = MapController::Hub()) hub->SetUnLockMap2();
}

// The lamp's effects on the levels come first and the common pick-up steps last. The carried count
// must be tested before SetItemsMap2, because a refused lamp has to stay in the scene with no
// pop-up, sound or event.
void EventUi::LightOfMap() {
    Items* selected = item.get();
    DataController* data = DataController::ins.get();
    if (!selected || !data || data->ItemsMap2 > 0) return;  // one lamp at a time
    data->SetItemsMap2(1, true, static_cast<int>(selected->IdItemMap2));
    if (selected->IdItemMap2 == IdItemMap2::Light3)
        if (Map2Mini1* slope = MapController::Slope()) slope->SetWin();
    // The checkpoint moves on only from 10: with 10 saved, Light1 stores 12 and sets the pursuers
    // running, while with 8 or 12 saved it is just picked up. ReviveEvent gives 10 and 12 the same
    // name, so revive reports stay the same across this step.
    if (selected->IdItemMap2 == IdItemMap2::Light1 && Pref::GetPointSave() == 10) {
        Pref::SetPointSave(12);
        Pref::SetCheckSave(1);
        MapController* maps = MapController::Ins.get();
        if (Map2Mini3* maze = maps ? maps->Mini3.get() : nullptr) maze->RunKagarus();
    }
    TakeItem({.sound = &AudioManagers::DaMove, .popUp = 19, .event = ConstName::LIGHT});
}

// The lamp's id in the socket comes from the socket's own IdLightDone, not from the lamp carried.
// The socket is retired by tag and stays visible.
void EventUi::place_lights() {
    Items* selected = item.get();
    DataController* data = DataController::ins.get();
    if (!selected || !data || data->ItemsMap2 < 0) return;  // no lamp carried
    if (LightMap* lamp = selected->gameObject().GetComponent<LightMap>()) lamp->TurnLight();
    data->Place_light(static_cast<int>(selected->IdLightDone));
    PopUp(20, "X2Speed");
    RetireItem();
    PlaySfx(&AudioManagers::CurrentBook);
}

void EventUi::CallBack() {
    if (::Map2* hub = MapController::Hub()) hub->MoveAgain();
    PopUp(21, "X2Speed");
}

namespace {
// Null when there is no map controller or it holds no Mini4, so callers must test the result.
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
    // The probe enters conveyor mode half a second after the level has started.
    SetStatusConveyor(true, 0.5f);
}

void EventUi::GetBasket() {
    Items* selected = item.get();
    MasketItem* basket = selected ? selected->GetComponent<MasketItem>() : nullptr;
    DataController* data = DataController::ins.get();
    if (!basket || !data) return;
    // The HUD handle appears only when AddBasket accepts the id, and a refused basket changes
    // nothing on the HUD here.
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
    // The probe is looked up when the delay ends, not when it is scheduled, so one that has gone
    // by then is skipped.
    Invoke(time, [this, status] {
        if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->SetConveyor(status);
    });
}
