/*
 * Keeps a button's pressed flag, its scene tag and its materials in step while it is armed,
 * pressed or restored. Arming sets the tag and the armed colour; pressing drives whatever is
 * linked, a door first, otherwise the small lift and the map's last lift. One button can arm
 * another through `btnDoor`, and a restored button puts its door straight into the open state
 * without a press. Links the scene left unset are skipped.
 */
#include "levels/Btn_OpenDoor.h"

#include "core/ConstName.h"
#include "core/GameController.h"
#include "levels/Lifts.h"
#include "levels/OpenDoor.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Btn_OpenDoor) {
    using B = Btn_OpenDoor;
    type.Field("MeshRenderer", &B::MeshRenderer);
    type.Field("materials", &B::materials);
    type.Field("nut1", &B::nut1);
    type.Field("nutOpen", &B::nutOpen);
    type.Field("OpenDoor", &B::OpenDoor);
    type.Field("Open", &B::Open);
    type.Field("IdButton", &B::IdButton);
    type.Field("IdDoor", &B::IdDoor);
    type.Field("IdCard", &B::IdCard);
    type.Field("btnDoor", &B::btnDoor);
    type.Field("target", &B::target);
    type.Field("materialsTu", &B::materialsTu);
    type.Field("MeshRendererTu", &B::MeshRendererTu);
    type.Field("elevator", &B::elevator);
    type.Field("tutorial", &B::tutorial);
    type.Field("thangmay", &B::thangmay);
    type.Field("IsCard", &B::IsCard);
    type.Method("SetOpen", &B::SetOpen);
    type.Method("SetLock", &B::SetLock);
    type.Method("SetUnLock", &B::SetUnLock);
    type.Method("SetNutWin", &B::SetNutWin);
    type.Method("SetUnLockButton", &B::SetUnLockButton);
    type.Method("SetOpenLoadGame", &B::SetOpenLoadGame);
}

const lk::MaterialRef& Btn_OpenDoor::Material(size_t index) const {
    // Static, so the reference returned for an index past the list stays valid; the slot it is
    // assigned to then gets an empty material.
    static const lk::MaterialRef none;
    return index < materials.size() ? materials[index] : none;
}

void Btn_OpenDoor::Start() {
    if (IdButton == 1) gameObject().SetTag(ConstName::None);
    lk::MeshRenderer* cabinet = MeshRendererTu.get();
    if (!cabinet) return;
    const size_t colour = static_cast<size_t>(IdCard);
    // Slot 1 must exist and the card must have a colour. A negative card value turns into a huge
    // index in the cast above and is refused here too.
    if (cabinet->materials.size() < 2 || colour >= materialsTu.size()) {
        lk::Log::Warning("Btn_OpenDoor " + gameObject().path() +
                         ": the cabinet has no colour slot for its card");
        return;
    }
    // A list of the same length with only the colour slot set.
    std::vector<lk::MaterialRef> list(cabinet->materials.size());
    list[1] = materialsTu[colour];
    cabinet->materials = std::move(list);
}

void Btn_OpenDoor::SetBody(const lk::MaterialRef& state) {
    if (lk::MeshRenderer* body = MeshRenderer.get()) body->materials = {nut1, state};
}

void Btn_OpenDoor::SetLock() {
    // The tag changes only on a button that has a body; one with just a lamp keeps the tag it had.
    // `IsCard` decides whether the player or the drone can press it.
    if (MeshRenderer) {
        gameObject().SetTag(IsCard ? ConstName::ItemTag : ConstName::DroneMove);
        SetBody(Material(0));
    }
    if (lk::MeshRenderer* lamp = nutOpen.get()) {
        if (lamp->materials.empty()) lamp->materials.resize(1);
        lamp->materials[0] = Material(1);
    }
}

void Btn_OpenDoor::SetUnLock() {
    if (MeshRenderer) {
        SetBody(Material(1));
    } else if (lk::MeshRenderer* lamp = nutOpen.get()) {
        // The lamp may have no slots yet, and writing slot 0 of an empty list would be out of
        // bounds.
        if (lamp->materials.empty()) lamp->materials.resize(1);
        lamp->materials[0] = Material(0);
    }
}

void Btn_OpenDoor::SetOpen() {
    // A door takes precedence: the return below leaves the lifts and the hint untouched. `Open` is
    // not tested here, so a second call drives the door again.
    if (::OpenDoor* door = OpenDoor.get()) {
        Open = true;
        SetUnLock();
        door->Fn_OpenDoor();
        return;
    }
    if (::MoveElevator* ladder = elevator.get()) {
        ladder->Move();
        Open = true;
        SetUnLock();
    }
    if (::ThangMay* lift = thangmay.get()) {
        // Open stays false: the drone may press again, and each press starts the ride anew.
        if (GameController* game = GameController::ins.get())
            if (ProccessPlayer* player = game->ProccessPlayer.get()) player->IsWin = true;
        StartSequence(lift->SetElevator());
    }
    if (lk::GameObject* hint = tutorial.get()) hint->SetActive(false);
}

void Btn_OpenDoor::SetNutWin() {
    if (Btn_OpenDoor* other = btnDoor.get()) other->SetLock();
}

void Btn_OpenDoor::SetUnLockButton() {
    // Arms the button for the drone whatever `IsCard` says, and leaves the lamp as it is, unlike
    // SetLock.
    SetBody(Material(0));
    gameObject().SetTag(ConstName::DroneMove);
}

void Btn_OpenDoor::SetOpenLoadGame() {
    Open = true;
    SetUnLock();
    // Sets the door's animation state directly instead of going through Fn_OpenDoor as a press
    // does; lifts are not started.
    if (::OpenDoor* door = OpenDoor.get()) door->SetAniDoor(1);
}
