/*
 * Registers the pin's taken flag by name with scene reflection.
 */
#include "core/Pin.h"

#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Pin) {
    type.Field("CheckPin", &Pin::CheckPin);
}
