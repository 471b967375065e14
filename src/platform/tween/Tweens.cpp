// The tween kinds: the tracks they drive and the functions that make them.
//
// Sections:
//   1. the current world's manager
//   2. value tracks (moves, rotations, scales and every getter/setter value)
//   3. the jump track
//   4. the shake track
//   5. the kinds
//   6. many tweens at once
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace lk {

// ---- 1. the current world's manager ------------------------------------------------------------

namespace {

// Looks the world up on each call and keeps no pointer, so a change of world is picked up at once.
// Callers must handle null, which comes with a logged error.
TweenManager* Manager() {
    World* world = World::CurrentOrNull();
    if (!world) Log::Error("tweens need a running world");
    return world ? &world->tweens() : nullptr;
}

// Without a world the track is destroyed here unused and the caller gets a null handle, on which
// chained setters do nothing.
Tween Make(Object* target, std::unique_ptr<TweenTrack> track, float duration) {
    TweenManager* manager = Manager();
    return manager ? manager->Add(target, std::move(track), duration) : Tween{};
}

// ---- 2. value tracks ---------------------------------------------------------------------------

template <TweenValue T>
class ValueTrack : public TweenTrack {
public:
    ValueTrack(std::function<T()> getter, std::function<void(const T&)> setter, const T& end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // The manager calls this once, when the delay is over, so the start is the value at that
    // moment and not at creation. Later loops reuse it.
    void Begin(bool relative) override {
        start_ = getter_();
        if (relative) end_ += start_;
    }
    void Apply(const TweenProgress& p) override {
        // Not clamped, so Back and Elastic eases pass beyond the end. Going from 2 to 5 with 2
        // cycles done and eased 0.5 gives 2 + 3 * 2.5 = 9.5.
        setter_(start_ + (end_ - start_) * (static_cast<float>(p.cycles) + p.eased));
    }

protected:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_{};
    // As given at creation until Begin, which turns a relative offset into an absolute end.
    T end_;
};

// Euler angles in degrees; the short way round turns each angle by at most 180 degrees.
class RotateTrack : public ValueTrack<glm::vec3> {
public:
    RotateTrack(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                const glm::vec3& end, RotateMode mode)
        : ValueTrack(std::move(getter), std::move(setter), end), mode_(mode) {}

    void Begin(bool relative) override {
        // Must come first: it reads the start and makes a relative end absolute, and the
        // shortening below needs both.
        ValueTrack::Begin(relative);
        if (mode_ != RotateMode::Shortest) return;
        for (int axis = 0; axis < 3; ++axis) {
            // Whole turns drop out, then the rest is brought into -180..180. From 350 to 10 the
            // difference is -340, which becomes +20, so the end is stored as 370 and the angle
            // climbs through 360. Each axis is treated on its own. In this mode a relative turn of
            // 720 comes to no movement.
            float turn = std::fmod(end_[axis] - start_[axis], 360.f);  // (-360, 360)
            if (turn > 180.f) turn -= 360.f;
            if (turn < -180.f) turn += 360.f;
            end_[axis] = start_[axis] + turn;
        }
    }

private:
    RotateMode mode_;
};

// Rounds each component to a whole number when snapping. The tracks snap only what they write, so
// rounding never builds up in their stored start and end.
glm::vec3 Snapped(const glm::vec3& p, bool snapping) {
    return snapping ? glm::round(p) : p;
}

// ---- 3. the jump track -------------------------------------------------------------------------

class JumpTrack : public TweenTrack {
public:
    // The reference stays valid because Tweens::Jump also passes this transform as the tween's
    // target, and the manager kills a tween whose target is gone before it calls the track again.
    JumpTrack(Transform& transform, const glm::vec3& end, float height, int jumps, bool snapping)
        : transform_(transform),
          end_(end),
          height_(height),
          jumps_(std::max(1, jumps)),
          snapping_(snapping) {}

    void Begin(bool relative) override {
        start_ = transform_.position();
        if (relative) end_ += start_;
    }
    void Apply(const TweenProgress& p) override {
        glm::vec3 at = start_ + (end_ - start_) * (static_cast<float>(p.cycles) + p.eased);
        // The arcs are spread over the eased share, not over time. With 2 jumps, eased 0.25 gives
        // hops 0.5, the top of the first arc, and 0.75 gives 1.5, the top of the second. At eased
        // 1, u is 0 and no height is added, so the jump lands on its end.
        const float hops = p.eased * static_cast<float>(jumps_);
        // Taking the floor keeps u in range even when a Back ease makes hops negative: -0.1 gives
        // 0.9.
        const float u = hops - std::floor(hops);  // 0..1 across the current arc
        // The parabola 4u(1 - u) is 0 at both ends of an arc and 1 in its middle, so height_ is
        // the peak above the straight path.
        at.y += height_ * 4.f * u * (1.f - u);
        transform_.SetPosition(Snapped(at, snapping_));
    }

private:
    Transform& transform_;
    glm::vec3 start_{0.f};
    glm::vec3 end_;
    float height_;
    int jumps_;
    bool snapping_;
};

// ---- 4. the shake track ------------------------------------------------------------------------

glm::vec3 RandomDirection() {
    // Draws again when the point lies within 0.01 of the centre, where normalizing would divide by
    // almost nothing.
    for (;;) {
        const glm::vec3 p = Random::InsideUnitSphere();
        if (glm::dot(p, p) > 1e-4f) return glm::normalize(p);
    }
}

// `back` turned by up to `maxDegrees` about a random axis square to it.
glm::vec3 Deviate(const glm::vec3& back, float maxDegrees) {
    if (maxDegrees <= 0.f) return back;
    // The cross product is square to `back` but shrinks to nothing when the random direction is
    // nearly parallel to it, hence the retry. `back` must not be zero, or the loop would never
    // end; ShakeTrack passes unit vectors.
    glm::vec3 axis(0.f);
    while (glm::dot(axis, axis) < 1e-4f) axis = glm::cross(back, RandomDirection());
    const float angle = glm::radians(Random::Range(0.f, std::min(maxDegrees, 180.f)));
    return glm::angleAxis(angle, glm::normalize(axis)) * back;
}

// A path through random offsets about the start, one per shake, ending back at the start. The
// ease runs within each shake, from one offset to the next.
class ShakeTrack : public TweenTrack {
public:
    ShakeTrack(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
               float randomness, bool snapping, bool fadeOut)
        : transform_(transform),
          strength_(strength),
          randomness_(randomness),
          snapping_(snapping),
          fadeOut_(fadeOut) {
        // `vibrato` counts shakes per second: 10 over 0.5 s gives 5 segments. At least 2 are
        // needed so that one point lies between the two resting ends, and the upper limit bounds
        // the size of offsets_.
        const float shakes = std::round(static_cast<float>(std::max(1, vibrato)) * duration);
        segments_ = std::clamp(static_cast<int>(shakes), 2, 10000);
    }

    // The relative flag is ignored, as a shake has no end value. The offsets are drawn once here,
    // so each loop of the tween replays the same path.
    void Begin(bool) override {
        start_ = transform_.localPosition();
        // One point more than there are segments. The loop below skips the first and the last,
        // which stay zero and pin the path to the start position at both ends.
        offsets_.assign(segments_ + 1, glm::vec3(0.f));
        glm::vec3 direction = RandomDirection();
        for (int i = 1; i < segments_; ++i) {
            // With fading and 5 segments the inner points keep 0.8, 0.6, 0.4 and 0.2 of the
            // strength.
            const float left = fadeOut_ ? 1.f - static_cast<float>(i) / segments_ : 1.f;
            // Strength applies per axis, so a zero component keeps that axis still.
            offsets_[i] = direction * strength_ * left;
            // Each shake heads back across the start, off the exact opposite by up to randomness_
            // degrees.
            direction = Deviate(-direction, randomness_);
        }
    }
    void Apply(const TweenProgress& p) override {
        // Uses the linear fraction because the ease is applied again within each segment; p.eased
        // would ease twice. With 5 segments, fraction 0.5 gives 2.5, halfway in time from
        // offsets_[2] to offsets_[3].
        const float along = p.fraction * static_cast<float>(segments_);
        // At fraction 1 the index would equal segments_ and i + 1 would run past the end. The
        // limit picks the last segment with a remainder of 1, which is its final point.
        const int i = std::min(segments_ - 1, static_cast<int>(along));
        const float eased = EvaluateEase(p.ease, along - static_cast<float>(i));
        const glm::vec3 offset = glm::mix(offsets_[i], offsets_[i + 1], eased);
        transform_.SetLocalPosition(Snapped(start_ + offset, snapping_));
    }

private:
    Transform& transform_;
    glm::vec3 strength_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    int segments_;
    glm::vec3 start_{0.f};
    std::vector<glm::vec3> offsets_;
};

}  // namespace

// ---- 5. the kinds ------------------------------------------------------------------------------

Tween Tweens::Move(Transform& t, const glm::vec3& end, float duration) {
    // The lambdas hold the transform by reference, so it must also be the target: its destruction
    // then ends the tween before they run again. The other transform kinds rely on the same
    // pairing.
    return Make(
        &t,
        std::make_unique<ValueTrack<glm::vec3>>(
            [&t] { return t.position(); }, [&t](const glm::vec3& p) { t.SetPosition(p); }, end),
        duration);
}

Tween Tweens::LocalMove(Transform& t, const glm::vec3& end, float duration) {
    return Make(&t,
                std::make_unique<ValueTrack<glm::vec3>>(
                    [&t] { return t.localPosition(); },
                    [&t](const glm::vec3& p) { t.SetLocalPosition(p); }, end),
                duration);
}

Tween Tweens::Rotate(Transform& t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    return Make(&t,
                std::make_unique<RotateTrack>([&t] { return t.eulerAngles(); },
                                              [&t](const glm::vec3& e) { t.SetEulerAngles(e); },
                                              endEuler, mode),
                duration);
}

Tween Tweens::LocalRotate(Transform& t, const glm::vec3& endEuler, float duration,
                          RotateMode mode) {
    return Make(&t,
                std::make_unique<RotateTrack>(
                    [&t] { return t.localEulerAngles(); },
                    [&t](const glm::vec3& e) { t.SetLocalEulerAngles(e); }, endEuler, mode),
                duration);
}

Tween Tweens::Scale(Transform& t, const glm::vec3& end, float duration) {
    return Make(
        &t,
        std::make_unique<ValueTrack<glm::vec3>>(
            [&t] { return t.localScale(); }, [&t](const glm::vec3& s) { t.SetLocalScale(s); }, end),
        duration);
}

Tween Tweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, glm::vec3(end), duration);
}

Tween Tweens::Jump(Transform& t, const glm::vec3& end, float height, int jumps, float duration,
                   bool snapping) {
    return Make(&t, std::make_unique<JumpTrack>(t, end, height, jumps, snapping), duration);
}

Tween Tweens::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return Make(
        &t,
        std::make_unique<ShakeTrack>(t, duration, strength, vibrato, randomness, snapping, fadeOut),
        duration);
}

Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

template <TweenValue T>
Tween Tweens::To(Object* target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                 float duration) {
    // An empty function would throw when the track first called it, frames later and far from the
    // mistake, so it is refused here with a null handle.
    if (!getter || !setter) {
        Log::Error("a value tween needs both a getter and a setter");
        return {};
    }
    return Make(target, std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), end),
                duration);
}

template <TweenValue T>
Tween Tweens::FromTo(Object* target, const T& from, const T& to, float duration,
                     std::type_identity_t<std::function<void(const T&)>> setter) {
    // The getter returns a copy of `from`, so the track starts there whatever the real value is.
    // Nothing is written before the tween's first step, so during a delay the old value stays.
    // With SetRelative the end becomes from + to.
    return To<T>(
        target, [from] { return from; }, std::move(setter), to, duration);
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A new value type needs a line below.
#define LK_TWEEN_VALUE_KINDS(T)                                                              \
    template Tween Tweens::To<T>(Object*, std::function<T()>, std::function<void(const T&)>, \
                                 const T&, float);                                           \
    template Tween Tweens::FromTo<T>(Object*, const T&, const T&, float,                     \
                                     std::function<void(const T&)>);
LK_TWEEN_VALUE_KINDS(float)
LK_TWEEN_VALUE_KINDS(glm::vec2)
LK_TWEEN_VALUE_KINDS(glm::vec3)
LK_TWEEN_VALUE_KINDS(glm::vec4)
#undef LK_TWEEN_VALUE_KINDS

// ---- 6. many tweens at once --------------------------------------------------------------------

void Tweens::KillAll(const Object& target, bool complete) {
    // Without a world this and the calls below change nothing, but Manager logs an error each
    // time.
    if (TweenManager* m = Manager()) m->KillAll(target, complete);
}
void Tweens::KillAll(bool complete) {
    if (TweenManager* m = Manager()) m->KillAll(complete);
}
void Tweens::PauseAll(const Object& target) {
    if (TweenManager* m = Manager()) m->SetPaused(target, true);
}
void Tweens::PauseAll() {
    // Sets the flag on tweens that exist now; one made afterwards runs. The flag is a plain bool,
    // so PlayAll also resumes tweens that were paused one by one.
    if (TweenManager* m = Manager()) m->SetPausedAll(true);
}
void Tweens::PlayAll(const Object& target) {
    if (TweenManager* m = Manager()) m->SetPaused(target, false);
}
void Tweens::PlayAll() {
    if (TweenManager* m = Manager()) m->SetPausedAll(false);
}
size_t Tweens::CountOf(const Object& target) {
    TweenManager* m = Manager();
    return m ? m->CountOf(target) : 0;
}
void Tweens::SetDefaultEase(Ease ease) {
    // Add copies the default into each new tween, so those already made keep their ease. The
    // setting belongs to the current world's manager and does not carry over to another world.
    if (TweenManager* m = Manager()) m->SetDefaultEase(ease);
}
Ease Tweens::defaultEase() {
    TweenManager* m = Manager();
    // The fallback equals a new manager's initial default.
    return m ? m->defaultEase() : Ease::OutQuad;
}

}  // namespace lk
