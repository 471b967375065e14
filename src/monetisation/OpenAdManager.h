#pragma once
// App-open ads from the second ad network (a local ad service of its own, shown on its own
// AdCard): one kept loaded, shown 5 s after start-up (not in a marketing build) and every time
// the app comes back to the foreground, reloaded after each show or failed show. A failed load is
// logged and not retried, so after one no app-open ad shows again in that run of the app.
// Created once per run of the app, kept across scene loads, published as `ins`.
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/LocalAds.h"

class AdCard;

class OpenAdManager : public lk::Component {
public:
    static inline lk::Ref<OpenAdManager> ins;

    std::string appOpenAdUnitID;  // the settings' "appOpenAdUnit" unless the scene sets it
    bool isShowingAd = false;
    lk::Ref<AdCard> card;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;  // the app-state notification

    void LoadAd();
    void ShowAppOpenAds();
    lk::Sequence ShowOpenAds();  // wait 5 s, then ShowAppOpenAds
    bool IsAdAvailable() const { return service_.IsReady(lk::AdKind::AppOpen); }
    bool IsAdvailable() const { return IsAdAvailable() && !isShowingAd; }
    void OnAppStateChanged(bool foreground);

    lk::LocalAdService& service() { return service_; }

private:
    lk::LocalAdService service_{"local-app-open"};
};
