/*
 * Casts up to two kinds of ray from the main camera each frame: one through a tapped point while a
 * tap mode is on, and one through the screen centre while IsRun is set. A centre hit whose tag is
 * in the action table becomes the selection and runs its action once. The selection then holds
 * until the ray misses or the object is gone, when EndSelection resets the UI. Start has to run
 * first, because it fills both the layer mask and the table that the probes read.
 */
#include "player/ProccessRayCast.h"

#include <optional>

#include "core/ConstName.h"
#include "core/GameController.h"
#include "interface/UiManager.h"
#include "levels/DoorControls.h"
#include "levels/maps/DayDienMap1.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"
#include "player/EventUi.h"
#include "player/Items.h"

LK_REGISTER_COMPONENT(ProccessRayCast) {
    type.Field("IsRun", &ProccessRayCast::IsRun);
    type.Field("distance", &ProccessRayCast::distance);
    type.Field("checkRayCast", &ProccessRayCast::checkRayCast);
    type.Field("CheckInteract", &ProccessRayCast::CheckInteract);
    type.Field("selection", &ProccessRayCast::selection);
    type.Field("tag", &ProccessRayCast::tag);
    type.Field("CheckNoiDay", &ProccessRayCast::CheckNoiDay);
    type.Field("conveyor", &ProccessRayCast::conveyor);
    type.Field("dayDienMap1", &ProccessRayCast::dayDienMap1);
    type.Method("SetConveyor", &ProccessRayCast::SetConveyor);
}

namespace {

// Where the primary pointer (the left mouse button or the first finger) went down this frame.
std::optional<glm::vec2> PrimaryPointerDown() {
    // The first matching press in event order wins and presses by other pointer ids are skipped;
    // without one the result is empty and TapProbe casts nothing.
    for (const lk::PointerInput& p : lk::Input::pointerEvents())
        if (p.phase == lk::PointerPhase::Down &&
            (p.pointerId == lk::kMousePointerId || p.pointerId == 0))
            return p.position;
    return std::nullopt;
}

}  // namespace

void ProccessRayCast::Start() {
    layerMask = lk::Layers::Mask({ConstName::DefaultLayer});
    actions = {
        {ConstName::ItemTag, [this](lk::Transform& t) { ProccessItems(t); }},
        {ConstName::DroneMove, [this](lk::Transform& t) { DroneMove(t); }},
        {ConstName::DroneOpen2, [this](lk::Transform& t) { DroneMove(t); }},
    };
}

void ProccessRayCast::Update() {
    TapProbe();
    if (IsRun) CentreProbe();
}

void ProccessRayCast::TapProbe() {
    if (!CheckNoiDay && !conveyor) return;
    const std::optional<glm::vec2> tap = PrimaryPointerDown();
    lk::Camera* camera = lk::Camera::main();
    if (!tap || !camera) return;
    // Dividing by the screen size gives the 0 to 1 range the camera expects: (960, 270) on a 1920
    // by 1080 screen becomes (0.5, 0.25).
    const glm::vec2 viewport = *tap / glm::vec2(lk::Screen::size());
    const lk::Ray ray = camera->ViewportPointToRay(viewport);
    hit2 = {};
    // Both reaches are cast when both modes are on.
    bool tapped = false;
    if (CheckNoiDay)
        tapped = lk::Physics::Raycast(ray.origin, ray.direction, hit2, kTapReach, layerMask);
    // This cast overwrites both hit2 and tapped, so with both modes on the 30 m result is the one
    // used below.
    if (conveyor)
        tapped =
            lk::Physics::Raycast(ray.origin, ray.direction, hit2, kConveyorTapReach, layerMask);
    lk::GameObject* object = tapped ? hit2.gameObject() : nullptr;
    if (object && object->CompareTag(ConstName::Day))
        if (DayDienMap1* drag = dayDienMap1.get()) {
            // An object tagged as a wire but lacking a DayManager is still handed over, with null
            // as the second argument.
            const DayManager* wire = object->GetComponent<DayManager>();
            drag->SetDay(&object->transform(), wire ? wire->chil : nullptr);
        }
    if (object && object->CompareTag(ConstName::Switch))
        if (::Switch* lever = object->GetComponent<::Switch>()) lever->OpenSwitch();
}

void ProccessRayCast::CentreProbe() {
    lk::Camera* camera = lk::Camera::main();
    if (!camera) return;
    // A selection that was taken, used up or moved out of the probe's reach ends at once, so
    // the next item in a small room can be selected without looking into the dark first.
    if (CheckInteract && SelectionGone()) EndSelection();
    const lk::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
    checkRayCast = lk::Physics::Raycast(ray.origin, ray.direction, hit, distance, layerMask);
    if (!checkRayCast) {
        hit = {};
        if (CheckInteract) EndSelection();
        return;
    }
    lk::GameObject* object = hit.gameObject();
    if (!object) return;
    auto action = actions.find(object->tag());
    if (action == actions.end()) return;  // an untagged wall keeps the selection
    // Returning here also means the action runs once per selection, not once per frame while the
    // player keeps looking.
    if (CheckInteract) return;            // no switching straight from one item to another
    // The selection, its tag and the flag are set before the action runs; SelectionGone later
    // compares the object's tag with the one stored here.
    selection = &object->transform();
    tag = object->tag();
    CheckInteract = true;
    action->second(object->transform());
}

// An empty reference counts as gone. The layer test turns the layer number into its mask bit, so
// layer 3 gives 8, and a mask without that bit means the probe's ray can no longer hit the object.
bool ProccessRayCast::SelectionGone() const {
    const lk::Transform* selected = selection.get();
    if (!selected) return true;
    const lk::GameObject& object = selected->gameObject();
    return !object.activeInHierarchy() || object.tag() != tag ||
           ((1 << object.layer()) & layerMask) == 0;
}

// Hides both buttons whichever action ran, so it need not know the selected tag. The selection and
// tag keep their old values; CheckInteract alone says whether they still count.
void ProccessRayCast::EndSelection() {
    if (EventUi* events = EventUi::instance.get()) events->ResetEventUi();
    if (UiManager* ui = UiManager::ins.get()) {
        ui->Hide_BtnInteract();
        ui->DisPlayBtn_DroneMove(false);
    }
    CheckInteract = false;
}

void ProccessRayCast::ProccessItems(lk::Transform& select) {
    if (EventUi* events = EventUi::instance.get()) events->SetItem(select);
}

void ProccessRayCast::DroneMove(lk::Transform& select) {
    GameController* game = GameController::ins.get();
    if (!game || !game->CheckDrone) return;
    if (EventUi* events = EventUi::instance.get())
        events->item = select.gameObject().GetComponent<Items>();
    if (UiManager* ui = UiManager::ins.get()) ui->DisPlayBtn_DroneMove(true);
}
