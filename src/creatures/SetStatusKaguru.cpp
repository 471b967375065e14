/*
 * Calls SetMovePlayer() on the linked pursuer each time a collider with the player tag enters the
 * volume; walking out again undoes nothing here.
 */
#include "creatures/SetStatusKaguru.h"

#include "core/ConstName.h"
#include "creatures/KagaruController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(SetStatusKaguru) {
    type.Field("kagaruController", &SetStatusKaguru::kagaruController);
}

void SetStatusKaguru::OnTriggerEnter(lk::Collider& other) {
    if (!other.gameObject().CompareTag(ConstName::Player_Tag)) return;
    if (KagaruController* kagaru = kagaruController.get()) kagaru->SetMovePlayer();
}
