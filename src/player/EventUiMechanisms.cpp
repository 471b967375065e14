// EventUi's mechanisms: the doors, panels, wheels, stones, levers and switches worked in place,
// each on the component the selected item carries (src/levels/).
#include "audiovisual/AudioManagers.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/Pref.h"
#include "interface/UiManager.h"
#include "levels/Btn_OpenDoor.h"
#include "levels/DoorControls.h"
#include "levels/OpenDoor.h"
#include "levels/PuzzlePieces.h"
#include "levels/maps/Map1.h"
#include "player/EventUi.h"

// The target is handed to the game as the button holds it. With no selection, no Btn_OpenDoor on
// it or no game controller, nothing moves.
void EventUi::OpenDoorDrone() {
    const Items* selected = item.get();
    const Btn_OpenDoor* button = selected ? selected->GetComponent<Btn_OpenDoor>() : nullptr;
    GameController* game = GameController::ins.get();
    if (button && game) game->SetDroneMove(button->target);
}

// Enters the wire panel view, and Btn_Exit is its counterpart: it clears CheckNoiDay, calls
// SetNoiDay with false, hides the exit button and has Map1 deal with the panel's tag. A state
// added here needs its reverse there.
void EventUi::BangDien() {
    if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->CheckNoiDay = true;
    if (GameController* game = GameController::ins.get()) game->SetNoiDay(true, 1);
    MoveOutOfProbe();
    if (UiManager* ui = UiManager::ins.get()) ui->SetExit(true);
    if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
        maps->Map1->SetTutorial(0);
}

// The music change needs both the game and the audio manager. The wheel is retired even without
// them, so it loses its tag after one use.
void EventUi::VoLang() {
    GameController* game = GameController::ins.get();
    if (game) {
        game->RoVoLang(true);
        if (AudioManagers* audio = AudioManagers::Ins.get()) game->SetMusic(audio->story4, 1, 0);
    }
    RetireItem();
    if (UiManager* ui = UiManager::ins.get()) ui->SetVoLang();
}

// Works on the `openDoor` reference and not on `item`, unlike most handlers here. The button's
// Open flag is only read, so setting it is left to other code.
void EventUi::OpenDoor() {
    const Btn_OpenDoor* button = openDoor.get();
    if (!button || button->Open) return;  // a button pressed already opened its door
    if (::OpenDoor* door = button->OpenDoor.get()) door->Fn_OpenDoor();
}

void EventUi::DapThang() {
    DataController* data = DataController::ins.get();
    // SetThang is both the test and the gate: when it returns false, the repair view, the lucky
    // wheel and the pop-up are all skipped.
    if (!data || !data->SetThang()) return;  // the hammer and a stair piece are needed
    if (GameController* game = GameController::ins.get()) game->SetDapThang(true);
    if (UiManager* ui = UiManager::ins.get()) ui->SetLucKyWheel(true);
    PopUp(13, "X2Speed");
}

// The leading `::` is needed because inside this class the plain name SetVoLang finds the method,
// not the component type. The same holds for `::OpenDoor` and `::Switch` in this file.
void EventUi::SetVoLang() {
    Items* selected = item.get();
    ::SetVoLang* socket = selected ? selected->GetComponent<::SetVoLang>() : nullptr;
    DataController* data = DataController::ins.get();
    // A socket takes a carried wheel only when it can mount it.
    if (!socket || !data || !data->GetVolang()) return;
    socket->SetVoLangAc();
    PlaySfx(&AudioManagers::CurrentBook);
}

void EventUi::SetStone() {
    Items* selected = item.get();
    if (!selected) return;
    if (Store* stone = selected->GetComponent<Store>()) stone->MoveObject();
    // Changes the stone's layer rather than its tag, so the stone stays visible and keeps its tag.
    MoveOutOfProbe();
    PopUp(15, "X2Speed");
    PlaySfx(&AudioManagers::DaMove);
}

// Saves the lever's room as the checkpoint before the door and the map change start, so a revive
// during the change already reads the new point. Room 10, for example, stores point 10 and shows
// pop-up 18, while a room other than 8, 10 or 11 is saved without a pop-up.
void EventUi::CanGatMoMap() {
    Items* selected = item.get();
    if (!selected) return;
    const int room = static_cast<int>(selected->IdRoom);
    Pref::SetPointSave(room);
    Pref::SetCheckSave(1);
    if (ControllerDoor* lever = selected->GetComponent<ControllerDoor>()) lever->OpenDoor();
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
    // Cleared last, since the steps above still need the selection. Afterwards HideItem,
    // RetireItem and MoveOutOfProbe find no item and do nothing until another is selected.
    item = nullptr;
}

void EventUi::Switch() {
    Items* selected = item.get();
    if (!selected) return;
    if (::Switch* lever = selected->GetComponent<::Switch>()) lever->OpenSwitch();
    // The tag becomes None whether or not a Switch component was found, so the lever counts as
    // used after one press.
    RetireItem();
}

// The wire panel's exit button.
void EventUi::Btn_Exit() {
    if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->CheckNoiDay = false;
    GameController* game = GameController::ins.get();
    if (game) game->SetNoiDay(false, 0);
    if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
        maps->Map1->SetTagBangDien();
    if (UiManager* ui = UiManager::ins.get()) ui->SetExit(false);
    // Comes after SetNoiDay(false, 0), so the wire mode has been ended before the game is told to
    // count.
    if (game) game->SetCountday(1);
}
