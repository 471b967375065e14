// The tween manager: tween storage and handles, the frame step, loops and callbacks.
//
// Sections:
//   1. entries and the manager registry
//   2. handle operations
//   3. the frame step
//   4. loops, writes and completion
//   5. operations on many tweens
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lk {

// ---- 1. entries and the manager registry -------------------------------------------------------

namespace {
// Float sums of frame times fall a hair short of round durations (18 frames of 1/60 s against
// 0.3 s); an end this close counts as reached.
constexpr float kTimeSlack = 1e-5f;

std::vector<TweenManager*>& LiveManagers() {
    static std::vector<TweenManager*> managers;
    return managers;
}
uint32_t gNextSerial = 1;

// The scene object a target belongs to: itself, or the owner of a transform or a component.
ObjectId OwnerOf(Object* target) {
    if (auto* t = dynamic_cast<Transform*>(target)) return t->gameObject().id();
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject().id();
    return target ? target->id() : ObjectId{};
}
}  // namespace

struct TweenManager::Entry {
    uint32_t generation = 0;
    bool live = false;  // made and neither completed nor killed
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool hasTarget = false;
    Ref<Object> target;
    ObjectId owner;
    std::unique_ptr<TweenTrack> track;
    float duration = 0;
    float delay = 0;     // left to wait
    float loopTime = 0;  // into the current loop
    double elapsed = 0;
    int loops = 1;  // kEndless or at least 1
    int loop = 0;   // the current loop, from 0
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<void()> onUpdate, onStepComplete, onComplete;
};

TweenManager::TweenManager() : serial_(gNextSerial++) {
    LiveManagers().push_back(this);
}

TweenManager::~TweenManager() {
    auto& managers = LiveManagers();
    managers.erase(std::find(managers.begin(), managers.end(), this));
}

TweenManager* TweenManager::FromSerial(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (TweenManager* m : LiveManagers())
        if (m->serial_ == serial) return m;
    return nullptr;
}

TweenManager::Entry* TweenManager::Find(const Tween& handle) {
    if (handle.index_ >= entries_.size()) return nullptr;
    Entry* e = entries_[handle.index_].get();
    return e->live && e->generation == handle.generation_ ? e : nullptr;
}

Tween TweenManager::Add(Object* target, std::unique_ptr<TweenTrack> track, float duration) {
    if (!track) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.push_back(std::make_unique<Entry>());
    }
    Entry& e = *entries_[index];
    const uint32_t generation = e.generation + 1;
    e = Entry{};
    e.generation = generation;
    e.live = true;
    e.hasTarget = target != nullptr;
    e.target = Ref<Object>(target);
    e.owner = OwnerOf(target);
    e.track = std::move(track);
    e.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
    e.ease = defaultEase_;
    order_.push_back(index);

    Tween handle;
    handle.manager_ = serial_;
    handle.index_ = index;
    handle.generation_ = generation;
    return handle;
}

// ---- 2. handle operations ----------------------------------------------------------------------

// Every handle operation starts here; a miss (null handle, manager gone, tween over) is a no-op.
std::pair<TweenManager*, TweenManager::Entry*> TweenManager::Resolve(const Tween& handle) {
    TweenManager* manager = FromSerial(handle.manager_);
    return {manager, manager ? manager->Find(handle) : nullptr};
}

Tween Tween::SetEase(Ease ease) const {
    if (auto [m, e] = TweenManager::Resolve(*this); e) e->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (auto [m, e] = TweenManager::Resolve(*this); e && !e->started) {
        e->loops = count == kEndless ? kEndless : std::max(1, count);
        e->loopType = type;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto [m, e] = TweenManager::Resolve(*this); e && !e->started)
        e->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (auto [m, e] = TweenManager::Resolve(*this); e) e->unscaled = unscaled;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (auto [m, e] = TweenManager::Resolve(*this); e && !e->started) e->relative = relative;
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (auto [m, e] = TweenManager::Resolve(*this); e) e->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
    if (auto [m, e] = TweenManager::Resolve(*this); e) e->onStepComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (auto [m, e] = TweenManager::Resolve(*this); e) e->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() const {
    if (auto [m, e] = TweenManager::Resolve(*this); e) e->paused = true;
}

void Tween::Play() const {
    if (auto [m, e] = TweenManager::Resolve(*this); e) e->paused = false;
}

void Tween::Complete() const {
    if (auto [m, e] = TweenManager::Resolve(*this); e) m->Finish(*e);
}

void Tween::Kill(bool complete) const {
    auto [m, e] = TweenManager::Resolve(*this);
    if (!e) return;
    if (complete) {
        m->Finish(*e);
    } else {
        m->Kill(*e);
    }
}

bool Tween::IsActive() const {
    return TweenManager::Resolve(*this).second != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenManager::Entry* e = TweenManager::Resolve(*this).second;
    return e && !e->paused;
}

float Tween::Elapsed() const {
    const TweenManager::Entry* e = TweenManager::Resolve(*this).second;
    return e ? static_cast<float>(e->elapsed) : 0.f;
}

// ---- 3. the frame step -------------------------------------------------------------------------

void TweenManager::Step(float delta, float unscaledDelta) {
    // Tweens made by callbacks during the pass land behind `count` and start with the next
    // step. Entries keep their addresses while the vectors grow.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[order_[i]];
        if (!e.live) continue;
        Advance(e, e.unscaled ? unscaledDelta : delta);
    }
    if (!hasKilled_) return;
    // Killed entries are freed only now: a callback of theirs may have been running.
    hasKilled_ = false;
    std::erase_if(order_, [this](uint32_t index) {
        Entry& e = *entries_[index];
        if (e.live) return false;
        const uint32_t generation = e.generation;
        e = Entry{};
        e.generation = generation;
        free_.push_back(index);
        return true;
    });
}

void TweenManager::Advance(Entry& e, float dt) {
    if (e.hasTarget && !e.target) {
        Kill(e);  // the target was destroyed: nothing to write, nobody to call
        return;
    }
    if (e.paused || !(dt > 0.f)) return;
    if (!e.started) {
        e.delay -= dt;
        if (e.delay > kTimeSlack) return;
        dt = std::max(0.f, -e.delay);  // the part of this frame after the delay
        e.started = true;
        e.track->Begin(e.relative);
    }
    if (e.duration <= 0.f) {  // no length: the end at once, endless loops or not
        Finish(e);
        return;
    }
    e.elapsed += dt;
    e.loopTime += dt;
    while (e.loopTime + kTimeSlack >= e.duration) {
        if (e.loops != kEndless && e.loop + 1 >= e.loops) {
            Finish(e);
            return;
        }
        Write(e, e.loop, e.duration);
        e.loopTime = std::max(0.f, e.loopTime - e.duration);
        ++e.loop;
        if (e.onStepComplete) e.onStepComplete();
        if (!e.live) return;
    }
    Write(e, e.loop, e.loopTime);
    if (e.onUpdate) e.onUpdate();
}

// ---- 4. loops, writes and completion -----------------------------------------------------------

void TweenManager::Write(Entry& e, int loop, float loopTime) {
    TweenProgress p;
    p.fraction = e.duration > 0.f ? std::clamp(loopTime / e.duration, 0.f, 1.f) : 1.f;
    if (e.loopType == LoopType::Yoyo && loop % 2 == 1) p.fraction = 1.f - p.fraction;
    if (e.loopType == LoopType::Incremental) p.cycles = loop;
    p.ease = e.ease;
    p.eased = EvaluateEase(e.ease, p.fraction);
    e.track->Apply(p);
}

void TweenManager::Finish(Entry& e) {
    if (e.hasTarget && !e.target) {
        Kill(e);
        return;
    }
    if (!e.started) {
        e.started = true;
        e.track->Begin(e.relative);
    }
    if (e.loops != kEndless) e.loop = e.loops - 1;
    e.elapsed += std::max(0.f, e.duration - e.loopTime);
    e.loopTime = e.duration;
    Write(e, e.loop, e.duration);
    if (e.onUpdate) e.onUpdate();
    if (!e.live) return;
    if (e.onStepComplete) e.onStepComplete();
    if (!e.live) return;
    // Gone before its completion callback runs, so that callback may start the next tween on
    // the same target, kill everything on it, or call Complete again, all without effect on this.
    Kill(e);
    if (e.onComplete) e.onComplete();
}

void TweenManager::Kill(Entry& e) {
    e.live = false;
    hasKilled_ = true;
}

// ---- 5. operations on many tweens --------------------------------------------------------------

bool TweenManager::Targets(const Entry& e, const Object& target) const {
    if (!e.hasTarget) return false;
    const ObjectId id = target.id();
    return e.owner == id || e.target == &target;
}

// Calls fn on each live entry made before the call (callbacks inside may make more).
template <class Fn>
void TweenManager::ForEachActive(Fn&& fn) {
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[order_[i]];
        if (e.live) fn(e);
    }
}

void TweenManager::KillAll(const Object& target, bool complete) {
    ForEachActive([&](Entry& e) {
        if (!Targets(e, target)) return;
        if (complete) {
            Finish(e);
        } else {
            Kill(e);
        }
    });
}

void TweenManager::KillAll(bool complete) {
    ForEachActive([&](Entry& e) {
        if (complete) {
            Finish(e);
        } else {
            Kill(e);
        }
    });
}

void TweenManager::SetPaused(const Object& target, bool paused) {
    ForEachActive([&](Entry& e) {
        if (Targets(e, target)) e.paused = paused;
    });
}

void TweenManager::SetPausedAll(bool paused) {
    ForEachActive([&](Entry& e) { e.paused = paused; });
}

size_t TweenManager::CountOf(const Object& target) const {
    size_t n = 0;
    for (uint32_t index : order_) {
        const Entry& e = *entries_[index];
        if (e.live && Targets(e, target)) ++n;
    }
    return n;
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (uint32_t index : order_) n += entries_[index]->live ? 1 : 0;
    return n;
}

}  // namespace lk
