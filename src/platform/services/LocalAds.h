#pragma once
// A local ad network with the contract of a real one: ads are requested (loaded), shown, and end
// with events; there is no connection. A shown ad is a card of the game's own (the card's look
// lives in game code, which reads card()): a count-down of `cardSeconds`, a close button, and for
// a rewarded ad the reward only when the count-down has run to its end.
//
// Timing is real (unscaled) time, fed by Tick, so a paused game does not freeze its ads; nothing
// happens inside a call: a load completes, and a show fails, at a later Tick, so a caller that
// reloads from a failure handler never loops within one frame. A card that stays open longer than
// `closeLimit` is closed and reported as a failed show, so an ad never stalls the game.
//
// How ads behave comes from AdConfig (the settings file's "localAds") and, for tests and
// scenarios, from decisions queued with DecideNext: each decision is taken by the next request
// of any service (NotFilled by the next load or availability check, the others by the next show).
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lk {

enum class AdKind { Banner, Interstitial, Rewarded, AppOpen };
const char* AdKindName(AdKind kind);  // "banner", "interstitial", "rewarded_video", "app_open"

// How a shown card ends when nobody decided otherwise.
enum class AdOutcome {
    Player,   // waits for the close button (the window game)
    Watched,  // runs to its end and closes itself
    Skipped,  // closes itself at once, before its end
    Fails,    // is not shown: a failed show
};
enum class AdDecision { NotFilled, Watched, Skipped, Fails };

struct AdConfig {
    float loadDelay = 1.f;  // seconds from a request to the ad being ready (or failing)
    bool fill = true;       // false: every load fails (no ad available)
    AdOutcome outcome = AdOutcome::Player;
    float cardSeconds = 5.f;  // the count-down of a card
    float closeLimit = 60.f;  // a card open this long is closed and reported failed
    double revenue = 0.0005;  // US dollars reported per impression

    // Reads the settings object; a missing field keeps its default, a bad or out-of-range one
    // is clamped or defaulted with one log line naming it.
    static AdConfig FromJson(const nlohmann::json& settings);
};

struct AdImpression {
    std::string network;  // the service's name
    AdKind kind = AdKind::Interstitial;
    std::string instance;   // "LocalCard"
    std::string placement;  // the placement the caller showed it for
    double revenue = 0;
};

struct AdEvents {
    std::function<void(AdKind)> loaded, loadFailed, opened, showFailed, rewarded, closed;
    std::function<void(const AdImpression&)> impression;
};

// The card on screen.
struct AdCard {
    AdKind kind = AdKind::Interstitial;
    float elapsed = 0;      // real seconds shown
    float length = 0;       // the count-down's length
    bool rewarded = false;  // the reward event has been sent
    float SecondsLeft() const { return length > elapsed ? length - elapsed : 0.f; }
};

class LocalAdService {
public:
    explicit LocalAdService(std::string network) : network_(std::move(network)) {}

    void Configure(const AdConfig& config) { config_ = config; }
    const AdConfig& config() const { return config_; }
    void SetEvents(AdEvents events) { events_ = std::move(events); }

    // Requests an ad of that kind; a request while one is loading or ready does nothing.
    void Load(AdKind kind);
    bool IsReady(AdKind kind) const;
    bool IsLoading(AdKind kind) const;
    // Shows the ready ad of that kind; false (nothing happens) when none is ready or a card is
    // already on screen. A banner has no card: it only counts an impression.
    bool Show(AdKind kind, const std::string& placement = {});
    void DestroyBanner();
    bool bannerShown() const { return bannerShown_; }

    const std::optional<AdCard>& card() const { return card_; }
    void Close();  // the card's close button

    void Tick(float realSeconds);
    void SetPaused(bool paused) { paused_ = paused; }  // the app in the background

    static void DecideNext(AdDecision decision);
    static void ClearDecisions();
    static size_t decisionsPending();

private:
    struct Slot {
        bool loading = false, ready = false, willFail = false;
        float wait = 0;
    };
    Slot& SlotOf(AdKind kind) { return slots_[static_cast<int>(kind)]; }
    const Slot& SlotOf(AdKind kind) const { return slots_[static_cast<int>(kind)]; }
    void EndCard(bool failed);

    std::string network_;
    AdConfig config_;
    AdEvents events_;
    Slot slots_[4];
    std::optional<AdCard> card_;
    AdOutcome cardOutcome_ = AdOutcome::Player;
    std::string placement_;
    std::optional<AdKind> pendingShowFailure_;
    bool bannerShown_ = false;
    bool paused_ = false;
};

}  // namespace lk
