#pragma once
// The one gateway to the ad network: the bottom banner, interstitials and rewarded videos, one of
// each kept loaded by reloading after every close or failure, the rewarded result handed back as
// a success flag, and every impression's revenue reported to analytics and attribution.
//
// The network is the local ad service (platform/services/LocalAds.h): its cards are shown by the
// AdCard component this object holds. Whether an ad is offered at all in a marketing build is
// the callers' decision, never this component's.
//
// Contracts callers rely on:
//   - a rewarded callback is called at most once: true once the reward was earned, false when
//     the video closed without it; with no video available it is not called at all (a load is
//     requested) and a later ShowRewarded replaces the stored callback;
//   - an interstitial is fire-and-forget: with none ready nothing is shown and a load starts.
// Created once at start-up, kept across scene loads; published as `ins` when it wakes.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/LocalAds.h"

class AdCard;

class ManagerAds : public lk::Component {
public:
    static inline lk::Ref<ManagerAds> ins;

    std::string appKeyAndroid;  // the settings' "mediationAppKeyAndroid" unless the scene sets it
    bool enableTestMode = false;
    std::string appKey;  // the key initialisation used; a secret, never logged
    std::string bannerPosition = "bottom";
    std::function<void()> OnInterstitialClosed;
    std::function<void(bool)> OnCompleteRewardMethod;
    bool receivedRewardComplete = false;
    float timeShowAds = 10;          // interstitial cool-down, read by the play flow and RunInter
    lk::Ref<AdCard> card;            // shows the network's cards
    lk::Ref<lk::GameObject> banner;  // the local banner strip

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowInterstitial(std::function<void()> callback);
    void ShowRewarded(std::function<void(bool)> callback);
    void CompleteInterstitial();
    void CompleteRewardedVideo(bool canAction);

    lk::LocalAdService& service() { return service_; }

private:
    void Subscribe();
    void ReportImpression(const lk::AdImpression& impression);

    lk::LocalAdService service_{"local"};
    bool wantBanner_ = false;
};

// The mediation app key form: 8 lowercase hexadecimal characters.
bool IsMediationAppKey(const std::string& key);
