#pragma once
// Base of every component: behaviour attached to a scene object.
//
// Lifecycle, driven by the world (platform/scene/World.h):
//   Awake      once, when its object is first active in a world
//   OnEnable   each time it becomes enabled and active
//   Start      once, before its first Update (or FixedUpdate)
//   FixedUpdate per fixed step; then the physics step and the trigger/collision callbacks
//   Update, then timed sequences, then tweens, then LateUpdate, per frame
//   OnDisable  when disabled or its object deactivated; its timed sequences stop with the object
//   OnDestroy  when destroyed (only if it was ever awake)
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Object.h"

namespace lk {

class GameObject;
class Transform;
class Collider;   // the physics module's collider base
class Collision;  // the physics module's contact report
class World;

using SequenceId = uint64_t;  // 0 is none

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World* world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroying() const { return destroying_; }  // Destroy was called and has taken effect

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Timed sequences owned by this component. Starting one on a component whose object is not
    // active in a world does nothing and returns 0.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    // After `seconds` of scaled time, run `action` (a one-step sequence owned by this component).
    SequenceId Invoke(float seconds, std::function<void()> action);

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;     // in the world's update list (enabled and active)
    size_t liveIndex_ = 0;  // its place in that list while live
    bool destroying_ = false;
};

}  // namespace lk
