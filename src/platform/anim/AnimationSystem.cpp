/*
 * Steps the registered animators from a copy of the list, because an event handler may disable or
 * end one in the middle of a frame. Animators join through Add on their first Update and leave
 * through Remove when disabled.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace lk {

AnimationSystem& AnimationSystem::Of(World& world) {
    if (auto* system = world.GetSystem<AnimationSystem>()) return *system;
    return world.AddSystem<AnimationSystem>();
}

void AnimationSystem::Update(float delta) {
    stepping_.assign(animators_.begin(), animators_.end());
    // An animator disabled earlier in this pass has cleared its system_ and is skipped.
    for (const auto& ref : stepping_)
        if (Animator* animator = ref.get(); animator && animator->system_ == this)
            animator->Advance(delta);
    stepping_.clear();
}

void AnimationSystem::Add(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator),
                     animators_.end());
}

}  // namespace lk
