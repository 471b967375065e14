/*
 * Rebuilds the map 2 hub from saved progress and drives its unlock and cable-car steps.
 * SetGameMap1 relights lamps from LightDone, while RunMap2 replays the unlock, closes the
 * entrances marked in ItemsActive and restores the bird. The ride and its call button share
 * IsMoveCap: StartTruotCam raises it once boarding is over, MoveAgain acts only while it is up,
 * and SetContinueMove or SetMoveCap lowers it. Two small components complete the code, one for a
 * lamp and one for an object with random variants.
 */
#include "levels/maps/Map2.h"

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "creatures/ChimConTroller.h"
#include "levels/Lifts.h"
#include "platform/core/EntryAt.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Reflection.h"

namespace {
// ObjectSets slots.
constexpr int kUnlockShown = 0, kPanel = 1, kBoarding = 2, kReturnInert = 3, kUnlockHidden = 4,
              kFarEnd = 5;
}  // namespace

LK_REGISTER_COMPONENT(Map2) {
    type.Field("Elevator", &Map2::Elevator);
    type.Field("targets", &Map2::targets);
    type.Field("truotCams", &Map2::truotCams);
    type.Field("ObjectSets", &Map2::ObjectSets);
    type.Field("ChimConTroller", &Map2::ChimConTroller);
    type.Field("Cameras", &Map2::Cameras);
    type.Field("ControllerElevator", &Map2::ControllerElevator);
    type.Field("materialLock", &Map2::materialLock);
    type.Field("Rooms", &Map2::Rooms);
    type.Field("LightMaps", &Map2::LightMaps);
    type.Field("VelmoBird", &Map2::VelmoBird);
    type.Field("IsMoveCap", &Map2::IsMoveCap);
    type.Field("cap", &Map2::cap);
    type.Method("SetGameMap1", &Map2::SetGameMap1);
    type.Method("StartMap2Point3", &Map2::StartMap2Point3);
    type.Method("SetUnLockMap2", &Map2::SetUnLockMap2);
    type.Method("RunMap2", &Map2::RunMap2);
    type.Method("StartTruotCam", &Map2::StartTruotCam);
    type.Method("MoveAgain", &Map2::MoveAgain);
    type.Method("SetContinueMove", &Map2::SetContinueMove);
    type.Method("SetMoveCap", &Map2::SetMoveCap);
    type.Method("SetObject", &Map2::SetObject);
}

LK_REGISTER_COMPONENT(LightMap) {
    type.Field("light_bulb", &LightMap::light_bulb);
    type.Field("Tutorial", &LightMap::Tutorial);
    type.Method("TurnLight", &LightMap::TurnLight);
}

LK_REGISTER_COMPONENT(RanDomItems) {
    type.Field("Items", &RanDomItems::Items);
}

void Map2::SetGameMap1() {
    if (GameController* game = GameController::ins.get()) game->SetMapCameras(Cameras);
    if (const DataController* data = DataController::ins.get()) SetLightDone(data->LightDone);
}

// Entry i of the saved list belongs to lamp i, and the loop stops at the shorter of the two lists.
// With LightDone {1, 0, 1} and two lamps, lamp 0 is lit, lamp 1 is left as it is and the third
// entry is ignored.
void Map2::SetLightDone(const std::vector<int>& LightDone) {
    for (size_t i = 0; i < LightMaps.size() && i < LightDone.size(); ++i)
        if (LightDone[i] == 1)
            if (LightMap* lamp = LightMaps[i].get()) {
                lamp->TurnLight();
                // Inert as when its light was set on it: a light placed on it again would be
                // used up without lighting anything, and the room it came from is closed.
                lamp->gameObject().SetTag(ConstName::None);
            }
}

void Map2::StartMap2Point3() {
    if (::ControllerElevator* lift = ControllerElevator.get()) lift->MoveElevator();
}

// Called when the unlock happens and again by RunMap2 on a return. It sets fixed states instead of
// toggling them, so a repeat call ends in the same result.
void Map2::SetUnLockMap2() {
    if (lk::GameObject* panel = ObjectSet(kPanel)) {
        // Both material entries are indexed, so a list shorter than two must not get this far. The
        // panel then keeps its old look but is still tagged as an item below.
        if (auto* renderer = panel->GetComponent<lk::MeshRenderer>();
            renderer && materialLock.size() >= 2)
            renderer->materials = {materialLock[0], materialLock[1]};
        panel->SetTag(ConstName::ItemTag);
    }
    SetObject(kBoarding, true);
    SetObject(kUnlockShown, true);
    SetObject(kUnlockHidden, false);
}

void Map2::RunMap2() {
    SetUnLockMap2();
    if (const DataController* data = DataController::ins.get()) SetDataRoom(data->ItemsActive);
    if (::ChimConTroller* bird = VelmoBird.get()) bird->SetSave();
    if (lk::GameObject* inert = ObjectSet(kReturnInert)) inert->SetTag(ConstName::None);
}

// Only the value 1 closes an entrance; any other value leaves the room's tag alone. Surplus
// entries on either side are ignored.
void Map2::SetDataRoom(const std::vector<int>& RoomDone) {
    for (size_t i = 0; i < Rooms.size() && i < RoomDone.size(); ++i)
        if (RoomDone[i] == 1)
            if (lk::GameObject* room = Rooms[i].get()) room->SetTag(ConstName::None);
}

void Map2::StartTruotCam(float time) {
    StartSequence(TruotCamSteps(time));
}

// With time = 2, the flag, the riding camera and the boarding object change at 2 s, and the sound
// and the car start at 3.5 s.
lk::Sequence Map2::TruotCamSteps(float time) {
    co_await lk::Wait(time);
    // Raised after the boarding wait, so until then MoveAgain still treats the car as being at its
    // boarding end.
    IsMoveCap = true;
    if (lk::GameObject* camera = truotCams.get()) camera->SetActive(true);
    SetObject(kBoarding, false);
    co_await lk::Wait(1.5f);  // the riding camera starts along the cable as the car leaves
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->Truot, 1);
    if (CallCap* car = cap.get()) car->MovePath();
}

void Map2::MoveAgain() {
    if (!IsMoveCap) return;  // the car is at its boarding end
    if (CallCap* car = cap.get()) car->MovePath();
}

void Map2::SetContinueMove() {
    IsMoveCap = false;
    SetObject(kBoarding, true);
}

// Lowers the flag without switching boarding back on, unlike SetContinueMove. MoveAgain does
// nothing from here until the next ride raises the flag.
void Map2::SetMoveCap() {
    IsMoveCap = false;
}

void Map2::SetObject(int id, bool status) {
    if (lk::GameObject* object = ObjectSet(id)) object->SetActive(status);
}

lk::GameObject* Map2::ObjectSet(int id) const {
    return lk::EntryAt(ObjectSets, id, "Map2.ObjectSets");
}

// ---- the lamps and the random variants ---------------------------------------------------------

void LightMap::TurnLight() {
    if (lk::GameObject* bulb = light_bulb.get()) bulb->SetActive(true);
    if (lk::GameObject* hint = Tutorial.get()) hint->SetActive(false);
}

void RanDomItems::OnEnable() {
    // Every variant is hidden first, otherwise the one picked at an earlier enable could stay
    // visible beside the new one.
    for (const lk::Ref<lk::GameObject>& variant : Items)
        if (lk::GameObject* shown = variant.get()) shown->SetActive(false);
    // An empty list has no valid index to draw.
    if (Items.empty()) return;
    // The upper bound is exclusive: three variants give index 0, 1 or 2. Drawing an empty slot
    // leaves nothing shown.
    if (lk::GameObject* chosen = Items[lk::Random::Range(0, static_cast<int>(Items.size()))].get())
        chosen->SetActive(true);
}

// Switches off the whole object, not just the chosen variant, so enabling it again goes through
// OnEnable and draws afresh.
void RanDomItems::OnTriggerEnter(lk::Collider& other) {
    if (other.gameObject().CompareTag(ConstName::BoxObstacle)) gameObject().SetActive(false);
}
