/*
 * Switches its own object off on contact with a collider tagged as the player; other colliders
 * leave it active.
 */
#include "player/ProccessRaycastPlayer.h"

#include "core/ConstName.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(ProccessRaycastPlayer) {}

void ProccessRaycastPlayer::OnTriggerEnter(lk::Collider& other) {
    if (other.gameObject().CompareTag(ConstName::Player_Tag)) gameObject().SetActive(false);
}
