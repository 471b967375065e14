#pragma once
// An engine system (physics, navigation, animation, audio, rendering) hooked into the frame.
// The world calls each hook for every system in the order the systems were added; see
// World::Step for where each hook sits in the frame.
namespace lk {

class System {
public:
    virtual ~System() = default;
    virtual void FixedStep(float /*fixedDelta*/) {}  // after components' FixedUpdate
    virtual void PreUpdate(float /*delta*/) {}       // input, before Update
    virtual void Update(float /*delta*/) {}          // after tweens, before LateUpdate
    virtual void LateUpdate(float /*delta*/) {}      // after components' LateUpdate
    virtual void Render() {}
    virtual void OnSceneUnloading() {}  // before a scene load ends the old objects
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace lk
