/*
 * Counts what the player collects and reports progress to the HUD and, for the first egg, to map
 * 1. Each change updates the counter first and then looks up UiManager, so the counts stay right
 * in a scene without a UI. Placing a lamp runs from Place_light through SetItemsMap2, which
 * empties the hand, to SetDataLightDone, which checks whether all sockets are lit.
 */
#include "core/DataController.h"

#include <algorithm>
#include <string>

#include "core/MapController.h"
#include "core/Pref.h"
#include "interface/UiManager.h"
#include "levels/maps/Map1.h"
#include "platform/core/EntryAt.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(DataController) {
    using D = DataController;
    type.Field("SetBua", &D::SetBua);
    type.Field("ManhCauThang", &D::ManhCauThang);
    type.Field("index", &D::index);
    type.Field("eggs", &D::eggs);
    type.Field("VoLang", &D::VoLang);
    type.Field("ItemsMap2", &D::ItemsMap2);
    type.Field("ItemsActive", &D::ItemsActive);
    type.Field("LightDone", &D::LightDone);
    type.Field("IdBasket", &D::IdBasket);

    // The casts pick one overload each; the bare name would be ambiguous.
    type.Method("SetEgg", static_cast<int (D::*)()>(&D::SetEgg));
    type.Method("SetEgg", static_cast<int (D::*)(int)>(&D::SetEgg));
    type.Method("SetThang", &D::SetThang);
    type.Method("SetManhCauThangIndex", &D::SetManhCauThangIndex);
    type.Method("SetManhCauThang", &D::SetManhCauThang);
    type.Method("GetVolang", &D::GetVolang);
    type.Method("SetItemsMap2", &D::SetItemsMap2);
    type.Method("Place_light", &D::Place_light);
    type.Method("SetDataLightDone", &D::SetDataLightDone);
    type.Method("GetDataLight", &D::GetDataLight);
    type.Method("AddBasket", &D::AddBasket);
    type.Method("GetIdBasket", &D::GetIdBasket);
    type.Method("ResertData", &D::ResertData);
}

void DataController::Awake() {
    ins = this;
    lk::DontDestroyOnLoad(gameObject());
}

// Egg 1 opens the pop-up and tells map 1, egg 2 only counts, and egg 3 and each later one set the
// mission.
int DataController::SetEgg() {
    eggs += 1;
    auto* ui = UiManager::ins.get();
    if (ui && eggs > 2) ui->SetUiMission(3);
    if (ui && eggs == 1) ui->SetPopUp(9, "X2Speed");
    if (eggs == 1)
        if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
            maps->Map1->SetGetEgg();
    return eggs;
}

// Sets the count silently: after SetEgg(2), the next egg taken is number 3 and sets the mission.
int DataController::SetEgg(int id) {
    eggs = id;
    return id;
}

bool DataController::SetThang() const {
    return SetBua && ManhCauThang > 0;
}

// The pop-ups follow index, which using a piece does not lower. Take, use, take leaves 1 piece
// held but index at 2, so the first pop-up is not repeated.
void DataController::SetManhCauThangIndex() {
    ManhCauThang += 1;
    index += 1;
    auto* ui = UiManager::ins.get();
    if (!ui) return;
    if (index == 1) ui->SetPopUp(11, "CLAIMX2");
    if (index == 3) ui->SetPopUp(12, "CLAIMALL");
    ui->SetThangUi(ManhCauThang);
}

bool DataController::SetManhCauThang() {
    // A piece that is not held cannot be used: the count never goes below zero.
    ManhCauThang = std::max(ManhCauThang - 1, 0);
    if (auto* ui = UiManager::ins.get()) ui->SetThangUi(ManhCauThang);
    // Tested after the subtraction: using the last piece returns false.
    return ManhCauThang > 0;
}

bool DataController::GetVolang() {
    if (VoLang <= 0) return false;
    VoLang -= 1;
    return true;
}

// With IsAdd false, id and idRoom are ignored; the hand is emptied and the saved item display
// becomes -1 too.
void DataController::SetItemsMap2(int id, bool IsAdd, int idRoom) {
    auto* ui = UiManager::ins.get();
    if (IsAdd) {
        ItemsMap2 = id;
        if (ui) ui->SetHandle(1, true);
        if (int* taken = lk::EntryAt(ItemsActive, idRoom, "DataController.ItemsActive")) *taken = 1;
    } else {
        if (ui) ui->SetHandle(1, false);
        ItemsMap2 = -1;
        Pref::SetItemDisplay(-1);
    }
}

void DataController::Place_light(int id) {
    SetItemsMap2(1, false, 0);
    SetDataLightDone(id);
}

void DataController::SetDataLightDone(int id) {
    int* socket = lk::EntryAt(LightDone, id, "DataController.LightDone");
    if (!socket || *socket == 1) return;  // a socket lit again completes nothing new
    *socket = 1;
    if (std::all_of(LightDone.begin(), LightDone.end(), [](int lit) { return lit == 1; })) {
        if (auto* ui = UiManager::ins.get()) ui->SetConverMap(0, 1, 2);
    }
}

void DataController::GetDataLight() {
    if (ItemsMap2 != 1) return;
    if (auto* ui = UiManager::ins.get()) ui->SetHandle(1, true);
}

// Only -1 means an empty hand, so 0 is a valid basket id. A second basket is refused and the first
// kept.
bool DataController::AddBasket(int id) {
    if (IdBasket != -1) return false;
    IdBasket = id;
    return true;
}

int DataController::GetIdBasket() {
    return std::exchange(IdBasket, -1);
}

void DataController::ResertData() {
    ItemsMap2 = -1;
    ManhCauThang = 0;
    index = 0;
    eggs = 0;
    VoLang = 0;
    IdBasket = -1;
    // Overwrites in place, so both lists keep their length.
    std::fill(ItemsActive.begin(), ItemsActive.end(), 0);
    std::fill(LightDone.begin(), LightDone.end(), 0);
}
