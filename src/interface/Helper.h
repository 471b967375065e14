#pragma once
// Typed component lookup: the component of type T on an object, or null.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

struct Helper {
    template <class T>
    static T* Cast(lk::GameObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Cast(lk::Component* component) {
        return component ? Cast<T>(&component->gameObject()) : nullptr;
    }
    template <class T>
    static T* Cast(lk::Transform* transform) {
        return transform ? Cast<T>(&transform->gameObject()) : nullptr;
    }
};
