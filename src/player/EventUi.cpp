// EventUi's core: registration, the dispatch table, selection, the first-interaction tutorial,
// the interact and drone-move buttons, the drone start points and the steps the handlers share.
// The handlers are in the files of their concept (see EventUi.h).
#include "player/EventUi.h"

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/Pref.h"
#include "interface/UiManager.h"
#include "levels/Btn_OpenDoor.h"
#include "platform/core/EntryAt.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"

// Each string is the name that reflection knows a member by, spelled apart from the member
// pointer: renaming the C++ member does not rename it here. The handlers in HandlerTable are not
// registered, as they are reached through the table.
LK_REGISTER_COMPONENT(EventUi) {
    type.Field("idItem", &EventUi::idItem);
    type.Field("item", &EventUi::item);
    type.Field("openDoor", &EventUi::openDoor);
    type.Field("checkFirstGet", &EventUi::checkFirstGet);
    type.Field("CheckFirst", &EventUi::CheckFirst);
    type.Field("ProccessRayCast", &EventUi::ProccessRayCast);
    type.Field("DronePl", &EventUi::DronePl);
    type.Field("Pos", &EventUi::Pos);
    type.Field("AddressPlayer", &EventUi::AddressPlayer);
    type.Field("CheckFirstTele", &EventUi::CheckFirstTele);
    type.Field("CheckFirstDrone", &EventUi::CheckFirstDrone);
    type.Field("FirstPin", &EventUi::FirstPin);
    type.Field("camFiter", &EventUi::camFiter);
    type.Field("setCamControlDrone", &EventUi::setCamControlDrone);
    type.Field("drone", &EventUi::drone);

    type.Method("SetTutorial", &EventUi::SetTutorial);
    type.Method("ResetEventUi", &EventUi::ResetEventUi);
    type.Method("ClickInteract", &EventUi::ClickInteract);
    type.Method("ClickMoveDrone", &EventUi::ClickMoveDrone);
    type.Method("SetDroneStart", &EventUi::SetDroneStart);
    type.Method("Drone", &EventUi::Drone);
    type.Method("SetDrone", &EventUi::SetDrone);
    type.Method("SetPlayer", &EventUi::SetPlayer);
    type.Method("SetPlayerActive", &EventUi::SetPlayerActive);
    type.Method("Btn_Exit", &EventUi::Btn_Exit);
    type.Method("SetStatusConveyor", &EventUi::SetStatusConveyor);
    type.Method("SetBangChuyen", &EventUi::SetBangChuyen);
    type.Method("startPopUp", &EventUi::startPopUp);
    type.Field("CheckShow", &EventUi::CheckShow);
    type.Field("rate", &EventUi::rate);
    type.Field("PlayerMovement", &EventUi::PlayerMovement);
    type.Method("Pause", &EventUi::Pause);
    type.Method("Btn_Continue", &EventUi::Btn_Continue);
    type.Method("ContinueGame", &EventUi::ContinueGame);
    type.Method("SetPause", &EventUi::SetPause);
    type.Method("X2_Speed", &EventUi::X2_Speed);
    type.Method("Get_X2_Speed", &EventUi::Get_X2_Speed);
    type.Method("Revive", &EventUi::Revive);
    type.Method("SetLoadScene", &EventUi::SetLoadScene);
    type.Method("Btn_Home", &EventUi::Btn_Home);
    type.Method("Btn_Tele", &EventUi::Btn_Tele);
    type.Method("WatchAdsPopUp", &EventUi::WatchAdsPopUp);
    type.Method("ClosedPopup", &EventUi::ClosedPopup);
    type.Method("Rate", &EventUi::Rate);
    type.Method("Btn_MaybeLate", &EventUi::Btn_MaybeLate);
    type.Method("Btn_Close", &EventUi::Btn_Close);
}

// Built once, on the first call, and shared from then on. Start copies it into `actions`; a kind
// without an entry there makes ClickInteract return at once.
const std::vector<std::pair<IdItem, EventUi::Handler>>& EventUi::HandlerTable() {
    static const std::vector<std::pair<IdItem, Handler>> table = {
        {IdItem::Card, &EventUi::GetCard},
        {IdItem::Controller, &EventUi::GetController},
        {IdItem::pin, &EventUi::GetPin},
        {IdItem::NutBamDrone, &EventUi::OpenDoorDrone},
        {IdItem::BangDien, &EventUi::BangDien},
        {IdItem::Egg, &EventUi::GetEgg},
        {IdItem::VoLang, &EventUi::VoLang},
        {IdItem::NutBam, &EventUi::OpenDoor},
        {IdItem::NapThang, &EventUi::DapThang},
        {IdItem::ThangGay, &EventUi::GetManhThang},
        {IdItem::Bua, &EventUi::GetBua},
        {IdItem::VoLangSet, &EventUi::SetVoLang},
        {IdItem::VoLangGet, &EventUi::GetVoLang},
        {IdItem::Stone, &EventUi::SetStone},
        {IdItem::NutElevator, &EventUi::SetMoveElevator},
        {IdItem::DayCap, &EventUi::SetMoveCapTreo},
        {IdItem::DatTrung, &EventUi::DatTrung},
        {IdItem::CanGat, &EventUi::CanGatMoMap},
        {IdItem::DenLap, &EventUi::LightOfMap},
        {IdItem::Place_lights, &EventUi::place_lights},
        {IdItem::Switch, &EventUi::Switch},
        {IdItem::CallCap, &EventUi::CallBack},
        {IdItem::BangChuyen, &EventUi::Conveyor},
        {IdItem::Basket, &EventUi::GetBasket},
        {IdItem::DatBasket, &EventUi::DatBasket},
    };
    return table;
}

void EventUi::Awake() {
    instance = this;
}

void EventUi::Start() {
    // The keys are plain ints because idItem is one too, with -1 standing for no selection.
    for (const auto& [kind, handler] : HandlerTable()) actions[static_cast<int>(kind)] = handler;
    // A game resumed from a checkpoint never shows the first-interaction tutorial.
    if (Pref::GetPointSave() != 0) {
        // Both copies are set: SetTutorial and ClickInteract look at the field, while the other
        // branch reads the preference.
        checkFirstGet = 1;
        Pref::SetFirstGet(1);
    } else {
        checkFirstGet = Pref::GetFirstGet();
    }
}

// ---- selection ---------------------------------------------------------------------------------

void EventUi::SetItem(lk::Transform& select) {
    item = select.gameObject().GetComponent<Items>();
    if (!item) {  // a tagged object without its Items: nothing to offer
        ResetEventUi();
        return;
    }
    // ClickInteract goes by idItem and ClickMoveDrone by `item`, so a selection has to set both.
    idItem = static_cast<int>(item->IdItem);
    if (UiManager* ui = UiManager::ins.get()) ui->DisPlayBtn_interact();
    SetTutorial();
    // Fetched for a NutBam alone; it is null when the item has no Btn_OpenDoor beside its Items.
    if (item->IdItem == IdItem::NutBam) openDoor = item->GetComponent<Btn_OpenDoor>();
}

// SetItem calls this on every selection, so two guards are needed: CheckFirst stops a second
// opening in the same scene, and checkFirstGet stops it once the tutorial is done. The first
// selection opens it, a second one before any press finds CheckFirst true and does nothing.
bool EventUi::SetTutorial() {
    if (!CheckFirst && checkFirstGet == 0) {
        CheckFirst = true;
        if (UiManager* ui = UiManager::ins.get()) ui->Settutorial();
    }
    return true;
}

// The value -1 is no key in `actions`, so an interact press after this does nothing until SetItem
// selects again.
void EventUi::ResetEventUi() {
    idItem = -1;
    item = nullptr;
    openDoor = nullptr;
}

// ---- buttons -----------------------------------------------------------------------------------

void EventUi::ClickInteract() {
    // This also absorbs a second press: the first one ends by setting idItem to -1, which has no
    // handler.
    if (!actions.contains(idItem)) return;
    if (checkFirstGet == 0) {  // the first interaction ever closes the tutorial for good
        // The leading :: is needed because the member ProccessRayCast hides the class of the same
        // name.
        if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->IsRun = true;
        // Settutorial with these arguments returns a sequence, which does its work only when the
        // UiManager runs it.
        if (UiManager* ui = UiManager::ins.get()) ui->StartSequence(ui->Settutorial(false, 1, 0));
        Pref::SetFirstGet(1);
        checkFirstGet = 1;
    }
    // The kind is passed by value, so a handler may change the selection while it runs. idItem is
    // cleared after it, and `item` is left as the handler left it.
    RunHandler(idItem);
    if (UiManager* ui = UiManager::ins.get()) ui->Hide_BtnInteract();
    idItem = -1;
}

// Goes by `item` instead of idItem, so it still finds the selected item after an interact press
// has set idItem to -1. It does not touch the first-interaction tutorial.
void EventUi::ClickMoveDrone() {
    PlaySfx(&AudioManagers::ButtonClick);
    if (Items* selected = item.get()) RunHandler(static_cast<int>(selected->IdItem));
    if (UiManager* ui = UiManager::ins.get()) ui->DisPlayBtn_DroneMove(false);
    idItem = -1;
}

// Uses find because operator[] would insert a null handler for an unknown kind, and calling that
// is undefined. A kind without a handler is passed over silently.
void EventUi::RunHandler(int kind) {
    auto handler = actions.find(kind);
    if (handler != actions.end()) (this->*handler->second)();
}

void EventUi::SetDroneStart() {
    // AddressPlayer counts from 1, so 3 picks Pos[2]. When the drone or the start point is missing
    // the drone stays where it is. The local `drone` is the root's transform and hides the member
    // of that name, which is the DroneMovement.
    if (lk::Transform* drone = DronePl.get())
        if (lk::Transform* start = lk::EntryAt(Pos, AddressPlayer - 1, "EventUi.Pos"))
            drone->SetPosition(start->position());
    // Set whether or not the drone was moved.
    CheckFirstTele = true;
    CheckFirstDrone = true;
}

// ---- steps the handlers share ------------------------------------------------------------------

void EventUi::HideItem() {
    // Deactivates the object without destroying it, so a later step can still read the item, as
    // ItemReward does.
    if (Items* selected = item.get()) selected->gameObject().SetActive(false);
}

void EventUi::RetireItem() {
    // The object stays visible and in its place; only its tag is replaced.
    if (Items* selected = item.get()) selected->gameObject().SetTag(ConstName::None);
}

void EventUi::MoveOutOfProbe() {
    // Changes the layer and leaves the tag and the visibility alone, unlike the two steps above.
    if (Items* selected = item.get())
        selected->gameObject().SetLayer(lk::Layers::NameToLayer(ConstName::EtcLayer));
}

void EventUi::PopUp(int id, const std::string& reward) {
    if (UiManager* ui = UiManager::ins.get()) ui->SetPopUp(id, reward);
}

// With nothing selected the first entry of CheckWatchAdsPopUp stands in, so the caller gets a
// reward name either way.
std::string EventUi::ItemReward() const {
    const Items* selected = item.get();
    return selected ? selected->Reward() : ConstName::CheckWatchAdsPopUp[0];
}

// Takes a pointer to member so that callers can name a clip without fetching the audio manager;
// the clip is read once the manager is known to exist. A null `clip` must not get here, so a
// PickUp whose `sound` is null has to be sorted out before the call.
void EventUi::PlaySfx(lk::ClipRef AudioManagers::*clip) {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->*clip, 1);
}

// ---- timed operations --------------------------------------------------------------------------

void EventUi::startPopUp(int id, std::string gift, float time) {
    // `id` and `gift` are captured by value because the arguments are gone when the delay ends.
    // The selection is not consulted, so it may change in the meantime.
    Invoke(time, [this, id, gift] { PopUp(id, gift); });
}

// Looks at one character: "Pin3" gives 3, "Pin12" gives 2 and "Pin" gives -1. The test for an
// empty name comes first because back() on an empty string is undefined.
int NumberInName(const std::string& name) {
    if (name.empty() || name.back() < '0' || name.back() > '9') return -1;
    return name.back() - '0';
}
