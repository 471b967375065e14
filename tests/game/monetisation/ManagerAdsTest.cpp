/*
 * Drives the ad manager and the interstitial pacer against a local ad service whose outcomes the
 * tests choose. A test queues a decision, asks for an ad, then advances simulated time so that the
 * ad can end and its replacement can load. Results are read from the callbacks, the service's
 * ready state and the analytics events. Decisions and settings are static, so the fixture clears
 * them before and after each test.
 */
#include <optional>

#include "game/GameTestSupport.h"
#include "monetisation/ManagerAds.h"
#include "monetisation/RunInter.h"
#include "platform/core/Log.h"
#include "platform/services/Attribution.h"
#include "platform/services/Settings.h"

// The ad manager over the local service, one ad of each kind loaded at start.
class ManagerAdsTest : public GameTest {
protected:
    // The settings must be in place before the component is added, as the manager starts loading
    // with them. Loading takes 0.5 s, so the 0.6 s wait ends with the ads ready.
    void SetUp() override {
        GameTest::SetUp();
        lk::LocalAdService::ClearDecisions();
        lk::Settings::Set("localAds", {{"loadDelay", 0.5}, {"outcome", "player"}});
        ads = &world.CreateObject("Ads").AddComponent<ManagerAds>();
        Seconds(0.6f);
    }
    void TearDown() override {
        lk::LocalAdService::ClearDecisions();
        lk::Settings::Set("localAds", nullptr);
        GameTest::TearDown();
    }
    // Shows a rewarded video and lets the local service end it as `decision` says.
    void Rewarded(std::optional<bool>& answer) {
        // The callback writes through a reference, so `answer` must outlive the wait below. It
        // stays empty if no answer comes, which keeps "not answered" apart from "answered false".
        // Callers queue the decision beforehand.
        ads->ShowRewarded([&answer](bool success) { answer = success; });
        Seconds(6);
    }
    ManagerAds* ads = nullptr;
};

TEST_F(ManagerAdsTest, ARewardedCallbackIsAnsweredOnceWithTheOutcome) {
    struct Case {
        lk::AdDecision decision;
        // An empty value means the callback is not called at all, which is what a failed show
        // gives; a skipped video does answer, with false.
        std::optional<bool> expected;
    } cases[] = {{lk::AdDecision::Watched, true},
                 {lk::AdDecision::Skipped, false},
                 {lk::AdDecision::Fails, std::nullopt}};
    for (const Case& c : cases) {
        lk::LocalAdService::DecideNext(c.decision);
        std::optional<bool> answer;
        int calls = 0;
        ads->ShowRewarded([&](bool success) {
            answer = success;
            ++calls;
        });
        // Long enough for the video to end and for the 0.5 s reload after it, so the ready check
        // below also holds for the next pass of the loop.
        Seconds(6);
        EXPECT_EQ(answer, c.expected);
        // Together with the expected answer this means exactly one call for watched and skipped,
        // and none for a failure.
        EXPECT_LE(calls, 1);
        EXPECT_TRUE(ads->service().IsReady(lk::AdKind::Rewarded)) << "reloaded after the end";
    }
}

TEST_F(ManagerAdsTest, WithNoVideoTheCallbackWaitsAndALaterRequestReplacesIt) {
    lk::LocalAdService::DecideNext(lk::AdDecision::NotFilled);
    std::optional<bool> first, second;
    Rewarded(first);
    EXPECT_FALSE(first.has_value());
    // The load is requested by hand and given 0.6 s, so the second request finds a video while the
    // first callback is still unanswered.
    ads->LoadRewardedAd();
    Seconds(0.6f);
    lk::LocalAdService::DecideNext(lk::AdDecision::Watched);
    Rewarded(second);
    // The one finished video answers the second callback alone; the replaced one is dropped, not
    // called late.
    EXPECT_FALSE(first.has_value());
    EXPECT_EQ(second, true);
}

TEST_F(ManagerAdsTest, AnInterstitialIsShownOnlyWhenReadyAndReloadedAfterItCloses) {
    lk::LocalAdService::DecideNext(lk::AdDecision::Watched);
    bool closed = false;
    ads->ShowInterstitial([&] { closed = true; });
    // Both events are there before any time passes, the impression first.
    EXPECT_EQ(Events(), std::vector<std::string>({"ad_impression", "AD_INTERSHOW"}));
    ads->ShowInterstitial(nullptr);  // none ready: nothing shown, a load is requested
    // Still the two events of the first call, so a request that shows nothing must not be logged
    // as a show.
    EXPECT_EQ(Events().size(), 2u);
    Seconds(6);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ads->service().IsReady(lk::AdKind::Interstitial));
}

TEST_F(ManagerAdsTest, ImpressionsGoToAnalyticsAsLocalWithoutTheAppKey) {
    // The key is set before the new manager is created, because the fixture's own manager was
    // already set up without it. The log capture also starts first, to see the start-up lines.
    lk::Settings::Set("mediationAppKeyAndroid", "9a8b7c6d");
    std::vector<std::string> lines;
    lk::Log::Capture capture([&](lk::LogLevel, std::string_view m) { lines.emplace_back(m); });
    // Drops events sent so far, so the single event counted below can only come from the banner.
    lk::Analytics::Reset();
    ManagerAds& fresh = world.CreateObject("Ads2").AddComponent<ManagerAds>();
    Seconds(0.6f);
    fresh.ShowBanner();  // shown once loaded
    Seconds(0.6f);
    EXPECT_TRUE(fresh.service().bannerShown());
    const auto sent = lk::Analytics::Sent();
    ASSERT_EQ(sent.size(), 1u);
    const auto& p = sent[0].parameters;
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(sent[0].name, "ad_impression");
    EXPECT_EQ(p[0].name, "ad_platform");
    EXPECT_EQ(p[0].value, "local");
    EXPECT_EQ(p[2].value, "banner");
    EXPECT_EQ(p[4].value, "USD");
    EXPECT_TRUE(p[5].value.is_number_float());
    EXPECT_EQ(fresh.appKey, "9a8b7c6d");
    // The manager holds the key in appKey, yet no captured log line may contain it.
    for (const auto& l : lines) EXPECT_EQ(l.find("9a8b7c6d"), std::string::npos) << l;
}

TEST(MediationAppKey, IsEightLowercaseHexCharacters) {
    EXPECT_TRUE(IsMediationAppKey("85460dcd"));
    // In turn: upper case, seven characters, nine characters, a space inside, eight letters that
    // are not all hex digits, and the empty string.
    for (const char* bad : {"85460DCD", "85460dc", "85460dcd0", "8546 dcd", "lampkeep", ""})
        EXPECT_FALSE(IsMediationAppKey(bad)) << bad;
}

TEST_F(ManagerAdsTest, RunInterInShowsOneInterstitialPerCoolDownOfGameTime) {
    RunInter& pacer = world.CreateObject("Pacer").AddComponent<RunInter>();
    Frames(1);
    // One decision for each of the two interstitials the test expects to be shown.
    lk::LocalAdService::DecideNext(lk::AdDecision::Watched);
    lk::LocalAdService::DecideNext(lk::AdDecision::Watched);
    auto shown = [] {
        int n = 0;
        for (const auto& name : Events()) n += name == "AD_INTERSHOW";
        return n;
    };
    pacer.RunInterIn();
    // Called again at once, inside the cool-down, so the count stays at 1.
    pacer.RunInterIn();
    EXPECT_EQ(shown(), 1);
    lk::Time::SetTimeScale(0);  // the cool-down stands still while paused
    // These 11 s are longer than the 10.1 s that suffice below, so a cool-down running on real
    // time would have ended here and the next call would show an ad.
    Seconds(11);
    pacer.RunInterIn();
    EXPECT_EQ(shown(), 1);
    lk::Time::SetTimeScale(1);
    Seconds(10.1f);
    pacer.RunInterIn();
    EXPECT_EQ(shown(), 2);
}

TEST_F(ManagerAdsTest, TheAutomaticCountDownReadsAdsInThreeToZeroThenShows) {
    RunInter& pacer = world.CreateObject("Pacer").AddComponent<RunInter>();
    lk::GameObject& banner = world.CreateObject("Banner");
    pacer.ShowInter = &banner;
    pacer.TimRunTxt = &banner.AddComponent<lk::ui::Text>();
    Frames(1);
    // Clearing this flag starts the count-down; by the next frame the banner is up and reads 3.
    pacer.CheckShowPopUp = false;
    Frames(1);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_EQ(pacer.TimRunTxt->text, "ADS IN 3");
    // Just over one second, so the number has surely stepped from 3 to 2.
    Seconds(1.02f);
    EXPECT_EQ(pacer.TimRunTxt->text, "ADS IN 2");
    // About 4 s after the start the count has passed 1 and 0. The banner is hidden but keeps its
    // last text.
    Seconds(3);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_EQ(pacer.TimRunTxt->text, "ADS IN 0");
    EXPECT_NEAR(pacer.timeRun, pacer.timeRemote, 0.05f);  // counting down again
}
