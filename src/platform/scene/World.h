#pragma once
// The running engine: the scene objects, the frame loop, time, timed sequences, its parts (tweens,
// scene loading) and the engine systems. One world is current at a time (the game's, or a test's);
// the free functions of the scene API (Destroy, Instantiate, Time, ...) act on it.
//
// Sections: objects and lookup · the frame · systems · timed sequences · destruction
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Sequence.h"
#include "platform/runtime/System.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/WorldPart.h"

namespace lk {

class TweenManager;
class SceneManager;

class World {
public:
    World();   // becomes the current world
    ~World();  // ends every object (OnDisable, OnDestroy) and restores the previous current world
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // ---- objects and lookup ----
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& AddRoot(std::unique_ptr<GameObject> root);  // wakes the subtree if active
    GameObject& AttachUnder(std::unique_ptr<GameObject> object, GameObject& parent);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(std::string_view path) const;  // "Root/Child/..." (a leading "/" is allowed)
    GameObject* FindActiveByName(std::string_view name) const;  // first active object so named
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;  // active objects only
    template <class T>
    T* FindObjectOfType() const;  // first enabled component of this type on an active object

    // ---- the frame ----
    // One frame: fixed steps (FixedUpdate, systems' FixedStep with their callbacks) for the
    // scaled time that passed; PreUpdate; Update; timed sequences; tweens; systems' Update;
    // LateUpdate; systems' LateUpdate; Render; then deferred destruction and scene loads.
    void Step(float unscaledDelta);
    TimeState& time() { return time_; }
    // The app went to the background or came back: systems, then enabled components, are told.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    const TimeState& time() const { return time_; }

    // ---- parts ----
    // The part of type T (constructed from this world, or by default), made on first use.
    template <class T>
    T& Part();
    // The tweens and the scene manager of this world. Templates so that the world needs neither
    // module: each resolves where Tween.h or SceneManager.h is included.
    template <class T = TweenManager>
    T& tweens() {
        return Part<T>();
    }
    template <class T = SceneManager>
    T& scenes() {
        return Part<T>();
    }

    // ---- systems ----
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

    // ---- timed sequences ----
    SequenceId StartSequence(Component& owner, Sequence sequence);
    void StopSequence(SequenceId id);
    void StopSequencesOf(const Component& owner);
    size_t runningSequences() const;

    // ---- destruction ----
    void DestroyLater(GameObject& object);
    void DestroyLater(Component& component);
    void DestroyNow(GameObject& object);
    // Ends every root not marked to survive scene loads (used by the scene manager).
    void DestroyAllButSurvivors();

private:
    friend class GameObject;
    friend class Component;

    // Lifecycle plumbing, called by GameObject and Component.
    void RefreshActive(GameObject& object, bool parentActive);
    void Enable(Component& c);
    void Disable(Component& c);
    void WakeComponent(Component& c);
    void RunPendingStarts();
    void CompactLive();
    void FlushDestroyed();
    void EndSubtree(GameObject& object);
    void StepSequences();
    void RunSequence(size_t index);
    struct RunningSequence;
    bool Ready(const RunningSequence& s) const;
    bool OwnerActive(const RunningSequence& s) const;
    void EndSequence(RunningSequence& s);
    void MarkEnded(RunningSequence& s);
    RunningSequence* FindSequence(SequenceId id);
    template <class Fn>
    void ForEachLive(Fn&& fn);
    template <class Fn>
    void ForEachSystem(Fn&& fn);
    template <class Fn>
    void ForEachPart(Fn&& fn);

    // The pass reads only these entries, one contiguous array, for every sequence still
    // waiting on time or frames: the wait is copied here when the sequence suspends, and the
    // owner (ended through StopSequencesOf when deactivated or destroyed) is checked again only
    // before its code runs.
    struct RunningSequence {
        SequenceId id;       // entries stay in the order of their ids
        bool ended = false;  // ended entries are dropped after the sequence pass
        Ref<Component> owner;
        ObjectId ownerId;  // the key of sequencesByOwner_, kept after the owner is gone
        Sequence::Handle root;
        Sequence::Handle leaf;  // the innermost sequence, whose wait this is
        SequenceWait::Kind wait = SequenceWait::Kind::None;
        double until = 0;
        uint64_t frame = 0;
    };

    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;  // enabled components on active objects, in order
    std::vector<Ref<Component>> pendingStart_;
    bool liveHasHoles_ = false;
    std::vector<RunningSequence> sequences_;
    // The ids of the sequences each component runs, so that stopping one component's
    // sequences (each component of a scene being unloaded) reads only its own.
    std::unordered_map<uint64_t, std::vector<SequenceId>> sequencesByOwner_;
    std::vector<Sequence::Handle> running_;  // resumed and not yet suspended
    std::vector<Sequence::Handle> stoppedWhileRunning_;
    SequenceId nextSequence_ = 1;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemByType_;
    std::vector<std::unique_ptr<WorldPart>> parts_;
    World* previous_ = nullptr;
    bool applicationPaused_ = false;
};

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systemByType_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* World::GetSystem() const {
    auto it = systemByType_.find(typeid(T));
    return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& World::Part() {
    for (auto& part : parts_)
        if (typeid(*part) == typeid(T)) return static_cast<T&>(*part);
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, World&>)
        made = std::make_unique<T>(*this);
    else
        made = std::make_unique<T>();
    T& ref = *made;
    parts_.push_back(std::move(made));
    return ref;
}

template <class T>
T* World::FindObjectOfType() const {
    for (Component* c : live_)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

}  // namespace lk
