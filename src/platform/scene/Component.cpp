/*
 * Ties a component to its owner's world, which does the actual enabling, disabling and running of
 * sequences. Calls reach the world through the owner, and without a world they start or stop
 * nothing. Delayed calls are ordinary sequences, so stopping sequences cancels them too.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace lk {

Transform& Component::transform() const {
    return owner_->transform();
}

World* Component::world() const {
    return owner_ ? owner_->world() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World* w = world();
    // The flag is already stored, so only the world's call is skipped. Testing w first also covers
    // a null owner_.
    if (!w || !owner_->activeInHierarchy() || destroying_) return;
    if (enabled) {
        w->Enable(*this);
    } else {
        w->Disable(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

SequenceId Component::StartSequence(Sequence sequence) {
    World* w = world();
    if (!w || !owner_->activeInHierarchy() || destroying_) return 0;
    return w->StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    if (World* w = world()) w->StopSequence(id);
}

void Component::StopAllSequences() {
    if (World* w = world()) w->StopSequencesOf(*this);
}

namespace {
Sequence AfterDelay(float seconds, std::function<void()> action) {
    // Both parameters live in the coroutine's frame, so the action outlasts Invoke.
    co_await Wait(seconds);
    action();
}
}  // namespace

SequenceId Component::Invoke(float seconds, std::function<void()> action) {
    return StartSequence(AfterDelay(seconds, std::move(action)));
}

}  // namespace lk
