#include "creatures/ProccessInteracBot.h"

#include "core/ConstName.h"
#include "core/GameController.h"
#include "creatures/ProccessSheriff.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(ProccessInteracBot) {
    type.Field("ps", &ProccessInteracBot::ps);
    type.Field("In", &ProccessInteracBot::In);
    type.Field("checkProccess", &ProccessInteracBot::checkProccess);
}

namespace {
constexpr float kHoldBack = 1.f;  // seconds a sensor waits after starting a turn
}  // namespace

void ProccessInteracBot::OnTriggerEnter(lk::Collider& other) {
    ProccessSheriff* sheriff = ps.get();
    if (!In || !sheriff || !other.gameObject().CompareTag(ConstName::Player_Tag)) return;
    if (sheriff->checkMove) return;
    sheriff->checkMove = true;
    if (!sheriff->CheckStart || !checkProccess) return;
    HoldBack(*sheriff);
    sheriff->SetResume();
}

void ProccessInteracBot::OnTriggerExit(lk::Collider& other) {
    ProccessSheriff* sheriff = ps.get();
    if (In || !sheriff || !sheriff->checkMove ||
        !other.gameObject().CompareTag(ConstName::Player_Tag))
        return;
    sheriff->checkMove = false;
    if (!sheriff->CheckStart || !checkProccess) return;
    HoldBack(*sheriff);
    sheriff->Target = lk::Ref(&other.transform());
    sheriff->PauseMove(0);
}

// The wait runs on the pursuer: a sensor switched off meanwhile (a stop, a path end) would
// otherwise lose it and never react again.
void ProccessInteracBot::HoldBack(ProccessSheriff& sheriff) {
    checkProccess = false;
    sheriff.Invoke(kHoldBack, [self = lk::Ref<ProccessInteracBot>(this)] {
        if (ProccessInteracBot* sensor = self.get()) sensor->checkProccess = true;
    });
}
