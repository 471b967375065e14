// Animation clips: sampling channels, clip time of looping clips, event passes, and the JSON.
//
// Sections: sampling · time and events · reading JSON · writing and copying
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimJson.h"

namespace lk {

// ---- sampling ----------------------------------------------------------------------------------

glm::vec3 AnimChannel::Sample(float time) const {
    // Covers a channel without keys, as front() and back() below need at least one.
    if (keys.empty()) return glm::vec3(0.f);
    // Finds the first key strictly later than `time`. When two keys share a time, the second of
    // them becomes `from` at that moment, so such a pair makes the value jump: with keys at 0, 1
    // and 1, sampling at 1 gives the last one.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimKey& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const AnimKey& from = *(next - 1);
    const AnimKey& to = *next;  // later than `time`, so later than `from`
    // The divisor is above 0 because `to` is strictly later. Keys at 1 and 3 sampled at 1.5 give u
    // = 0.25; a smooth ease turns that into 0.0625 * 2.5 = 0.15625, a slower start with the same
    // end points.
    float u = (time - from.time) / (to.time - from.time);
    if (to.ease == AnimEase::Smooth) u = u * u * (3.f - 2.f * u);
    return glm::mix(from.value, to.value, u);
}

// ---- time and events ---------------------------------------------------------------------------

float AnimationClip::TimeAt(double played) const {
    // A length of 0 has to leave here, since fmod by 0 gives NaN.
    if (played <= 0.0 || length <= 0.f) return 0.f;
    const double l = length;
    switch (loop) {
        case AnimLoop::Once:
            return static_cast<float>(std::min(played, l));
        case AnimLoop::Restart:
            // At exactly one length the remainder is 0, so a restarting clip shows its first pose
            // at that moment and not its last.
            return static_cast<float>(std::fmod(played, l));
        case AnimLoop::PingPong: {
            // One period is the way out and the way back. With length 2, played 5 gives p = 1 on
            // the way out, and played 3 gives p = 3, mirrored to 4 - 3 = 1.
            const double p = std::fmod(played, 2.0 * l);
            return static_cast<float>(p <= l ? p : 2.0 * l - p);
        }
    }
    return 0.f;
}

void AnimationClip::EventsPassed(double from, double to, std::vector<AnimEventPass>& out) const {
    // Written as a negation so that a NaN bound also ends here, as does a step that plays no time.
    if (!(to > from)) return;
    // A frame far longer than the clip passes each event at most this often: the rest would all
    // fire in the same instant anyway.
    constexpr int kMaxPassesPerStep = 64;
    // The caller's list may already hold passes; sorting starts at this position and leaves those
    // in place.
    const size_t first = out.size();
    const bool looping = loop != AnimLoop::Once && length > 0.f;
    const double period = loop == AnimLoop::PingPong ? 2.0 * length : length;
    for (size_t i = 0; i < events.size(); ++i) {
        const double t = events[i].time;
        if (!looping) {
            // Open at `from` and closed at `to`, so an event on the border between two steps
            // passes in the first of them and not again in the second.
            if (t > from && t <= to) out.push_back({t, i});
            continue;
        }
        // Where the event falls in one period: once, or twice for a ping-pong away from the turns.
        double points[2] = {t, 2.0 * length - t};
        // At a turn both points mean the same moment: an event at `length` mirrors onto itself,
        // and one at 0 mirrors to 2 * length, which is the 0 of the next period. Counting one
        // point there keeps the event from passing twice.
        const int count = loop == AnimLoop::PingPong && t > 0.0 && t < length ? 2 : 1;
        for (int p = 0; p < count; ++p) {
            const double point = points[p];
            // The first period whose pass lies after `from`: with period 2, point 0.5 and from
            // 4.4, k is floor(1.95) + 1 = 2, so the pass is at 4.5. The lower bound of 0 matters
            // when `from` is -1: with period 1 and point 1, k would be -1 and the event would pass
            // at 0, before the clip has reached it.
            double k = std::max(0.0, std::floor((from - point) / period) + 1.0);
            for (int n = 0; n < kMaxPassesPerStep; ++n, k += 1.0) {
                const double at = point + k * period;
                if (at > to) break;
                // Tested again because rounding in the division can yield a k whose pass is not
                // after `from`; without the test an event could pass in two steps.
                if (at > from) out.push_back({at, i});
            }
        }
    }
    // The loops above collect event by event, so passes of different events are not yet in time
    // order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const AnimEventPass& a, const AnimEventPass& b) {
                         return a.played < b.played || (a.played == b.played && a.index < b.index);
                     });
}

// ---- reading JSON ------------------------------------------------------------------------------

namespace {

// One track: a channel for each property its keys set. False after a fault.
bool LoadTrack(const Json& j, std::vector<AnimChannel>& channels, ValueContext& ctx,
               const std::string& where) {
    using namespace anim_json;
    if (!j.is_object()) return Fault(ctx, where, "a track is an object with a path and keys");
    if (!OnlyKeys(j, {"path", "keys"}, ctx, where)) return false;
    if (!j.contains("path") || !j["path"].is_string())
        return Fault(ctx, where, "needs a \"path\" below the animator (\"\" for its own object)");
    const Json* keys = j.contains("keys") ? &j["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty())
        return Fault(ctx, where, "needs a non-empty \"keys\" array");
    const std::string path = j["path"].get<std::string>();
    // The list is shared by all tracks of the clip. Searching from here on keeps two tracks with
    // the same path in separate channels.
    const size_t firstChannel = channels.size();
    float previous = 0.f;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        const std::string at = where + "key " + std::to_string(i) + ": ";
        if (!k.is_object()) return Fault(ctx, at, "a key is an object");
        if (!OnlyKeys(k, {"time", "position", "rotation", "scale", "ease"}, ctx, at)) return false;
        AnimKey key;
        if (!ReadTime(k, "time", key.time, ctx, at)) return false;
        // Equal times are accepted; they let a track jump from one value to another.
        if (i > 0 && key.time < previous) return Fault(ctx, at, "keys are not in time order");
        previous = key.time;
        if (k.contains("ease") && !ReadName(k["ease"], key.ease, ctx, at + "ease: ")) return false;
        bool any = false;
        for (const auto& [name, value] : EnumNames<AnimProperty>().values) {
            if (!k.contains(name)) continue;
            const auto property = static_cast<AnimProperty>(value);
            any = true;
            // The same key object serves each property in turn: its value is overwritten here and
            // the key is copied into the channel below, so time and ease are shared by the
            // properties.
            if (!ReadVec3(k[name], key.value, ctx, at + name + ": ")) return false;
            auto channel = std::find_if(
                channels.begin() + static_cast<std::ptrdiff_t>(firstChannel), channels.end(),
                [property = property](const AnimChannel& c) { return c.property == property; });
            // A channel is made by the first key that sets its property, so it has at least one
            // key. If position is set at 0 and 1 but rotation just at 1, the rotation channel
            // holds that single value throughout.
            if (channel == channels.end()) {
                channels.push_back({path, property, {}, nullptr});
                // Adding to the vector may move its storage, so the iterator is taken afresh.
                channel = channels.end() - 1;
            }
            channel->keys.push_back(key);
        }
        if (!any) return Fault(ctx, at, "sets none of position, rotation, scale");
    }
    return true;
}

}  // namespace

// Reading stops at the first structural fault and leaves in `out` what was read up to there, so a
// caller must look to `ctx` to know whether the clip is complete.
void LoadAnimationClip(AnimationClip& out, const Json& j, ValueContext& ctx,
                       const std::string& where) {
    using namespace anim_json;
    out.channels.clear();
    out.events.clear();
    out.length = 0.f;
    out.loop = AnimLoop::Once;
    if (!j.is_object()) return (void)Fault(ctx, where, "a clip is an object");
    if (!OnlyKeys(j, {"length", "loop", "tracks", "events"}, ctx, where)) return;
    if (j.contains("loop") && !ReadName(j["loop"], out.loop, ctx, where + "loop: ")) return;

    float last = 0.f;  // the latest key or event time
    if (j.contains("tracks")) {
        const Json& tracks = j["tracks"];
        if (!tracks.is_array()) return (void)Fault(ctx, where, "\"tracks\" is an array");
        for (size_t i = 0; i < tracks.size(); ++i)
            if (!LoadTrack(tracks[i], out.channels, ctx,
                           where + "track " + std::to_string(i) + ": "))
                return;
        // Keys are in time order, so the last one is the channel's latest.
        for (const auto& c : out.channels) last = std::max(last, c.keys.back().time);
    }
    if (j.contains("events")) {
        const Json& events = j["events"];
        if (!events.is_array()) return (void)Fault(ctx, where, "\"events\" is an array");
        out.events.resize(events.size());  // sized first: bindings resolve into this storage
        for (size_t i = 0; i < events.size(); ++i) {
            const Json& e = events[i];
            const std::string at = where + "event " + std::to_string(i) + ": ";
            if (!e.is_object() || !e.contains("call"))
                return (void)Fault(ctx, at, "an event is {\"time\": t, \"call\": [bindings]}");
            if (!OnlyKeys(e, {"time", "call"}, ctx, at)) return;
            if (!ReadTime(e, "time", out.events[i].time, ctx, at)) return;
            FieldTraits<Event>::Load(out.events[i].call, e["call"], ctx);
            last = std::max(last, out.events[i].time);
        }
    }

    // The latest time found is the length unless one is written. A written length may be longer,
    // which holds the last pose until the end; a key at 1.5 in a clip of length 1 is a fault.
    out.length = last;
    if (j.contains("length")) {
        if (!ReadTime(j, "length", out.length, ctx, where)) return;
        if (last > out.length)
            return (void)Fault(ctx, where, "a key or event lies after the clip's length");
    }
    // Loop periods are built from the length, so a looping clip of length 0 would have no period
    // to repeat.
    if (out.loop != AnimLoop::Once && out.length <= 0.f)
        return (void)Fault(ctx, where, "a looping clip needs a length above 0");
}

void FieldTraits<AnimationClip>::Load(AnimationClip& out, const Json& j, ValueContext& ctx) {
    LoadAnimationClip(out, j, ctx, "");
}

// ---- writing and copying -----------------------------------------------------------------------

Json FieldTraits<AnimationClip>::Save(const AnimationClip& clip) {
    Json tracks = Json::array();
    // Each channel is written as a track of its own, so a track that set position and rotation
    // comes back as two tracks with the same path, which load into the same channels. The bound
    // target is left out, since the path is enough to find it again.
    for (const auto& c : clip.channels) {
        const std::string property(EnumName(c.property));
        Json keys = Json::array();
        for (const auto& k : c.keys)
            keys.push_back({{"time", k.time},
                            {property, {k.value.x, k.value.y, k.value.z}},
                            {"ease", EnumName(k.ease)}});
        tracks.push_back({{"path", c.path}, {"keys", keys}});
    }
    Json events = Json::array();
    for (const auto& e : clip.events)
        events.push_back({{"time", e.time}, {"call", FieldTraits<Event>::Save(e.call)}});
    return {{"length", clip.length},
            {"loop", EnumName(clip.loop)},
            {"tracks", tracks},
            {"events", events}};
}

void FieldTraits<AnimationClip>::Copy(const AnimationClip& from, AnimationClip& to,
                                      const CloneMap& map) {
    to.length = from.length;
    to.loop = from.loop;
    to.channels = from.channels;
    // The assignment above leaves each target pointing at the source's transform; the map turns it
    // into the one that belongs to the copy.
    for (auto& c : to.channels) c.target = static_cast<Transform*>(map.Map(c.target.get()));
    to.events.resize(from.events.size());
    for (size_t i = 0; i < from.events.size(); ++i) {
        to.events[i].time = from.events[i].time;
        FieldTraits<Event>::Copy(from.events[i].call, to.events[i].call, map);
    }
}

}  // namespace lk
