// Animator: parameters and state choice, stepping (pose, blend, events), its fields and its
// registration.
//
// Sections: 1. parameters and states · 2. stepping · 3. fields · 4. registration
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimJson.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace lk {

// ---- 1. parameters and states ------------------------------------------------------------------

void Animator::SetInteger(const std::string& name, int value) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&name](const auto& p) { return p.first == name; });
    const int before = it == parameters_.end() ? 0 : it->second;  // as GetInteger reads it
    if (it == parameters_.end()) {
        // A new name is stored even with the value 0, so it will be saved, although 0 counts as no
        // change below.
        parameters_.emplace_back(name, value);
    } else {
        it->second = value;
    }
    if (before == value) return;  // unchanged: a state entered by Play stays
    if (current_ < 0) return;     // the first state is chosen on waking, with these values
    // Picks by the order in which the states are written. When none holds, the current state goes
    // on, and when the current one is picked its clip is not restarted.
    const int chosen = FirstThatHolds();
    if (chosen >= 0 && chosen != current_) Enter(chosen, true);
}

int Animator::GetInteger(const std::string& name) const {
    for (const auto& [n, v] : parameters_)
        if (n == name) return v;
    // A parameter that was not set reads as 0, so a condition of 0 holds for it.
    return 0;
}

void Animator::Play(const std::string& stateName) {
    const int index = IndexOf(stateName);
    if (index < 0) {
        Log::Warning("Animator on '" + gameObject().path() + "': no state named '" + stateName +
                     "'");
        return;
    }
    // Before waking, just the name is kept and EnterFirstState picks it up. The name was checked
    // above, so a wrong one does not replace an earlier request.
    if (!awake_) {
        firstState_ = stateName;
        return;
    }
    // Playing the state that is already current starts it again from 0. There is a blend only if
    // some state was current before.
    Enter(index, current_ >= 0);
}

std::string Animator::GetCurrentState() const {
    // Before a state is entered this gives the requested name, which lets a reload or a copy made
    // that early carry the request on.
    return current_ >= 0 ? states_[current_].name : firstState_;
}

float Animator::stateTime() const {
    return current_ >= 0 ? states_[current_].clip.TimeAt(played_) : 0.f;
}

AnimatorState* Animator::FindState(std::string_view name) {
    const int index = IndexOf(name);
    // Points into the states' storage, so the pointer must not be kept across a load or copy of
    // the states.
    return index < 0 ? nullptr : &states_[index];
}

int Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FirstThatHolds() const {
    for (size_t i = 0; i < states_.size(); ++i) {
        // Stays true for a state without conditions, which therefore works as a fallback: written
        // last it catches what the others leave, written first it hides them.
        bool holds = true;
        for (const auto& [name, value] : states_[i].when)
            holds = holds && GetInteger(name) == value;
        if (holds) return static_cast<int>(i);
    }
    return -1;
}

void Animator::EnterFirstState() {
    // The requested name is kept here, so it still counts when states arrive later.
    if (states_.empty()) return;
    // The order of choice is the requested name, then the first state whose conditions hold, then
    // state 0.
    int index = IndexOf(firstState_);
    if (index < 0) index = FirstThatHolds();
    Enter(std::max(index, 0), false);
    firstState_.clear();
}

void Animator::Enter(int index, bool blendIn) {
    current_ = index;
    played_ = 0.0;
    justEntered_ = true;
    // Counts entries and not states, so FireEvents notices even a switch to the same state.
    ++entries_;
    const AnimatorState& state = states_[index];
    // A state's blend of 0 or more wins over the animator's, and a negative one means not set.
    // With 0.2 on the animator, a state at -1 blends for 0.2 seconds and a state at 0 switches at
    // once.
    blendTime_ = blendIn ? (state.blend >= 0.f ? state.blend : std::max(0.f, blend)) : 0.f;
    blendElapsed_ = 0.f;
    blendFrom_.clear();
    if (blendTime_ <= 0.f) return;
    // Blends start from where the objects are now, not from the old clip, so a switch in the
    // middle of a blend does not jump. An unbound channel still adds an entry, because ApplyPose
    // uses the same index for blendFrom_ and the clip's channels.
    for (const auto& channel : state.clip.channels) {
        BlendStart start;
        if (const Transform* t = channel.target.get()) {
            start.vector =
                channel.property == AnimProperty::Scale ? t->localScale() : t->localPosition();
            start.rotation = t->localRotation();
        }
        blendFrom_.push_back(start);
    }
}

// After the states are replaced (scene data, a scenario, a copy): start again, in the state named
// `previous` when there still is one.
void Animator::StatesChanged(const std::string& previous) {
    // Lets a binding that was put off by an earlier load see that its states have been replaced.
    ++statesLoads_;
    firstState_ = previous;
    // The old index no longer fits the new list; -1 makes Advance do nothing until a state is
    // entered.
    current_ = -1;
    blendFrom_.clear();
    if (awake_) EnterFirstState();
}

// ---- 2. stepping -------------------------------------------------------------------------------

void Animator::Awake() {
    awake_ = true;
    EnterFirstState();
}

void Animator::Update() {
    // After the first Update this returns at once, until OnDisable clears system_ and the next
    // Update registers again.
    if (system_ || !world()) return;
    system_ = &AnimationSystem::Of(*world());
    system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

void Animator::Advance(float scaledDelta) {
    if (current_ < 0) return;
    const float delta = unscaledTime && world() ? world()->time().unscaledDelta : scaledDelta;
    // A negative speed counts as 0: the clip stands still instead of running backwards, so played_
    // does not decrease within a state.
    const float step = delta * std::max(0.f, speed);
    // EventsPassed leaves out its lower bound, so starting from 0 would miss an event at time 0.
    // Starting at -1 includes it in the first step after entering, even if that step is 0 long.
    const double from = justEntered_ ? -1.0 : played_;
    justEntered_ = false;
    played_ += step;
    // The blend runs on the scaled step too: at speed 2 a blend of 0.5 seconds takes 0.25.
    blendElapsed_ += step;
    // The pose comes first, so handlers find the objects where this step puts them. Afterwards a
    // handler may have changed the state.
    ApplyPose();
    FireEvents(from, played_);
}

void Animator::ApplyPose() {
    const AnimationClip& clip = states_[current_].clip;
    const float time = clip.TimeAt(played_);
    // The share of the new pose: 0.2 seconds into a blend of 0.5 gives 0.4. Without a blend it is
    // 1.
    const float w = blendTime_ > 0.f ? std::min(1.f, blendElapsed_ / blendTime_) : 1.f;
    const bool blending = w < 1.f && blendFrom_.size() == clip.channels.size();
    for (size_t i = 0; i < clip.channels.size(); ++i) {
        const AnimChannel& channel = clip.channels[i];
        Transform* t = channel.target.get();
        if (!t) continue;
        const glm::vec3 value = channel.Sample(time);
        switch (channel.property) {
            case AnimProperty::Position:
                t->SetLocalPosition(blending ? glm::mix(blendFrom_[i].vector, value, w) : value);
                break;
            case AnimProperty::Scale:
                t->SetLocalScale(blending ? glm::mix(blendFrom_[i].vector, value, w) : value);
                break;
            case AnimProperty::Rotation: {
                // Sample interpolates Euler degrees and the result is converted afterwards, so
                // keys from 0 to 360 make a full turn. The blend between states works on
                // quaternions and takes the short way round.
                const glm::quat q = EulerToQuat(value);
                t->SetLocalRotation(blending ? glm::slerp(blendFrom_[i].rotation, q, w) : q);
                break;
            }
        }
    }
}

void Animator::FireEvents(double from, double to) {
    std::vector<AnimEventPass> passes;
    states_[current_].clip.EventsPassed(from, to, passes);
    // A handler that enters a state changes entries_; the remaining passes belong to the run that
    // has ended and are dropped.
    const uint64_t entry = entries_;
    const Ref<Animator> self(this);
    for (const auto& pass : passes) {
        // A copy: a handler may switch the state, reload the states or end this animator.
        const Event call = states_[current_].clip.events[pass.index].call;
        call.Invoke();
        // `self` is tested first, since the members after it can be read only while the animator
        // still exists.
        if (!self || entries_ != entry || !isActiveAndEnabled()) return;
    }
}

// ---- 3. fields ---------------------------------------------------------------------------------

namespace {

// `where` is taken by value because it changes on the way: it begins with the state's index and
// switches to the name once that is read, so later messages name the state.
void LoadState(AnimatorState& state, const Json& j, ValueContext& ctx, std::string where) {
    using namespace anim_json;
    if (!j.is_object()) return (void)Fault(ctx, where, "a state is an object");
    // An empty name is refused because elsewhere it stands for no state, as in firstState_.
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return (void)Fault(ctx, where, "needs a non-empty \"name\"");
    state.name = j["name"].get<std::string>();
    where = "state '" + state.name + "': ";
    if (!OnlyKeys(j, {"name", "when", "blend", "clip"}, ctx, where)) return;
    if (j.contains("when")) {
        const Json& when = j["when"];
        if (!when.is_object())
            return (void)Fault(ctx, where, "\"when\" is an object of parameter values");
        for (auto it = when.begin(); it != when.end(); ++it) {
            if (!it->is_number_integer())
                return (void)Fault(ctx, where, "\"when\": '" + it.key() + "' is a whole number");
            state.when.emplace_back(it.key(), it->get<int>());
        }
    }
    // ReadTime refuses a negative number, so data cannot write the value that means not set.
    if (j.contains("blend") && !ReadTime(j, "blend", state.blend, ctx, where)) return;
    // A state without a clip is valid: it has no channels and no events, so the objects stay as
    // they are.
    if (j.contains("clip")) LoadAnimationClip(state.clip, j["clip"], ctx, where + "clip: ");
}

}  // namespace

void Animator::BindTargets(ValueContext& ctx) {
    // Binds the channels of all states at once, not just the current one. A path that finds
    // nothing is reported and leaves its channel unbound, and the others are still bound.
    for (auto& state : states_)
        for (auto& channel : state.clip.channels) {
            GameObject* o = gameObject().Find(channel.path);
            channel.target = o ? &o->transform() : nullptr;
            if (!o)
                ctx.Error("state '" + state.name + "': no object at '" + channel.path +
                          "' below '" + gameObject().name() + "'");
        }
}

void FieldTraits<AnimatorStatesField>::Load(AnimatorStatesField& out, const Json& j,
                                            ValueContext& ctx) {
    Animator& a = *out.owner;
    // Must be read before the states are cleared, as the name is looked up in them.
    const std::string previous = a.GetCurrentState();
    a.states_.clear();
    if (!j.is_array()) {
        ctx.Error("expected an array of states");
    } else {
        a.states_.resize(j.size());  // sized first: event bindings resolve into this storage
        for (size_t i = 0; i < j.size(); ++i)
            LoadState(a.states_[i], j[i], ctx, "state " + std::to_string(i) + ": ");
        // IndexOf returns the first match, so a repeated name finds an earlier index: with A, B, A
        // the third state finds 0 instead of 2.
        for (size_t i = 1; i < a.states_.size(); ++i)
            if (a.IndexOf(a.states_[i].name) != static_cast<int>(i))
                ctx.Error("two states are named '" + a.states_[i].name + "'");
    }
    // A state may be entered here while its targets are still unbound. That works because this
    // entry has no blend and so reads no transforms.
    a.StatesChanged(previous);
    // Track paths name objects below the animator, which may not be built yet: bind them once
    // everything resolves (the path given to Resolve is not used).
    const uint64_t load = a.statesLoads_;
    // If the states are loaded again before this runs, the counts differ and just the newest load
    // binds.
    ctx.Resolve("", [&a, &ctx, load](GameObject*) {
        if (a.statesLoads_ == load) a.BindTargets(ctx);
    });
}

Json FieldTraits<AnimatorStatesField>::Save(const AnimatorStatesField& field) {
    Json states = Json::array();
    for (const auto& s : field.owner->states()) {
        Json when = Json::object();
        for (const auto& [name, value] : s.when) when[name] = value;
        Json state = {
            {"name", s.name}, {"when", when}, {"clip", FieldTraits<AnimationClip>::Save(s.clip)}};
        // Left out when negative, so the saved state still follows the animator's own blend after
        // loading.
        if (s.blend >= 0.f) state["blend"] = s.blend;
        states.push_back(std::move(state));
    }
    return states;
}

void FieldTraits<AnimatorStatesField>::Copy(const AnimatorStatesField& from,
                                            AnimatorStatesField& to, const CloneMap& map) {
    const auto& source = from.owner->states_;
    auto& copy = to.owner->states_;
    // This is the state of the animator being copied onto, which it keeps if the new list has one
    // of that name. The source's state follows through the separate state field.
    const std::string previous = to.owner->GetCurrentState();
    copy.clear();
    copy.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        copy[i].name = source[i].name;
        copy[i].when = source[i].when;
        copy[i].blend = source[i].blend;
        FieldTraits<AnimationClip>::Copy(source[i].clip, copy[i].clip, map);
    }
    // No BindTargets is needed, since the clip copies already carry mapped targets.
    to.owner->StatesChanged(previous);
}

void FieldTraits<AnimatorParametersField>::Load(AnimatorParametersField& out, const Json& j,
                                                ValueContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected an object of parameter values");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it->is_number_integer()) {
            ctx.Error("parameter '" + it.key() + "' is a whole number");
            continue;
        }
        // Set one by one through SetInteger, so an awake animator may switch state after each of
        // them. Parameters that the data does not name keep their values.
        out.owner->SetInteger(it.key(), it->get<int>());
    }
}

Json FieldTraits<AnimatorParametersField>::Save(const AnimatorParametersField& field) {
    Json values = Json::object();
    for (const auto& [name, value] : field.owner->parameters_) values[name] = value;
    return values;
}

void FieldTraits<AnimatorParametersField>::Copy(const AnimatorParametersField& from,
                                                AnimatorParametersField& to, const CloneMap&) {
    // Parameters that exist just on the receiving animator are kept.
    for (const auto& [name, value] : from.owner->parameters_) to.owner->SetInteger(name, value);
}

void FieldTraits<AnimatorStateField>::Load(AnimatorStateField& out, const Json& j,
                                           ValueContext& ctx) {
    if (!j.is_string()) return ctx.Error("expected a state name, got " + detail::JsonTypeName(j));
    const std::string name = j.get<std::string>();
    if (name.empty()) return;  // what an animator without states saves
    // The states may be written after this field: look the name up once everything is read.
    Animator* a = out.owner;
    ctx.Resolve("", [a, &ctx, name](GameObject*) {
        // Tested here as well as in Play, so that a wrong name is reported as a data fault and not
        // just logged.
        if (a->IndexOf(name) < 0) return ctx.Error("no state named '" + name + "'");
        a->Play(name);
    });
}

Json FieldTraits<AnimatorStateField>::Save(const AnimatorStateField& field) {
    return field.owner->GetCurrentState();
}

void FieldTraits<AnimatorStateField>::Copy(const AnimatorStateField& from, AnimatorStateField& to,
                                           const CloneMap&) {
    const std::string name = from.owner->GetCurrentState();
    // An awake copy starts the state from 0, as the time played is not carried over. If it has no
    // state of that name, it stays as it is.
    if (to.owner->IndexOf(name) >= 0) to.owner->Play(name);
}

// ---- 4. registration ---------------------------------------------------------------------------

// "states" first: copying "parameters" and "state" needs the states in place.
LK_REGISTER_COMPONENT(Animator) {
    type.Field("states", &Animator::statesField);
    // Ahead of "state", since setting parameters can switch the state of an awake animator and the
    // copied state should have the last word.
    type.Field("parameters", &Animator::parametersField);
    type.Field("state", &Animator::stateField);
    type.Field("speed", &Animator::speed);
    type.Field("blend", &Animator::blend);
    type.Field("unscaledTime", &Animator::unscaledTime);
    type.Method("SetInteger", &Animator::SetInteger);
    type.Method("GetInteger", &Animator::GetInteger);
    type.Method("Play", &Animator::Play);
    type.Method("GetCurrentState", &Animator::GetCurrentState);
}

}  // namespace lk
