// The world: object lifecycle, the frame, timed sequences and deferred destruction.
//
// Sections:
//   1. current world, construction
//   2. objects and lookup
//   3. activation and the lifecycle of components
//   4. the frame
//   5. timed sequences
//   6. destruction
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace lk {

// ---- 1. current world, construction -----------------------------------------------------------

namespace {
World* gCurrent = nullptr;
}

World::World() : previous_(gCurrent) {
    gCurrent = this;
    Time::SetCurrentClock(&time_);
}

World::~World() {
    for (auto& root : roots_) root->survivesSceneLoad_ = false;
    DestroyAllButSurvivors();
    for (auto& s : sequences_)
        if (!s.ended) s.root.destroy();
    sequences_.clear();
    sequencesByOwner_.clear();
    parts_.clear();
    systems_.clear();
    if (gCurrent == this) {
        gCurrent = previous_;
        Time::SetCurrentClock(previous_ ? &previous_->time_ : nullptr);
    }
}

World& World::Current() {
    if (!gCurrent) {
        Log::Error("no world is running");
        std::abort();
    }
    return *gCurrent;
}

World* World::CurrentOrNull() {
    return gCurrent;
}

// ---- 2. objects and lookup ---------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    if (parent && parent->world() == this) {
        object->world_ = this;
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
        RefreshActive(ref, parent->activeInHierarchy_);
        return ref;
    }
    return AddRoot(std::move(object));
}

GameObject& World::AttachUnder(std::unique_ptr<GameObject> object, GameObject& parent) {
    GameObject& ref = *object;
    object->parent_ = &parent;
    object->VisitSubtree([this](GameObject& o) { o.world_ = this; });
    parent.children_.push_back(std::move(object));
    RefreshActive(ref, parent.activeInHierarchy_);
    return ref;
}

GameObject& World::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject& ref = *root;
    root->parent_ = nullptr;
    root->VisitSubtree([this](GameObject& o) { o.world_ = this; });
    roots_.push_back(std::move(root));
    RefreshActive(ref, true);
    return ref;
}

GameObject* World::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != first || root->destroying_) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* World::FindActiveByName(std::string_view name) const {
    GameObject* found = nullptr;
    std::function<bool(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeInHierarchy_ || o.destroying_) return false;
        if (o.name() == name) {
            found = &o;
            return true;
        }
        for (const auto& child : o.children_)
            if (visit(*child)) return true;
        return false;
    };
    for (const auto& root : roots_)
        if (visit(*root)) break;
    return found;
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& root : roots_)
        root->VisitSubtree([&](GameObject& o) {
            if (o.activeInHierarchy_ && !o.destroying_ && o.CompareTag(tag)) found.push_back(&o);
        });
    return found;
}

// ---- 3. activation and the lifecycle of components --------------------------------------------

void World::RefreshActive(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && object.world_ == this;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        // Index loops: callbacks may add components or children while we walk.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (c.destroying_) continue;
            if (active) {
                WakeComponent(c);
                if (c.enabled_ && object.activeInHierarchy_) Enable(c);
            } else {
                if (c.live_) Disable(c);
                StopSequencesOf(c);
            }
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i)
        RefreshActive(*object.children_[i], object.activeInHierarchy_);
}

void World::WakeComponent(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    c.Awake();
}

void World::Enable(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    if (!c.started_) pendingStart_.push_back(Ref<Component>(c));
    c.OnEnable();
}

void World::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // Its place is known, unless its object came over from another world's list.
    size_t index = c.liveIndex_;
    if (index >= live_.size() || live_[index] != &c)
        index = std::find(live_.begin(), live_.end(), &c) - live_.begin();
    if (index < live_.size()) {
        live_[index] = nullptr;
        liveHasHoles_ = true;
    }
    c.OnDisable();
}

// Drops the holes Disable leaves in the live list (it cannot erase while a pass walks it).
void World::CompactLive() {
    if (!liveHasHoles_) return;
    size_t kept = 0;
    for (Component* c : live_) {
        if (!c) continue;
        c->liveIndex_ = kept;
        live_[kept++] = c;
    }
    live_.resize(kept);
    liveHasHoles_ = false;
}

void World::RunPendingStarts() {
    // Start may enable further components; they start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Ref<Component>& r) {
                                           const Component* c = r.get();
                                           return !c || c->started_ || !c->live_;
                                       }),
                        pendingStart_.end());
}

// Index loops: a system or part may be added while they are being called.
template <class Fn>
void World::ForEachPart(Fn&& fn) {
    for (size_t i = 0; i < parts_.size(); ++i) fn(*parts_[i]);
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

template <class Fn>
void World::ForEachLive(Fn&& fn) {
    // Components enabled during the pass wait for the next one (they have not started yet).
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->started_) fn(*c);
    }
}

// ---- 4. the frame ------------------------------------------------------------------------------

void World::Step(float unscaledDelta) {
    TimeState& t = time_;
    t.unscaledDelta = std::isfinite(unscaledDelta) ? std::max(0.f, unscaledDelta) : 0.f;
    // The scale is read bounded (NaN as 0): a frame then takes at most maxDelta * kMaxTimeScale
    // of game time, so the fixed steps below always catch up.
    const float scale = t.timeScale > 0 ? std::min(t.timeScale, kMaxTimeScale) : 0.f;
    t.delta = std::min(t.unscaledDelta, t.maxDelta) * scale;
    t.unscaledTime += t.unscaledDelta;
    t.time += t.delta;
    ++t.frameCount;

    RunPendingStarts();

    // Fixed steps for the scaled time that passed; none while the time scale is 0.
    t.fixedAccumulator += t.delta;
    t.inFixedStep = true;
    while (t.fixedAccumulator + 1e-7 >= t.fixedDelta) {
        t.fixedAccumulator -= t.fixedDelta;
        t.fixedTime += t.fixedDelta;
        RunPendingStarts();
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        ForEachSystem([&](System& s) { s.FixedStep(t.fixedDelta); });
    }
    t.inFixedStep = false;

    ForEachSystem([&](System& s) { s.PreUpdate(t.delta); });
    RunPendingStarts();
    ForEachLive([](Component& c) { c.Update(); });
    StepSequences();
    ForEachPart([&](WorldPart& p) { p.AfterSequences(t); });
    ForEachSystem([&](System& s) { s.Update(t.delta); });
    ForEachLive([](Component& c) { c.LateUpdate(); });
    ForEachSystem([&](System& s) { s.LateUpdate(t.delta); });
    ForEachSystem([&](System& s) { s.Render(); });

    FlushDestroyed();
    ForEachPart([](WorldPart& p) { p.EndOfFrame(); });
}

void World::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    ForEachSystem([&](System& s) { s.OnApplicationPause(paused); });
    const std::vector<Component*> live = live_;  // callbacks may enable or disable others
    for (Component* c : live)
        if (c && c->live_) c->OnApplicationPause(paused);
}

// ---- 5. timed sequences ------------------------------------------------------------------------

WaitAwaiter Wait(float seconds) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Seconds;
    w.until = World::Current().time().time + seconds;
    return {std::move(w)};
}

WaitAwaiter WaitRealtime(float seconds) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::RealSeconds;
    w.until = World::Current().time().unscaledTime + seconds;
    return {std::move(w)};
}

WaitAwaiter WaitFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Frame;
    w.frame = World::Current().time().frameCount;
    return {std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

namespace {
Sequence::Handle Leaf(Sequence::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

uint64_t OwnerKey(ObjectId id) {
    return uint64_t(id.index) << 32 | id.generation;
}
}  // namespace

SequenceId World::StartSequence(Component& owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root) return 0;
    const SequenceId id = nextSequence_++;
    sequences_.push_back({id, false, Ref<Component>(owner), owner.id(), root});
    sequencesByOwner_[OwnerKey(owner.id())].push_back(id);
    RunSequence(sequences_.size() - 1);  // runs at once up to its first wait
    return id;
}

bool World::Ready(const RunningSequence& s) const {
    constexpr double kSlack = 1e-6;  // 0.3 s at 60 frames per second is 18 frames, not 19
    switch (s.wait) {
        case SequenceWait::Kind::None:
            return true;
        case SequenceWait::Kind::Seconds:
            return time_.time + kSlack >= s.until;
        case SequenceWait::Kind::RealSeconds:
            return time_.unscaledTime + kSlack >= s.until;
        case SequenceWait::Kind::Frame:
            return time_.frameCount > s.frame;
        case SequenceWait::Kind::Until: {
            const auto& predicate = s.leaf.promise().wait.predicate;
            return !predicate || predicate();
        }
    }
    return true;
}

bool World::OwnerActive(const RunningSequence& s) const {
    const Component* owner = s.owner.get();
    return owner && owner->gameObject().activeInHierarchy();
}

// Resumes the sequence at `index`. Entries are only ever appended or marked ended while
// sequences run, so the index stays valid through whatever the sequence's code does.
void World::RunSequence(size_t index) {
    Sequence::Handle root = sequences_[index].root;
    Sequence::Handle leaf = Leaf(root);
    leaf.promise().wait = {};
    running_.push_back(root);
    leaf.resume();
    running_.pop_back();
    if (auto o = std::find(stoppedWhileRunning_.begin(), stoppedWhileRunning_.end(), root);
        o != stoppedWhileRunning_.end()) {
        stoppedWhileRunning_.erase(o);  // stopped from inside itself: its entry has ended
        root.destroy();
        return;
    }
    RunningSequence& s = sequences_[index];  // the code may have started others
    if (!root.done()) {
        s.leaf = Leaf(root);
        const SequenceWait& wait = s.leaf.promise().wait;
        s.wait = wait.kind;
        s.until = wait.until;
        s.frame = wait.frame;
        return;
    }
    if (root.promise().error) {
        try {
            std::rethrow_exception(root.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("timed sequence ended by an exception: ") + e.what());
        } catch (...) {
            Log::Error("timed sequence ended by an exception");
        }
    }
    root.destroy();
    MarkEnded(s);
}

void World::StepSequences() {
    // Sequences started during this pass wait for the next frame.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningSequence& s = sequences_[i];
        if (s.ended) continue;
        // A predicate may read its owner, so the owner is checked before it too.
        const bool timed = s.wait != SequenceWait::Kind::Until;
        if (timed && !Ready(s)) continue;
        if (!OwnerActive(s)) {
            s.root.destroy();
            MarkEnded(s);
            continue;
        }
        if (timed || Ready(s)) RunSequence(i);
    }
    std::erase_if(sequences_, [](const RunningSequence& s) { return s.ended; });
}

size_t World::runningSequences() const {
    return std::count_if(sequences_.begin(), sequences_.end(),
                         [](const RunningSequence& s) { return !s.ended; });
}

World::RunningSequence* World::FindSequence(SequenceId id) {
    auto it = std::lower_bound(sequences_.begin(), sequences_.end(), id,
                               [](const RunningSequence& s, SequenceId id) { return s.id < id; });
    return it != sequences_.end() && it->id == id && !it->ended ? &*it : nullptr;
}

void World::MarkEnded(RunningSequence& s) {
    s.ended = true;
    auto owned = sequencesByOwner_.find(OwnerKey(s.ownerId));
    if (owned == sequencesByOwner_.end()) return;
    std::erase(owned->second, s.id);
    if (owned->second.empty()) sequencesByOwner_.erase(owned);
}

void World::StopSequence(SequenceId id) {
    if (RunningSequence* s = FindSequence(id)) EndSequence(*s);
}

void World::EndSequence(RunningSequence& s) {
    MarkEnded(s);
    // A sequence stopped from inside itself is still on the stack: free it once it suspends.
    if (std::find(running_.begin(), running_.end(), s.root) != running_.end()) {
        stoppedWhileRunning_.push_back(s.root);
    } else {
        s.root.destroy();
    }
}

void World::StopSequencesOf(const Component& owner) {
    auto owned = sequencesByOwner_.find(OwnerKey(owner.id()));
    if (owned == sequencesByOwner_.end()) return;
    // Ending a sequence frees its frame, whose destructors may start or stop others.
    const std::vector<SequenceId> ids = std::move(owned->second);
    sequencesByOwner_.erase(owned);
    for (SequenceId id : ids)
        if (RunningSequence* s = FindSequence(id)) EndSequence(*s);
}

// ---- 6. destruction ----------------------------------------------------------------------------

void World::DestroyLater(GameObject& object) {
    if (object.destroying_) return;
    destroyObjects_.push_back(Ref<GameObject>(object));
}

void World::DestroyLater(Component& component) {
    if (component.destroying_) return;
    destroyComponents_.push_back(Ref<Component>(component));
}

// Disables every component of the subtree, then calls OnDestroy on those that woke.
void World::EndSubtree(GameObject& object) {
    object.VisitSubtree([](GameObject& o) { o.destroying_ = true; });
    object.SetActive(false);
    object.VisitSubtree([this](GameObject& o) {
        for (auto& c : o.components_) {
            c->destroying_ = true;
            StopSequencesOf(*c);
            if (c->awoken_) c->OnDestroy();
        }
    });
}

void World::DestroyNow(GameObject& object) {
    if (object.world_ != this) return;
    EndSubtree(object);
    object.DetachFromOwner();  // the returned owner goes out of scope: the subtree is freed
}

void World::FlushDestroyed() {
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            if (c->live_) Disable(*c);
            StopSequencesOf(*c);
            if (c->awoken_) c->OnDestroy();
            auto& list = c->owner_->components_;
            list.erase(std::find_if(list.begin(), list.end(),
                                    [c](const auto& p) { return p.get() == c; }));
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(*o);
    }
    CompactLive();
}

void World::DestroyAllButSurvivors() {
    ForEachSystem([&](System& s) { s.OnSceneUnloading(); });
    std::vector<GameObject*> doomed;
    for (auto& root : roots_)
        if (!root->survivesSceneLoad_) doomed.push_back(root.get());
    for (GameObject* o : doomed) DestroyNow(*o);
    CompactLive();
}

}  // namespace lk
