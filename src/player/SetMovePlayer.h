#pragma once
// Marks the player's object for scene data that looks it up by type; it has no behaviour.
#include "platform/scene/Component.h"

class SetMovePlayer : public lk::Component {};
