/*
 * Passes the player's entering and leaving of a trigger volume on to the pursuer in `ps`, as
 * SetColliPlayer(true) and SetColliPlayer(false); a collider without the player tag, or an empty
 * `ps`, changes nothing.
 */
#include "creatures/SetColliderBrid.h"

#include "core/ConstName.h"
#include "creatures/ProccessSheriff.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(SetColliderBrid) {
    type.Field("ps", &SetColliderBrid::ps);
}

void SetColliderBrid::OnTriggerEnter(lk::Collider& other) {
    if (ProccessSheriff* sheriff = ps.get();
        sheriff && other.gameObject().CompareTag(ConstName::Player_Tag))
        sheriff->SetColliPlayer(true);
}

void SetColliderBrid::OnTriggerExit(lk::Collider& other) {
    if (ProccessSheriff* sheriff = ps.get();
        sheriff && other.gameObject().CompareTag(ConstName::Player_Tag))
        sheriff->SetColliPlayer(false);
}
