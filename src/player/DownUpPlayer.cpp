#include "player/DownUpPlayer.h"

#include "core/ConstName.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "player/PlayerMovement.h"

// The player's own body is the one that came in, so it is the one that crouches.
void DownUpPlayer::OnTriggerEnter(lk::Collider& other) {
    lk::GameObject& body = other.gameObject();
    if (!body.CompareTag(ConstName::Player_Tag)) return;
    if (auto* movement = body.GetComponentInParent<PlayerMovement>()) movement->SetDownUp(IsDown);
}

LK_REGISTER_COMPONENT(DownUpPlayer) {
    type.Field("IsDown", &DownUpPlayer::IsDown);
}
