/*
 * Drives one local ad service for three kinds of ad and turns its events into reloads, caller
 * callbacks and revenue reports. Start configures the service, subscribes and requests the first
 * loads; Update then ticks it. A Show call stores the caller's callback, and the service's later
 * rewarded or closed event takes it out and runs it. The stored callback and
 * receivedRewardComplete link the request to its result, while wantBanner_ remembers a banner
 * request until its load is done.
 */
#include "monetisation/ManagerAds.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "monetisation/AdCard.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/Settings.h"

LK_REGISTER_COMPONENT(ManagerAds) {
    using M = ManagerAds;
    type.Field("appKeyAndroid", &M::appKeyAndroid);
    type.Field("enableTestMode", &M::enableTestMode);
    type.Field("bannerPosition", &M::bannerPosition);
    type.Field("receivedRewardComplete", &M::receivedRewardComplete);
    type.Field("timeShowAds", &M::timeShowAds);
    type.Field("card", &M::card);
    type.Field("banner", &M::banner);
    type.Method("ShowBanner", &M::ShowBanner);
    type.Method("HideBanner", &M::HideBanner);
    type.Method("LoadInterstitial", &M::LoadInterstitial);
    type.Method("LoadRewardedAd", &M::LoadRewardedAd);
}

bool IsMediationAppKey(const std::string& key) {
    // The length is tested first, then each character: "12ab34cd" passes, "12AB34CD" and an empty
    // key fail. The cast is needed because isdigit is undefined for negative char values.
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

void ManagerAds::Awake() {
    ins = this;
    lk::DontDestroyOnLoad(gameObject());
}

void ManagerAds::Start() {
    if (appKeyAndroid.empty()) appKeyAndroid = lk::Settings::GetString("mediationAppKeyAndroid");
    // Test mode takes its key from the settings and ignores appKeyAndroid, even one set in the
    // scene.
    appKey = enableTestMode ? lk::Settings::GetString("mediationTestAppKey") : appKeyAndroid;
    lk::Log::Info("ads: local ad service, no network connection; integration valid");
    // A malformed key only causes a warning; the start goes on. The message names which key is
    // wrong without printing it.
    if (!IsMediationAppKey(appKey))
        lk::Log::Warning(std::string("ads: the ") + (enableTestMode ? "test" : "Android") +
                         " app key is not 8 lowercase hexadecimal characters");
    service_.Configure(lk::AdConfig::FromJson(lk::Settings::Get("localAds")));
    // Comes before the first loads below, so that their loaded or failed events find the handlers
    // in place.
    Subscribe();
    if (AdCard* c = card.get()) c->Bind(&service_);
    LoadInterstitial();
    LoadRewardedAd();
}

void ManagerAds::Update() {
    // Unscaled time keeps the ads' timing running while the game's time scale is 0.
    service_.Tick(lk::Time::unscaledDeltaTime());
    // The strip follows the service's state and is touched only when the two differ.
    if (lk::GameObject* strip = banner.get())
        if (strip->activeSelf() != service_.bannerShown()) strip->SetActive(service_.bannerShown());
}

void ManagerAds::OnApplicationPause(bool paused) {
    service_.SetPaused(paused);
}

void ManagerAds::Subscribe() {
    lk::AdEvents events;
    events.loaded = [this](lk::AdKind kind) {
        lk::Log::Info(std::string("ads: ") + lk::AdKindName(kind) + " ready");
        // A banner that finishes loading after HideBanner stays off the screen, because HideBanner
        // has cleared wantBanner_.
        if (kind == lk::AdKind::Banner && wantBanner_) service_.Show(kind, bannerPosition);
    };
    events.loadFailed = [this](lk::AdKind kind) {
        lk::Log::Info(std::string("ads: ") + lk::AdKindName(kind) + " load failed");
        if (kind == lk::AdKind::Interstitial) LoadInterstitial();
        if (kind == lk::AdKind::Banner) {
            // The order matters: HideBanner destroys the banner and clears wantBanner_, then
            // ShowBanner sets it again and asks for a new load. Reversed, the new request would be
            // cancelled at once.
            HideBanner();
            ShowBanner();
        }
    };
    events.opened = [](lk::AdKind kind) {
        lk::Log::Info(std::string("ads: ") + lk::AdKindName(kind) + " opened");
    };
    events.showFailed = [this](lk::AdKind kind) {
        lk::Log::Info(std::string("ads: ") + lk::AdKindName(kind) + " show failed");
        if (kind == lk::AdKind::Rewarded) LoadRewardedAd();
        if (kind == lk::AdKind::Interstitial) LoadInterstitial();
    };
    events.rewarded = [this](lk::AdKind) {
        // Set before the callback runs, so the closed handler knows the result has been delivered
        // and doesn't report a failure as well.
        receivedRewardComplete = true;
        CompleteRewardedVideo(true);
    };
    events.closed = [this](lk::AdKind kind) {
        if (kind == lk::AdKind::Rewarded) {
            // The next video is requested before the callers hear of the close, so a callback that
            // wants another one finds the load already under way.
            LoadRewardedAd();
            if (!receivedRewardComplete) CompleteRewardedVideo(false);
        } else if (kind == lk::AdKind::Interstitial) {
            LoadInterstitial();
            CompleteInterstitial();
        }
    };
    events.impression = [this](const lk::AdImpression& i) { ReportImpression(i); };
    service_.SetEvents(std::move(events));
}

// Sends the same revenue to both services in USD; analytics gets it narrowed to float, attribution
// gets the service's own value.
void ManagerAds::ReportImpression(const lk::AdImpression& i) {
    const std::string unit = lk::AdKindName(i.kind);
    lk::Analytics::LogEvent("ad_impression", {{"ad_platform", "local"},
                                              {"ad_source", i.network},
                                              {"ad_unit_name", unit},
                                              {"ad_format", i.instance},
                                              {"currency", "USD"},
                                              {"value", static_cast<float>(i.revenue)}});
    lk::Attribution::TrackAdRevenue({"local", i.revenue, "USD", i.network, unit, i.placement});
    lk::Log::Info("ads: impression " + unit + " from " + i.network + ", " +
                  std::to_string(i.revenue) + " USD");
}

void ManagerAds::ShowBanner() {
    wantBanner_ = true;  // the network shows it once loaded
    // A loaded banner is shown at once; otherwise the loaded handler shows it later, guided by
    // wantBanner_.
    if (service_.IsReady(lk::AdKind::Banner))
        service_.Show(lk::AdKind::Banner, bannerPosition);
    else
        service_.Load(lk::AdKind::Banner);
}

void ManagerAds::HideBanner() {
    wantBanner_ = false;
    service_.DestroyBanner();
}

void ManagerAds::LoadInterstitial() {
    service_.Load(lk::AdKind::Interstitial);
}

void ManagerAds::LoadRewardedAd() {
    service_.Load(lk::AdKind::Rewarded);
}

void ManagerAds::ShowInterstitial(std::function<void()> callback) {
    // Returns before the callback is stored, so a caller's callback is neither kept nor called
    // when no ad is ready.
    if (!service_.IsReady(lk::AdKind::Interstitial)) {
        LoadInterstitial();
        return;
    }
    OnInterstitialClosed = std::move(callback);
    service_.Show(lk::AdKind::Interstitial, "interstitial");
    lk::Analytics::LogEvent("AD_INTERSHOW");
}

void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
    OnCompleteRewardMethod = std::move(callback);
    // Cleared for each request; a true left from the last video would keep the closed handler from
    // reporting false for this one.
    receivedRewardComplete = false;
    if (!service_.IsReady(lk::AdKind::Rewarded)) {
        LoadRewardedAd();
        return;
    }
    service_.Show(lk::AdKind::Rewarded, "rewarded");
    lk::Analytics::LogEvent("AD_REWARDSHOW");
}

void ManagerAds::CompleteInterstitial() {
    // The exchange empties the slot before the call, so the callback runs once, and a new one
    // stored from inside it isn't wiped afterwards.
    if (auto closed = std::exchange(OnInterstitialClosed, nullptr)) closed();
}

void ManagerAds::CompleteRewardedVideo(bool canAction) {
    // Emptied before the call for the same reason: a callback may itself call ShowRewarded. With
    // no callback stored this does nothing.
    if (auto done = std::exchange(OnCompleteRewardMethod, nullptr)) done(canAction);
}
