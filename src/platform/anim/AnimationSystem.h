#pragma once
// Steps the world's animators: each frame, after the tweens and before LateUpdate, every active
// and enabled Animator advances its current state (Animator.h).
//
// A world gets one when it needs one: an animator adds it on its first Update if the world has
// none. Adding it up front (world.AddSystem<AnimationSystem>()) is the same.
#include <cstddef>
#include <vector>

#include "platform/runtime/System.h"
#include "platform/scene/Object.h"

namespace lk {

class Animator;
class World;

class AnimationSystem : public System {
public:
    // The world's system, added when it has none. Not from inside a system hook: adding a
    // system there would change the list the world is walking.
    static AnimationSystem& Of(World& world);

    void Update(float delta) override;
    size_t animatorCount() const { return animators_.size(); }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Animator*> animators_;     // in the order they first stepped
    std::vector<Ref<Animator>> stepping_;  // this frame's list: events may end animators
};

}  // namespace lk
