/*
 * Each animation event hands its own foot's array and index to one shared helper, so the two feet
 * advance independently.
 */
#include "creatures/ProccessEffectBot.h"

#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(ProccessEffectBot) {
    type.Field("ChanTrai", &ProccessEffectBot::ChanTrai);
    type.Field("ChanPhai", &ProccessEffectBot::ChanPhai);
    type.Field("idChanTrai", &ProccessEffectBot::idChanTrai);
    type.Field("idChanPhai", &ProccessEffectBot::idChanPhai);
    type.Method("SetChanTraiEffect", &ProccessEffectBot::SetChanTraiEffect);
    type.Method("SetChanPhaiEffect", &ProccessEffectBot::SetChanPhaiEffect);
}

namespace {
// Activates entry `next` of `effects` and moves `next` on, back to 0 at the array's end.
void ActivateNext(const std::vector<lk::Ref<lk::GameObject>>& effects, int& next) {
    if (effects.empty()) return;
    // The indices are registered fields and can arrive outside the array; such a value starts
    // again at 0.
    if (next < 0 || next >= static_cast<int>(effects.size())) next = 0;
    // An unset entry activates nothing, yet the index still moves on. With 3 entries the order is
    // 0, 1, 2, 0.
    if (lk::GameObject* effect = effects[static_cast<size_t>(next)].get()) effect->SetActive(true);
    next = (next + 1) % static_cast<int>(effects.size());
}
}  // namespace

void ProccessEffectBot::SetChanTraiEffect() {
    ActivateNext(ChanTrai, idChanTrai);
}

void ProccessEffectBot::SetChanPhaiEffect() {
    ActivateNext(ChanPhai, idChanPhai);
}
