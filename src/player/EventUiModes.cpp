// EventUi's drone/player switch: the HUD layout, the cameras, the drone's look path, the
// night-vision filter and the view probe change together.
#include "core/GameController.h"
#include "interface/UiManager.h"
#include "player/EventUi.h"

void EventUi::Drone() {
    PlaySfx(&AudioManagers::ButtonClick);
    GameController* game = GameController::ins.get();
    if (!game) return;
    // CheckPlayer is true while the player is the one being controlled, so the button then goes
    // over to the drone, and otherwise back.
    if (game->CheckPlayer)
        SetDrone();
    else
        SetPlayer();
}

// Each setting here has its reverse in SetPlayer, and the two must be kept in step. The probe is
// the exception in form: SetPlayer enables it directly, while here SetPlayerActive(false) turns it
// off.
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

// The filter is on exactly when `status` is false, that is, in drone mode. Going back to the
// player only switches it off, because SetPlayer has enabled the probe itself. The drone branch
// also hides the drone move button. Objects are looked up when the delay ends.
void EventUi::SetPlayerActive(bool status, float time) {
    Invoke(time, [this, status] {
        lk::NightVision* filter = camFiter.get();
        if (filter) filter->SetEnabled(!status);
        if (status) return;
        if (UiManager* ui = UiManager::ins.get()) ui->DisPlayBtn_DroneMove(false);
        if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->SetEnabled(false);
    });
}
