/*
 * Makes the component known to reflection, with no fields or methods.
 */
#include "levels/maps/Map2Mini2.h"

#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Map2Mini2) {}
