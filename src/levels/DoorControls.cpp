/*
 * Turns triggers and calls from the scene into animator states, material swaps, light changes and
 * physics. Most pieces act once per call and keep no state of their own. The switch does more: it
 * shows itself thrown, then branches on `idSwitch` to light a mini-level or to swing a cable, and
 * the cable lever resets itself through a timed sequence that takes its tag away and gives it
 * back. References the scene left unset are skipped.
 */
#include "levels/DoorControls.h"

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/MapController.h"
#include "interface/UiManager.h"
#include "levels/OpenDoor.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderTweens.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "player/ProccessPlayer.h"

LK_REGISTER_COMPONENT(ControllerDoor) {
    type.Field("ani", &ControllerDoor::ani);
    type.Field("CanGatAni", &ControllerDoor::CanGatAni);
    type.Method("OpenDoor", &ControllerDoor::OpenDoor);
    type.Method("SetAni", &ControllerDoor::SetAni);
}

LK_REGISTER_COMPONENT(WoodDoor) {
    type.Field("Ani", &WoodDoor::Ani);
    type.Method("SetAni", &WoodDoor::SetAni);
}

LK_REGISTER_COMPONENT(SetClosedDoor) {
    type.Field("OpenDoor", &SetClosedDoor::OpenDoor);
}

LK_REGISTER_COMPONENT(Switch) {
    type.Field("switchAni", &Switch::switchAni);
    type.Field("idSwitch", &Switch::idSwitch);
    type.Field("mesh", &Switch::mesh);
    type.Field("Openmat", &Switch::Openmat);
    type.Field("Closedmat", &Switch::Closedmat);
    type.Field("CanDay", &Switch::CanDay);
    type.Method("OpenSwitch", &Switch::OpenSwitch);
    type.Method("UnLockSwitch", &Switch::UnLockSwitch);
    type.Method("ClosedCanGat", &Switch::ClosedCanGat);
}

LK_REGISTER_COMPONENT(SetLight) {
    type.Field("IsOn", &SetLight::IsOn);
    type.Field("lightMain", &SetLight::lightMain);
}

LK_REGISTER_COMPONENT(SetBreak) {
    type.Field("bodys", &SetBreak::bodys);
    type.Method("SetBreakGame", &SetBreak::SetBreakGame);
}

namespace {
void SetStatus(const lk::Ref<lk::Animator>& animator, int status) {
    if (lk::Animator* a = animator.get()) a->SetInteger(ConstName::Status, status);
}
void PopUp(int id) {
    if (UiManager* ui = UiManager::ins.get()) ui->SetPopUp(id, "X2Speed");
}
}  // namespace

// ---- levers and doors --------------------------------------------------------------------------

void ControllerDoor::OpenDoor() {
    // Door and lever move together here, while SetAni leaves the door alone.
    SetStatus(ani, 1);
    SetStatus(CanGatAni, 1);
}

void ControllerDoor::SetAni(int status) {
    SetStatus(CanGatAni, status);
}

void WoodDoor::SetAni(int status) {
    SetStatus(Ani, status);
}

void SetClosedDoor::OnTriggerEnter(lk::Collider& other) {
    // Other colliders are ignored, so the volume stays armed until a bird comes.
    if (!other.gameObject().CompareTag(ConstName::brid)) return;
    if (::OpenDoor* door = OpenDoor.get()) door->SetAniDoor(1);
    // With its object off, the volume cannot fire again until something switches it back on.
    gameObject().SetActive(false);
}

// ---- switches ----------------------------------------------------------------------------------

void Switch::SetStateMaterial(const lk::MaterialRef& state) {
    lk::MeshRenderer* renderer = mesh.get();
    if (!renderer) return;
    // Taken before the list is replaced, so that the frame goes back into slot 0; the mesh ends up
    // with exactly two slots.
    const lk::MaterialRef frame = renderer->sharedMaterial();
    renderer->materials = {frame, state};
}

void Switch::OpenSwitch() {
    // The thrown look is applied for every id, even one the switch below does not handle.
    SetStatus(switchAni, 1);
    SetStateMaterial(Openmat);
    switch (idSwitch) {
        case 2:
            if (MapController* maps = MapController::Ins.get(); maps && maps->Mini4)
                maps->Mini4->StartTurnLight();
            // Shown even when the map or its mini-level is not there to be lit.
            PopUp(25);
            break;
        case 1:
            // The tag stays off until ResetLever restores it, so code that looks for the switch by
            // tag passes over it while the cable is moving.
            gameObject().SetTag(ConstName::None);
            // Two yoyo loops of 1 s carry the end to its local origin and back, 2 s in all, the
            // same time ResetLever takes to restore the tag.
            if (lk::Transform* end = CanDay.get())
                lk::Tweens::LocalMove(*end, glm::vec3(0.f), 1.f)
                    .SetEase(lk::Ease::InCubic)
                    .SetLoops(2, lk::LoopType::Yoyo);
            StartSequence(ResetLever());
            if (UiManager* ui = UiManager::ins.get()) ui->SetCanGat();
            break;
        case 0:
            if (Map2Mini1* slope = MapController::Slope()) slope->StartTurnLight();
            PopUp(28);
            break;
        default:
            break;
    }
}

lk::Sequence Switch::ResetLever() {
    co_await lk::Wait(1.f);
    // The lever swings back after 1 s, as the cable turns round; the tag returns 1 s later, when
    // the cable is home.
    ClosedCanGat();
    co_await lk::Wait(1.f);
    gameObject().SetTag(ConstName::Switch);
}

void Switch::UnLockSwitch() {
    // Restores the idle look only; a tag removed by a throw is not put back here.
    ClosedCanGat();
}

void Switch::ClosedCanGat() {
    SetStatus(switchAni, 0);
    SetStateMaterial(Closedmat);
}

// ---- light zones and glass ---------------------------------------------------------------------

void SetLight::OnTriggerEnter(lk::Collider& other) {
    if (!other.gameObject().CompareTag(ConstName::Player_Tag)) return;
    // The torch switches at once while the main light fades over 0.5 s. A tagged object without
    // the player component still changes the main light.
    if (ProccessPlayer* player = other.gameObject().GetComponent<ProccessPlayer>())
        if (lk::GameObject* torch = player->light.get()) torch->SetActive(!IsOn);
    if (lk::Light* main = lightMain.get())
        lk::RenderTweens::Intensity(*main, IsOn ? 0.8f : 0.f, 0.5f);
}

void SetBreak::SetBreakGame() {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->Kinhvo, 1);
    for (const lk::Ref<lk::Rigidbody>& shard : bodys) {
        lk::Rigidbody* body = shard.get();
        if (!body) continue;
        // Must come before AddForce, since a kinematic body ignores forces.
        body->isKinematic = false;
        const int a = lk::Random::Range(-500, 500);
        const int b = lk::Random::Range(-500, 500);
        // The sideways parts are random and the upward part is fixed: a = 300 and b = -100 push
        // the shard with (300, 200, -100).
        body->AddForce(glm::vec3(static_cast<float>(a), 200.f, static_cast<float>(b)));
    }
}
