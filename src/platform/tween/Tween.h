#pragma once
// Tween service: values driven from a start to an end over a duration with an ease.
//
// Game code makes tweens through lk::Tweens (platform/tween/Tweens.h) and keeps the returned
// lk::Tween handle if it wants to change or stop the tween later:
//
//     lk::Tween t = lk::Tweens::Move(transform(), target, 1.f)
//                       .SetEase(lk::Ease::InOutBack)
//                       .SetLoops(3, lk::LoopType::Yoyo)
//                       .OnComplete([this] { Arrived(); });
//     t.Pause();
//
// Each world owns one TweenManager (a world part) and steps it once per frame, after the timed
// sequences and before LateUpdate. Timing rules:
// - a tween waits out its delay, then starts: only then does it read its start value;
// - it advances by the scaled frame time (unscaled on request), so at time scale 0 it stands
//   still; a tween made during a frame's Update already advances in that frame's tween step,
//   one made inside a tween callback starts with the next frame;
// - a tween whose target object is destroyed is killed silently (no callback runs);
// - tweens run in the order they were made, so of two tweens writing the same value the newer
//   one wins.
//
// Sections: loops and progress · the track a tween drives · the handle · the manager
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/WorldPart.h"
#include "platform/tween/Ease.h"

namespace lk {

// ---- loops and progress ------------------------------------------------------------------------

enum class LoopType {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run back, end -> start (the ease mirrored)
    Incremental,  // every loop adds the start-to-end difference again
};

inline constexpr int kEndless = -1;  // SetLoops(kEndless): loop until killed

// Where a tween stands, handed to its track on every write.
struct TweenProgress {
    float fraction = 0;  // linear share of the current loop, 0..1 (yoyo's back loops run 1..0)
    float eased = 0;     // EvaluateEase(ease, fraction)
    int cycles = 0;      // whole start-to-end differences to add first (Incremental loops done)
    Ease ease = Ease::Linear;
};

// ---- the track a tween drives ------------------------------------------------------------------

// What a tween moves. The manager owns the timing (delay, loops, ease, callbacks); a track reads
// its start value when the tween starts and writes the value for a given progress. The kinds in
// Tweens.h are tracks; a module with a value of its own can add one through TweenManager::Add.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // The tween starts now: read the start value. With `relative` the end given at creation is
    // an offset from that start.
    virtual void Begin(bool relative) = 0;
    virtual void Apply(const TweenProgress& progress) = 0;
};

// ---- the handle --------------------------------------------------------------------------------

class TweenManager;

// A handle to a tween: an id with a generation. A default-made handle, or one whose tween has
// completed or been killed, is safe to use: setters and controls do nothing, queries say
// "inactive". Setters return the handle so they chain. Settings other than callbacks and pausing
// take effect only before the tween starts (in the frame it is made, or during its delay).
class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // `count` loops (kEndless for ever; anything else below 1 means 1) of the given kind.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween SetDelay(float seconds) const;
    Tween SetUnscaled(bool unscaled = true) const;  // run on real time, ignoring the time scale
    Tween SetRelative(bool relative = true) const;  // the end is an offset from the start value

    Tween OnUpdate(std::function<void()> callback) const;        // after every write
    Tween OnStepComplete(std::function<void()> callback) const;  // at the end of every loop
    Tween OnComplete(std::function<void()> callback) const;      // once, after the last loop

    void Pause() const;
    void Play() const;
    // Jumps to the end of the last loop (of the current loop when endless), writes that value,
    // runs the callbacks of the end, then the tween is gone.
    void Complete() const;
    // Stops the tween where it is (no callback), or completes it first when `complete`.
    void Kill(bool complete = false) const;

    bool IsActive() const;   // neither completed nor killed (true during the delay)
    bool IsPlaying() const;  // active and not paused
    float Elapsed() const;   // seconds played since the start, over every loop (0 in the delay)

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    uint32_t manager_ = 0;  // serial of the owning manager, 0 for a null handle
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// ---- the manager -------------------------------------------------------------------------------

class TweenManager : public WorldPart {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A new tween of `track` over `duration` seconds (negative is taken as 0: the end at once).
    // `target` may be null (a tween of no object); otherwise the tween dies with it.
    Tween Add(Object* target, std::unique_ptr<TweenTrack> track, float duration);

    // The frame's tween step.
    void Step(float delta, float unscaledDelta);
    void AfterSequences(const TimeState& time) override { Step(time.delta, time.unscaledDelta); }

    // Tweens of `target`: those made on it and, for a GameObject, those of its transform and its
    // components.
    void KillAll(const Object& target, bool complete = false);
    void KillAll(bool complete = false);  // every tween
    void SetPaused(const Object& target, bool paused);
    void SetPausedAll(bool paused);
    size_t CountOf(const Object& target) const;  // active tweens of `target`
    size_t activeCount() const;

    // The ease every new tween gets (OutQuad unless changed).
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

private:
    friend class Tween;
    struct Entry;

    static TweenManager* FromSerial(uint32_t serial);
    static std::pair<TweenManager*, Entry*> Resolve(const Tween& handle);
    Entry* Find(const Tween& handle);
    void Advance(Entry& e, float dt);
    void Write(Entry& e, int loop, float loopTime);
    void Finish(Entry& e);
    void Kill(Entry& e);
    bool Targets(const Entry& e, const Object& target) const;
    template <class Fn>
    void ForEachActive(Fn&& fn);

    uint32_t serial_;
    std::vector<std::unique_ptr<Entry>> entries_;  // by handle index; stable addresses
    std::vector<uint32_t> order_;                  // live indices in creation order
    std::vector<uint32_t> free_;
    bool hasKilled_ = false;  // killed entries wait in order_ until the end of a step
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace lk
