/*
 * Schedules one deactivation for each OnEnable, so activating the object again starts a new
 * countdown.
 */
#include "creatures/OneShotEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(OneShotEffect) {
    type.Field("lifetime", &OneShotEffect::lifetime);
}

void OneShotEffect::OnEnable() {
    Invoke(lifetime, [this] { gameObject().SetActive(false); });
}
