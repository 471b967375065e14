/*
 * Simulates an ad network with one slot for each ad kind. Load starts a wait in the slot, Tick
 * turns it into ready or failed, Show spends the ready ad and opens a card, and Tick or Close ends
 * that card. Opened and impression events fire inside Show, while load results and failed shows
 * wait for a Tick. The decision queue is static, so all service instances draw from the same one.
 */
#include "platform/services/LocalAds.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace lk {
namespace {

std::deque<AdDecision>& Decisions() {
    static std::deque<AdDecision> decisions;
    return decisions;
}

// Looks at the front only, so decisions are used strictly in order: with NotFilled, Watched
// queued, a show cannot take Watched until a load has taken NotFilled.
bool TakeDecision(AdDecision wanted) {
    auto& d = Decisions();
    if (d.empty() || d.front() != wanted) return false;
    d.pop_front();
    return true;
}

void Fire(const std::function<void(AdKind)>& handler, AdKind kind) {
    if (handler) handler(kind);
}

// A number of the settings, clamped to [low, high]; a missing one keeps `value`.
void ReadSeconds(const nlohmann::json& s, const char* key, float low, float high, float& value) {
    if (!s.contains(key)) return;
    if (!s[key].is_number()) {
        Log::Warning(std::string("localAds.") + key + " is not a number; using the default");
        return;
    }
    // A loadDelay of 45 becomes 30 and one of -1 becomes 0, each with a warning.
    const float read = s[key].get<float>();
    value = std::clamp(read, low, high);
    if (value != read)
        Log::Warning(std::string("localAds.") + key + " is out of range; clamped to " +
                     std::to_string(value));
}

}  // namespace

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded_video";
        case AdKind::AppOpen:
            return "app_open";
    }
    return "?";
}

AdConfig AdConfig::FromJson(const nlohmann::json& s) {
    AdConfig c;
    // Absent settings are normal and give the defaults without a warning.
    if (s.is_null()) return c;
    if (!s.is_object()) {
        Log::Warning("localAds is not an object; using the default ad settings");
        return c;
    }
    ReadSeconds(s, "loadDelay", 0.f, 30.f, c.loadDelay);
    ReadSeconds(s, "cardSeconds", 0.f, 60.f, c.cardSeconds);
    ReadSeconds(s, "closeLimit", 1.f, 600.f, c.closeLimit);
    if (s.contains("fill")) {
        if (s["fill"].is_boolean())
            c.fill = s["fill"].get<bool>();
        else
            Log::Warning("localAds.fill is not true or false; using the default");
    }
    if (s.contains("revenue")) {
        if (s["revenue"].is_number() && s["revenue"].get<double>() >= 0)
            c.revenue = s["revenue"].get<double>();
        else
            Log::Warning("localAds.revenue is not a non-negative number; using the default");
    }
    if (s.contains("outcome")) {
        const std::string o = s["outcome"].is_string() ? s["outcome"].get<std::string>() : "";
        if (o == "player")
            c.outcome = AdOutcome::Player;
        else if (o == "watched")
            c.outcome = AdOutcome::Watched;
        else if (o == "skipped")
            c.outcome = AdOutcome::Skipped;
        else if (o == "fails")
            c.outcome = AdOutcome::Fails;
        else
            Log::Warning("localAds.outcome is not player, watched, skipped or fails; using player");
    }
    return c;
}

void LocalAdService::Load(AdKind kind) {
    Slot& slot = SlotOf(kind);
    // Taken before the check below, so a queued NotFilled restarts even a slot that is loading or
    // ready, and makes it fail.
    const bool notFilled = TakeDecision(AdDecision::NotFilled);
    if (!notFilled && (slot.loading || slot.ready)) return;
    // Whether the load will fail, and how long it takes, is fixed here; a later Configure does not
    // change a load under way.
    slot = {true, false, notFilled || !config_.fill, config_.loadDelay};
}

bool LocalAdService::IsReady(AdKind kind) const {
    const auto& d = Decisions();
    // A NotFilled at the front hides a ready ad but stays queued; the next Load of whichever kind
    // takes it.
    return SlotOf(kind).ready && (d.empty() || d.front() != AdDecision::NotFilled);
}

bool LocalAdService::IsLoading(AdKind kind) const {
    return SlotOf(kind).loading;
}

bool LocalAdService::Show(AdKind kind, const std::string& placement) {
    Slot& slot = SlotOf(kind);
    // An open card blocks banners too.
    if (!IsReady(kind) || card_) return false;
    // The ad is spent even when the show fails below, so another Load is needed before the next
    // show.
    slot.ready = false;
    AdOutcome outcome = config_.outcome;
    // At most one decision is taken, and it replaces the configured outcome for this show alone.
    if (TakeDecision(AdDecision::Watched))
        outcome = AdOutcome::Watched;
    else if (TakeDecision(AdDecision::Skipped))
        outcome = AdOutcome::Skipped;
    else if (TakeDecision(AdDecision::Fails))
        outcome = AdOutcome::Fails;
    if (outcome == AdOutcome::Fails) {
        // The caller still gets true; the failure is reported at the next unpaused Tick, with no
        // opened or impression event.
        pendingShowFailure_ = kind;
        return true;
    }
    if (kind == AdKind::Banner) {
        bannerShown_ = true;
    } else {
        // The card is in place before the opened event, so a handler can already read it.
        card_ = AdCard{kind, 0.f, config_.cardSeconds, false};
        cardOutcome_ = outcome;
        placement_ = placement;
        Fire(events_.opened, kind);
    }
    if (events_.impression)
        events_.impression({network_, kind, "LocalCard", placement, config_.revenue});
    return true;
}

void LocalAdService::DestroyBanner() {
    bannerShown_ = false;
}

void LocalAdService::Close() {
    if (card_) EndCard(false);
}

void LocalAdService::EndCard(bool failed) {
    // Needs an open card. The kind is copied and the card removed before the event, so a handler
    // may show another ad at once.
    const AdKind kind = card_->kind;
    card_.reset();
    Fire(failed ? events_.showFailed : events_.closed, kind);
}

void LocalAdService::Tick(float realSeconds) {
    // A pause holds everything back: load waits, card time and a pending show failure.
    if (paused_) return;
    if (pendingShowFailure_) {
        const AdKind kind = *pendingShowFailure_;
        // Cleared first, so a failure that the handler causes by showing again is kept for the
        // next Tick.
        pendingShowFailure_.reset();
        Fire(events_.showFailed, kind);
    }
    // The bound must match both the size of slots_ and the number of AdKind values, which serve as
    // indexes.
    for (int k = 0; k < 4; ++k) {
        Slot& slot = slots_[k];
        if (!slot.loading) continue;
        // With a wait of 1 and ticks of 0.4 seconds, 0.6 and 0.2 remain, and the third tick
        // completes the load.
        slot.wait -= realSeconds;
        if (slot.wait > 0) continue;
        // The slot is settled before its event, so a handler can show the ad or load again; a
        // reload of the same kind waits for a later Tick, even with no delay.
        slot.loading = false;
        slot.ready = !slot.willFail;
        Fire(slot.willFail ? events_.loadFailed : events_.loaded, static_cast<AdKind>(k));
    }
    // A handler above may just have opened this card; it then receives the time of this tick as
    // well.
    if (!card_) return;
    // Ends before time is added, so a skipped card never earns the reward.
    if (cardOutcome_ == AdOutcome::Skipped) return EndCard(false);
    card_->elapsed += realSeconds;
    const bool ended = card_->elapsed >= card_->length;
    // The flag limits the reward to one event: with a length of 5 and ticks of 2 seconds it fires
    // at 6, not again at 8.
    if (ended && !card_->rewarded && card_->kind == AdKind::Rewarded) {
        card_->rewarded = true;
        Fire(events_.rewarded, card_->kind);
    }
    if (!card_) return;  // a handler closed it
    // A card left to the player stays open past its count-down until Close or the limit. With a
    // length of 20 and a limit of 10, even a watched card ends as failed, unrewarded.
    if (cardOutcome_ == AdOutcome::Watched && ended)
        EndCard(false);
    else if (card_->elapsed >= config_.closeLimit)
        EndCard(true);
}

void LocalAdService::DecideNext(AdDecision decision) {
    Decisions().push_back(decision);
}

void LocalAdService::ClearDecisions() {
    Decisions().clear();
}

size_t LocalAdService::decisionsPending() {
    return Decisions().size();
}

}  // namespace lk
