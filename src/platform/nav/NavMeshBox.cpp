/*
 * Registers the box component and exposes its three fields by name through reflection.
 */
#include "platform/nav/NavMeshBox.h"

#include "platform/scene/Reflection.h"

using lk::NavMeshBox;

LK_REGISTER_COMPONENT(NavMeshBox) {
    type.Field("center", &NavMeshBox::center);
    type.Field("size", &NavMeshBox::size);
    type.Field("walkable", &NavMeshBox::walkable);
}
