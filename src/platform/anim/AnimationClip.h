#pragma once
// Procedural animation clips: poses of the objects below an animator over time, and events at
// clip times. Clips are authored in scene data (docs/animation.md has the whole format):
//
//     {"length": 1, "loop": "once",
//      "tracks": [{"path": "Panel", "keys": [
//          {"time": 0, "rotation": [0, 0, 0]},
//          {"time": 1, "rotation": [0, 90, 0], "ease": "smooth"}]}],
//      "events": [{"time": 0.5, "call": [{"target": "Audio", "component": "ProccessAudio",
//                                          "method": "OpenDoor"}]}]}
//
// Each property a track's keys set (position, rotation in Euler degrees, scale) becomes one
// channel, interpolated between the keys that set it; a key's ease shapes the way into it.
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Enum.h"
#include "platform/scene/Event.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace lk {

enum class AnimLoop { Once, Restart, PingPong };  // once holds the last pose
enum class AnimEase { Linear, Smooth };
enum class AnimProperty { Position, Rotation, Scale };

struct AnimKey {
    float time = 0.f;  // seconds from the start of the clip
    glm::vec3 value{0.f};
    AnimEase ease = AnimEase::Linear;  // from the previous key to this one
};

struct AnimChannel {
    std::string path;  // below the animator's object; "" is that object itself
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;  // at least one, in time order
    Ref<Transform> target;      // bound by the animator when its states load

    // The value at a clip time; before the first key and after the last the nearest key holds.
    glm::vec3 Sample(float time) const;
};

struct AnimEvent {
    float time = 0.f;
    Event call;
};

// A pass of an event: when (in seconds played since the state began) and which event.
struct AnimEventPass {
    double played = 0.0;
    size_t index = 0;
};

struct AnimationClip {
    float length = 0.f;  // one pass; when not written, the time of the last key or event
    AnimLoop loop = AnimLoop::Once;
    std::vector<AnimChannel> channels;
    std::vector<AnimEvent> events;

    // The clip time after `played` seconds: held at the end, restarted, or mirrored (ping-pong).
    float TimeAt(double played) const;
    // Appends the passes of event times in (from, to] of played seconds, in the order they
    // happen (ties in the order the events are written). A ping-pong clip passes an event on its
    // way out and on its way back, except at the turns.
    void EventsPassed(double from, double to, std::vector<AnimEventPass>& out) const;
};

// Reads the JSON above into `out`; faults go to `ctx`, each message starting with `where`
// ("state 'Open': clip: "). Track paths are only read here: the animator binds them.
void LoadAnimationClip(AnimationClip& out, const Json& j, ValueContext& ctx,
                       const std::string& where);

template <>
struct FieldTraits<AnimationClip> {
    static void Load(AnimationClip& out, const Json& j, ValueContext& ctx);
    static Json Save(const AnimationClip& clip);
    static void Copy(const AnimationClip& from, AnimationClip& to, const CloneMap& map);
};

}  // namespace lk

LK_ENUM_NAMES(lk::AnimLoop, "once, restart, pingpong");
LK_ENUM_NAMES(lk::AnimEase, "linear, smooth");
LK_ENUM_NAMES(lk::AnimProperty, "position, rotation, scale");
