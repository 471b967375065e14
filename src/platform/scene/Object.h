#pragma once
// Identity of live engine objects (scene objects and components) and the weak handle to them.
//
// Every Object takes a slot in one process-wide id table (platform/core/IdTable.h); zero means
// none. A Ref<T> holds an id and finds its target through the table, so a reference to a
// destroyed object reads as null instead of dangling, the way game code expects of a scene
// reference.
#include <cstdint>
#include <type_traits>

#include "platform/core/IdTable.h"

namespace lk {

class Object;
using ObjectId = TableId<Object>;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    static Object* Find(ObjectId id);  // null when the object has been destroyed

private:
    ObjectId id_;
};

class GameObject;
class Transform;

// Weak handle to an object: a GameObject, a Transform or a component, each an Object with an id
// of its own.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    Ref(T& target) { Set(&target); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) {
        Set(other.get());
    }

    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    void Set(T* target);
    ObjectId id_;
};

}  // namespace lk

namespace lk {
template <class T>
T* Ref<T>::get() const {
    return static_cast<T*>(Object::Find(id_));
}
template <class T>
void Ref<T>::Set(T* target) {
    id_ = target ? static_cast<const Object*>(target)->id() : ObjectId{};
}
}  // namespace lk
