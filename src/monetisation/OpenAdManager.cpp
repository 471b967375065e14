/*
 * Runs a separate ad service that handles app-open ads. Start configures it, sets the handlers,
 * binds the card and requests a load; from then on the delayed sequence and each return to the
 * foreground both go through ShowAppOpenAds. The service's events keep isShowingAd in step with
 * the screen and request the next ad when one ends.
 */
#include "monetisation/OpenAdManager.h"

#include <cmath>

#include "monetisation/AdCard.h"
#include "monetisation/CheckMarketing.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Settings.h"

LK_REGISTER_COMPONENT(OpenAdManager) {
    using O = OpenAdManager;
    type.Field("appOpenAdUnitID", &O::appOpenAdUnitID);
    type.Field("isShowingAd", &O::isShowingAd);
    type.Field("card", &O::card);
    type.Method("LoadAd", &O::LoadAd);
    type.Method("ShowAppOpenAds", &O::ShowAppOpenAds);
    type.Method("IsAdAvailable", &O::IsAdAvailable);
    type.Method("IsAdvailable", &O::IsAdvailable);
}

void OpenAdManager::Awake() {
    ins = this;
    lk::DontDestroyOnLoad(gameObject());
}

void OpenAdManager::Start() {
    if (appOpenAdUnitID.empty()) appOpenAdUnitID = lk::Settings::GetString("appOpenAdUnit");
    service_.Configure(lk::AdConfig::FromJson(lk::Settings::Get("localAds")));
    lk::AdEvents events;
    events.loadFailed = [](lk::AdKind) {
        lk::Log::Info("Failed to load the ad. (reason: no fill from the local ad service)");
    };
    events.opened = [this](lk::AdKind) {
        lk::Log::Info("Displayed app open ad");
        isShowingAd = true;
    };
    events.closed = [this](lk::AdKind) {
        lk::Log::Info("Closed app open ad");
        // ShowAppOpenAds refuses to run while this flag is set, so leaving it on would block every
        // later ad.
        isShowingAd = false;
        LoadAd();
    };
    events.showFailed = [this](lk::AdKind) {
        lk::Log::Info("Failed to present the ad (reason: the card did not close in time)");
        isShowingAd = false;  // a card closed by the limit is off the screen
        LoadAd();
    };
    events.impression = [](const lk::AdImpression& i) {
        lk::Log::Info("Recorded ad impression");
        // Logs the revenue in millionths of a dollar: 0.0123 USD becomes 12300. Rounding keeps a
        // product just under a whole number from losing one.
        lk::Log::Info("Received paid event. (currency: USD, value: " +
                      std::to_string(std::llround(i.revenue * 1e6)));
    };
    service_.SetEvents(std::move(events));
    if (AdCard* c = card.get()) c->Bind(&service_);
    LoadAd();
    // CheckMarketing must be awake by now, since Active answers false without an instance and the
    // sequence would start.
    if (!CheckMarketing::Active()) StartSequence(ShowOpenAds());
}

void OpenAdManager::Update() {
    service_.Tick(lk::Time::unscaledDeltaTime());
}

void OpenAdManager::OnApplicationPause(bool paused) {
    // On a return to the foreground the service is resumed first, then asked for an ad. The flag
    // is inverted because paused means background.
    service_.SetPaused(paused);
    OnAppStateChanged(!paused);
}

void OpenAdManager::LoadAd() {
    service_.Load(lk::AdKind::AppOpen);
}

void OpenAdManager::ShowAppOpenAds() {
    // Two triggers can meet, such as a return to the app while an ad is up; the second one is
    // dropped, not queued.
    if (!IsAdAvailable() || isShowingAd) return;
    service_.Show(lk::AdKind::AppOpen, "app_open");
}

lk::Sequence OpenAdManager::ShowOpenAds() {
    // The wait gives the first load time to finish. Readiness is checked only after it, and if no
    // ad is there this sequence doesn't try again.
    co_await lk::Wait(5);
    ShowAppOpenAds();
}

void OpenAdManager::OnAppStateChanged(bool foreground) {
    lk::Log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    if (foreground) ShowAppOpenAds();
}
