#pragma once
// The tween kinds, made on the current world's tween manager (platform/tween/Tween.h), and the
// operations on many tweens at once. Every function returns a handle to set up further:
//
//     Tweens::Jump(transform(), spot, 2.f, 1, 0.7f).SetEase(Ease::OutSine);
//     Tweens::To(&image, [&image] { return image.color; },
//                [&image](const glm::vec4& c) { image.color = c; }, glm::vec4(0, 0, 0, 1), 3.f);
//
// Each tween names its target: the transform for the transform kinds, the object given to To
// and FromTo (usually the component that holds the value). The getter and setter are called
// only while that target lives, so they may capture it by reference. Without a world every
// function logs an error and returns a null handle.
//
// Sections: transform kinds · values through a getter and a setter · many tweens at once
#include <concepts>
#include <functional>
#include <glm/glm.hpp>
#include <type_traits>

#include "platform/tween/Tween.h"

namespace lk {

class Transform;

// How a rotation tween turns from its start angles to its end angles (Euler degrees).
enum class RotateMode {
    Shortest,       // each angle the short way round (at most 180 degrees)
    FastBeyond360,  // each angle by the full difference: (0, 720, 0) turns twice
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

struct Tweens {
    // ---- transform kinds ----
    static Tween Move(Transform& transform, const glm::vec3& end, float duration);
    static Tween LocalMove(Transform& transform, const glm::vec3& end, float duration);
    static Tween Rotate(Transform& transform, const glm::vec3& endEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, const glm::vec3& endEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Scale(Transform& transform, const glm::vec3& end, float duration);  // local
    static Tween Scale(Transform& transform, float end, float duration);  // uniform local
    // Hops to `end` (world position) in `jumps` arcs that rise `height` metres above the straight
    // path; the ease moves the object along the path, arcs included. Snapping rounds every
    // coordinate to whole metres.
    static Tween Jump(Transform& transform, const glm::vec3& end, float height, int jumps,
                      float duration, bool snapping = false);
    // Shakes the local position about where it is when the tween starts and ends back there.
    // `vibrato` shakes per second, each `strength` metres along each axis (shrinking to 0 over
    // the tween with `fadeOut`), each turned up to `randomness` degrees away from straight back
    // from the last one (0: a pure back and forth along one line). Every shake runs the ease.
    // Directions come from lk::Random, so a seeded run repeats.
    static Tween ShakePosition(Transform& transform, float duration, const glm::vec3& strength,
                               int vibrato = 10, float randomness = 90.f, bool snapping = false,
                               bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength = 1.f,
                               int vibrato = 10, float randomness = 90.f, bool snapping = false,
                               bool fadeOut = true);

    // ---- values through a getter and a setter ----
    // From what `getter` reads when the tween starts to `end`. Colours, fill amounts, light
    // intensities and texture offsets are one-line wrappers over these (docs/tweens.md).
    template <TweenValue T>
    static Tween To(Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                    float duration);
    // From `from` to `to` whatever the value is now (relative: to = from + to).
    template <TweenValue T>
    static Tween FromTo(Object* target, const T& from, const T& to, float duration,
                        std::type_identity_t<std::function<void(const T&)>> setter);

    // ---- many tweens at once ----
    // The tweens of a target: those made on it and, for a GameObject, those of its transform and
    // of its components.
    static void KillAll(const Object& target, bool complete = false);
    static void KillAll(bool complete = false);
    static void PauseAll(const Object& target);
    static void PauseAll();
    static void PlayAll(const Object& target);
    static void PlayAll();
    static size_t CountOf(const Object& target);  // active tweens of the target
    // The ease of every tween made from now on (OutQuad unless changed), per world.
    static void SetDefaultEase(Ease ease);
    static Ease defaultEase();
};

}  // namespace lk
