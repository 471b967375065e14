/*
 * Opens a reward pop-up by id, remembers its reward key and grants the reward after the video.
 * SetPopUp(id, key) stores the pair the later calls work from: ClosedPopup hides the entry at
 * idPopup, WatchAds looks the key up in `actions`, and closing without a reward drops the key.
 * Start fills `actions`, so a grant before it finds nothing.
 */
#include "interface/PopUpmanager.h"

#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/core/EntryAt.h"
#include "platform/core/Log.h"
#include "platform/scene/Reflection.h"
#include "player/EventUi.h"

LK_REGISTER_COMPONENT(PopUpmanager) {
    using P = PopUpmanager;
    type.Field("Container", &P::Container);
    type.Field("PopUps", &P::PopUps);
    type.Field("idPopup", &P::idPopup);
    type.Field("WatchAdsPopUp", &P::WatchAdsPopUp);
    type.Method("SetPopUp", static_cast<void (P::*)(int, const std::string&)>(&P::SetPopUp));
    type.Method("SetPopUp", static_cast<void (P::*)()>(&P::SetPopUp));
    type.Method("WatchAds", &P::WatchAds);
    type.Method("ClosedPopup", &P::ClosedPopup);
}

void PopUpmanager::Awake() {
    Instance = this;
}

void PopUpmanager::Start() {
    // The wire and stair rewards ("ConnectX2", "ConnectAll", "CLAIMX2", "CLAIMALL") join this
    // table with map 1's script; until then their pop-ups grant nothing, as an unknown key does.
    actions = {
        {"X2Speed",
         [] {
             // The target is looked up when the reward is granted, not when the table is built, so
             // a missing one is skipped.
             if (EventUi* e = EventUi::instance.get()) e->Get_X2_Speed();
         }},
        {"Get1Pin",
         [] {
             if (GameController* g = GameController::ins.get()) g->SetPinAll();
         }},
    };
}

void PopUpmanager::SetPopUp(int id, const std::string& popup) {
    idPopup = id;
    WatchAdsPopUp = popup;
    if (lk::GameObject* c = Container.get()) c->SetActive(true);
    if (lk::GameObject* p = lk::EntryAt(PopUps, id, "PopUpmanager.PopUps")) p->SetActive(true);
    Pref::SetCountPopup();
    AnalyticsSet::SetPopUpShow(id);
}

void PopUpmanager::WatchAds() {
    ClosedPopup();
    auto action = actions.find(WatchAdsPopUp);
    // A cleared or unlisted key ends here, with the pop-up already hidden.
    if (action == actions.end()) return;
    action->second();
    // Name_Popups is indexed directly, so the id is range-checked first; an id outside it still
    // gets its reward but is not reported.
    if (idPopup >= 0 && idPopup < static_cast<int>(ConstName::Name_Popups.size()))
        AnalyticsSet::SetPopUpReward(ConstName::Name_Popups[idPopup]);
    // An empty key has no entry in `actions`, so a second call grants nothing.
    WatchAdsPopUp.clear();
}

void PopUpmanager::SetPopUp() {
    WatchAdsPopUp.clear();
    ClosedPopup();
}

// Leaves WatchAdsPopUp alone: WatchAds hides first and looks the key up afterwards.
void PopUpmanager::ClosedPopup() {
    if (lk::GameObject* p = lk::EntryAt(PopUps, idPopup, "PopUpmanager.PopUps"))
        p->SetActive(false);
    if (lk::GameObject* c = Container.get()) c->SetActive(false);
}

bool PopUpmanager::isOpen() const {
    const lk::GameObject* c = Container.get();
    return c && c->activeSelf();
}
