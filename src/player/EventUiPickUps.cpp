// EventUi's pick-ups: the items taken into the player's hands. Each handler does what is special
// to its item, then TakeItem does what every pick-up does.
#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "interface/UiManager.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/scene/GameObject.h"
#include "player/EventUi.h"

void EventUi::TakeItem(const PickUp& pickUp) {
    HideItem();
    if (pickUp.sound) PlaySfx(pickUp.sound);
    if (pickUp.popUp != -1) PopUp(pickUp.popUp, pickUp.reward);
    if (pickUp.event) AnalyticsSet::SetItem(pickUp.event);
}

// Key icons 0 (card), 2 (stair piece) and 3 (hammer) belong to the reward pop-ups' KeyUis, which
// are not part of the game yet.

void EventUi::GetCard() {
    Items* selected = item.get();
    if (!selected) return;
    if (GameController* game = GameController::ins.get())
        game->SetCard(static_cast<int>(selected->IdCard));
    if (UiManager* ui = UiManager::ins.get()) ui->DisPlayerData();
    TakeItem({.popUp = selected->IdPopUp, .event = ConstName::CardItem});
}

void EventUi::GetController() {
    UiManager* ui = UiManager::ins.get();
    if (ui && ui->dieuKhien) ui->dieuKhien->SetActive(true);
    if (GameController* game = GameController::ins.get()) {
        game->CheckDieuKhien = true;
        game->CheckGetDrone();
    }
    TakeItem({.popUp = 2, .reward = ItemReward(), .event = ConstName::ControllerItem});
}

void EventUi::GetPin() {
    Items* selected = item.get();
    if (!selected) return;
    const int number = NumberInName(selected->gameObject().name());
    if (number < 0) return;  // a pin whose name carries no number
    if (GameController* game = GameController::ins.get()) game->SetPin(number);
    const bool first = !FirstPin;
    FirstPin = true;
    TakeItem(first ? PickUp{.popUp = 0, .reward = "Get1Pin", .event = "Pin_1"}
                   : PickUp{.popUp = 1, .event = "Pin_2"});
}

void EventUi::GetEgg() {
    PlaySfx(&AudioManagers::PickItem);  // before the count, which needs the data manager
    DataController* data = DataController::ins.get();
    if (!data) return;
    const int eggs = data->SetEgg();
    if (UiManager* ui = UiManager::ins.get()) ui->SetIconUi(2, std::to_string(eggs) + "/3", 1);
    TakeItem({.sound = nullptr, .event = ConstName::EGG});
}

void EventUi::GetManhThang() {
    if (DataController* data = DataController::ins.get()) data->SetManhCauThangIndex();
    TakeItem({.event = ConstName::THANGGAY});
}

void EventUi::GetBua() {
    if (DataController* data = DataController::ins.get()) data->SetBua = true;
    if (UiManager* ui = UiManager::ins.get()) ui->SetBua();  // its icon and reward pop-up
    TakeItem({.event = ConstName::BUA});
}

void EventUi::GetVoLang() {
    if (DataController* data = DataController::ins.get()) data->VoLang += 1;
    TakeItem({.popUp = 14, .event = ConstName::VOLANG});
}
