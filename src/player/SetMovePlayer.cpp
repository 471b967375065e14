/*
 * Registers an empty component type so that scenes can refer to it.
 */
#include "player/SetMovePlayer.h"

#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(SetMovePlayer) {}
