#pragma once
// Animator: plays procedural clips on its object and the objects below it, one state at a time,
// chosen by named integer parameters. The game drives every animated character and mechanism
// through one parameter, "status":
//
//     {"type": "Animator", "parameters": {"status": 2},
//      "states": [{"name": "Closed", "when": {"status": 2}, "clip": {...}},
//                 {"name": "Open", "when": {"status": 1}, "blend": 0.1, "clip": {...}}]}
//
// Choosing a state: when a parameter changes value, the first state whose conditions all hold
// (a state without "when" always holds) becomes current, unless it is current already. Entering
// a state starts its clip (AnimationClip.h) from time 0 and blends from the pose the objects are
// in to the clip's over the state's blend time (the animator's `blend` when it has none). The
// first state, chosen when the animator wakes (the `state` field, else the first that holds,
// else the first listed), starts without a blend.
//
// The AnimationSystem steps every active and enabled animator each frame after the tweens, by
// the scaled frame time (real time with `unscaledTime`) times `speed`. Parameters, the current
// state and its time are kept while the animator is inactive.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

namespace lk {

class Animator;
class AnimationSystem;

struct AnimatorState {
    std::string name;
    std::vector<std::pair<std::string, int>> when;  // parameter values that must all hold
    float blend = -1.f;  // seconds to blend into this state; below 0: the animator's `blend`
    AnimationClip clip;
};

// Registered fields that are views on their animator: scene data, scenarios and Instantiate read
// and write its states, parameters and current state through them ("states", "parameters",
// "state"), so that writing a parameter or a state takes effect as a call would.
struct AnimatorStatesField {
    Animator* owner;
};
struct AnimatorParametersField {
    Animator* owner;
};
struct AnimatorStateField {
    Animator* owner;
};

class Animator : public Component {
public:
    float speed = 1.f;          // multiplies the frame time; 0 (or less) stands still
    float blend = 0.25f;        // seconds a state change blends, for states without their own
    bool unscaledTime = false;  // step in real time, through pauses (time scale 0)

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;  // 0 for a parameter never set
    // Enters the named state from its start, blending, even when it is current; parameters
    // choose again only when one of them next changes. An unknown name changes nothing.
    void Play(const std::string& stateName);
    std::string GetCurrentState() const;  // "" when there are no states
    float stateTime() const;              // clip time of the current state, seconds

    const std::vector<AnimatorState>& states() const { return states_; }
    AnimatorState* FindState(std::string_view name);  // to add listeners to its events

    // One step of the current state (the AnimationSystem calls it): pose, then events passed.
    void Advance(float scaledDelta);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    AnimatorStatesField statesField{this};
    AnimatorParametersField parametersField{this};
    AnimatorStateField stateField{this};

private:
    friend struct FieldTraits<AnimatorStatesField>;
    friend struct FieldTraits<AnimatorParametersField>;
    friend struct FieldTraits<AnimatorStateField>;
    friend class AnimationSystem;

    // Where a blend starts: the pose of each channel's target when the state was entered.
    struct BlendStart {
        glm::vec3 vector{0.f};  // position or scale
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    };

    int IndexOf(std::string_view name) const;
    int FirstThatHolds() const;
    void EnterFirstState();
    void Enter(int index, bool blendIn);
    void ApplyPose();
    void FireEvents(double from, double to);
    void StatesChanged(const std::string& previous);
    void BindTargets(ValueContext& ctx);

    std::vector<AnimatorState> states_;
    std::vector<std::pair<std::string, int>> parameters_;
    std::string firstState_;  // the state to start in, until the animator wakes
    bool awake_ = false;
    int current_ = -1;
    double played_ = 0.0;       // seconds played in the current state
    bool justEntered_ = false;  // the next step also passes events at time 0
    float blendTime_ = 0.f;
    float blendElapsed_ = 0.f;
    std::vector<BlendStart> blendFrom_;  // one per channel of the current clip
    uint64_t entries_ = 0;               // states entered: events stop when a handler switches
    uint64_t statesLoads_ = 0;           // a later load of the states voids earlier bindings
    AnimationSystem* system_ = nullptr;  // while stepped by it
};

template <>
struct FieldTraits<AnimatorStatesField> {
    static void Load(AnimatorStatesField& out, const Json& j, ValueContext& ctx);
    static Json Save(const AnimatorStatesField& field);
    static void Copy(const AnimatorStatesField& from, AnimatorStatesField& to, const CloneMap& map);
};

template <>
struct FieldTraits<AnimatorParametersField> {
    static void Load(AnimatorParametersField& out, const Json& j, ValueContext& ctx);
    static Json Save(const AnimatorParametersField& field);
    static void Copy(const AnimatorParametersField& from, AnimatorParametersField& to,
                     const CloneMap& map);
};

template <>
struct FieldTraits<AnimatorStateField> {
    static void Load(AnimatorStateField& out, const Json& j, ValueContext& ctx);
    static Json Save(const AnimatorStateField& field);
    static void Copy(const AnimatorStateField& from, AnimatorStateField& to, const CloneMap& map);
};

}  // namespace lk
