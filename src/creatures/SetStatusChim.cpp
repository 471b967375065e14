/*
 * Turns the player's passage through a trigger volume into one order to the ground bird, chosen by
 * `status`. Pause acts on entry; the other states act on exit, through the `actions` table that
 * Start() fills, so a state with no entry there does nothing.
 */
#include "creatures/SetStatusChim.h"

#include "core/ConstName.h"
#include "creatures/ChimCon.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(SetStatusChim) {
    type.Field("status", &SetStatusChim::status);
    type.Field("chimcon", &SetStatusChim::chimcon);
    type.Method("PauseChim", &SetStatusChim::PauseChim);
    type.Method("MoveChim", &SetStatusChim::MoveChim);
    type.Method("JumpChim", &SetStatusChim::JumpChim);
}

namespace {
constexpr float kHopPower = 1.f, kHopTime = 0.7f;
}  // namespace

void SetStatusChim::Start() {
    actions = {{::Status::Pause, &SetStatusChim::PauseChim},
               {::Status::Move, &SetStatusChim::MoveChim},
               {::Status::Jump, &SetStatusChim::JumpChim}};
}

void SetStatusChim::OnTriggerEnter(lk::Collider& other) {
    if (status == ::Status::Pause && other.gameObject().CompareTag(ConstName::Player_Tag))
        PauseChim();
}

void SetStatusChim::OnTriggerExit(lk::Collider& other) {
    // A Pause volume has already acted on entry and must not act again here, so the table's
    // PauseChim entry is not reached from this method.
    if (status == ::Status::Pause || !other.gameObject().CompareTag(ConstName::Player_Tag)) return;
    // find() is used because operator[] would insert a null member pointer for a state without an
    // action.
    if (auto found = actions.find(status); found != actions.end()) (this->*found->second)();
}

void SetStatusChim::PauseChim() {
    if (ChimCon* bird = chimcon.get()) bird->SetAgent(false);
}

void SetStatusChim::MoveChim() {
    if (ChimCon* bird = chimcon.get()) bird->SetAgent(true);
}

void SetStatusChim::JumpChim() {
    if (ChimCon* bird = chimcon.get()) bird->Setjump(kHopPower, kHopTime);
}
