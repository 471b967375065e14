/*
 * Drives LocalAdService through loading, showing and closing ads and compares the events it
 * reports with expected text. Time moves only through Tick, so delays and card lengths are reached
 * without waiting. A load adds an event of its own, which is why tests clear the list between
 * getting an ad ready and showing it. Decisions about coming ads belong to the class and not to
 * one service, so the fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/LocalAds.h"

using lk::AdConfig;
using lk::AdDecision;
using lk::AdKind;
using lk::AdOutcome;
using lk::LocalAdService;

// A service with every event written down as "<event> <kind>".
class LocalAdsTest : public testing::Test {
protected:
    void SetUp() override {
        LocalAdService::ClearDecisions();
        Configure({});
    }
    void TearDown() override { LocalAdService::ClearDecisions(); }

    void Configure(AdConfig config) {
        service.Configure(config);
        // Binds an event's name to a handler that appends to the shared list, so one vector holds
        // the order across different events and kinds.
        auto note = [this](const char* what) {
            return [this, what](AdKind kind) {
                events.push_back(std::string(what) + " " + lk::AdKindName(kind));
            };
        };
        lk::AdEvents e;
        e.loaded = note("loaded");
        e.loadFailed = note("loadFailed");
        e.opened = note("opened");
        e.showFailed = note("showFailed");
        e.rewarded = note("rewarded");
        e.closed = note("closed");
        e.impression = [this](const lk::AdImpression& i) { impressions.push_back(i); };
        service.SetEvents(e);
    }
    // Ticks by the configured delay, so it still works after a test changes the configuration. It
    // leaves a "loaded" entry in events.
    void Ready(AdKind kind) {
        service.Load(kind);
        service.Tick(service.config().loadDelay);
    }

    LocalAdService service{"local"};
    std::vector<std::string> events;
    std::vector<lk::AdImpression> impressions;
};

// Two ticks of 0.5 s add up to the default delay; after the first the ad must still be unready.
TEST_F(LocalAdsTest, ALoadCompletesAfterItsDelayNeverWithinTheCall) {
    service.Load(AdKind::Rewarded);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(service.IsReady(AdKind::Rewarded));
    service.Tick(0.5f);
    EXPECT_FALSE(service.IsReady(AdKind::Rewarded));
    service.Tick(0.5f);
    EXPECT_TRUE(service.IsReady(AdKind::Rewarded));
    EXPECT_EQ(events, std::vector<std::string>{"loaded rewarded_video"});
}

// With the default card length, 4.9 s earns nothing and 5 s earns the reward. The card stays up at
// its end until Close, so the reward is reported just before "closed".
TEST_F(LocalAdsTest, ARewardedCardPaysOnlyWhenRunToItsEnd) {
    struct Case {
        const char* name;
        float shownFor;
        std::vector<std::string> expected;
    } cases[] = {
        {"closed early", 4.9f, {"opened rewarded_video", "closed rewarded_video"}},
        {"run to its end",
         5.f,
         {"opened rewarded_video", "rewarded rewarded_video", "closed rewarded_video"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(AdKind::Rewarded);
        events.clear();
        ASSERT_TRUE(service.Show(AdKind::Rewarded));
        service.Tick(c.shownFor);
        ASSERT_TRUE(service.card().has_value());
        service.Close();
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(service.IsReady(AdKind::Rewarded)) << "a shown ad is used up";
    }
}

TEST_F(LocalAdsTest, DecisionsSetHowTheNextAdsEnd) {
    struct Case {
        AdDecision decision;
        std::vector<std::string> expected;
    } cases[] = {
        {AdDecision::Watched,
         {"opened rewarded_video", "rewarded rewarded_video", "closed rewarded_video"}},
        {AdDecision::Skipped, {"opened rewarded_video", "closed rewarded_video"}},
        {AdDecision::Fails, {"showFailed rewarded_video"}},
    };
    for (const Case& c : cases) {
        Ready(AdKind::Rewarded);
        events.clear();
        // Each Show uses up one decision, and the card then ends by itself within the 10 s ticked
        // here, without a call to Close. Even for Fails, Show returns true and the failure comes
        // as an event.
        LocalAdService::DecideNext(c.decision);
        ASSERT_TRUE(service.Show(AdKind::Rewarded));
        for (int i = 0; i < 10; ++i) service.Tick(1.f);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(service.card().has_value());
    }
    EXPECT_EQ(LocalAdService::decisionsPending(), 0u);
}

TEST_F(LocalAdsTest, NotFilledDropsTheReadyAdAndFailsTheNextLoad) {
    Ready(AdKind::Interstitial);
    // The decision acts on an ad that is already loaded, yet it stays queued until the next load
    // has failed; the load after that succeeds.
    LocalAdService::DecideNext(AdDecision::NotFilled);
    EXPECT_FALSE(service.IsReady(AdKind::Interstitial));
    EXPECT_FALSE(service.Show(AdKind::Interstitial));
    service.Load(AdKind::Interstitial);
    events.clear();
    service.Tick(1.f);
    EXPECT_EQ(events, std::vector<std::string>{"loadFailed interstitial"});
    Ready(AdKind::Interstitial);  // the decision was used once
    EXPECT_TRUE(service.IsReady(AdKind::Interstitial));
}

TEST_F(LocalAdsTest, ACardLeftOpenIsClosedByTheLimitAndReportedFailed) {
    AdConfig config;
    // No one calls Close here: 19 s leaves the card up and the 20th second removes it, with
    // "showFailed" as the last event.
    config.closeLimit = 20;
    Configure(config);
    Ready(AdKind::Interstitial);
    events.clear();
    service.Show(AdKind::Interstitial);
    service.Tick(19.f);
    EXPECT_TRUE(service.card().has_value());
    service.Tick(1.f);
    EXPECT_FALSE(service.card().has_value());
    EXPECT_EQ(events.back(), "showFailed interstitial");
}

TEST_F(LocalAdsTest, NothingMovesWhileTheAppIsInTheBackground) {
    service.Load(AdKind::AppOpen);
    service.SetPaused(true);
    // These 5 s would cover the load delay many times over, but they do not count; a further 1 s
    // after resuming finishes the load.
    service.Tick(5.f);
    EXPECT_FALSE(service.IsReady(AdKind::AppOpen));
    service.SetPaused(false);
    service.Tick(1.f);
    EXPECT_TRUE(service.IsReady(AdKind::AppOpen));
}

TEST_F(LocalAdsTest, EveryShownAdReportsOneImpression) {
    Ready(AdKind::Banner);
    Ready(AdKind::Interstitial);
    service.Show(AdKind::Banner, "bottom");
    // The banner does not block the interstitial, and impressions arrive in the order of the two
    // Show calls.
    service.Show(AdKind::Interstitial, "interstitial");
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_TRUE(service.bannerShown());
    EXPECT_EQ(impressions[0].kind, AdKind::Banner);
    EXPECT_EQ(impressions[1].placement, "interstitial");
    EXPECT_EQ(impressions[1].network, "local");
    EXPECT_FALSE(service.Show(AdKind::Interstitial)) << "used up";
}

// A number out of range is clamped (-3 to 0, 600 to 60, 0 to 1), while a value of the wrong type
// and a negative revenue leave the default. A document that is not an object gives the defaults
// too.
TEST(LocalAdConfig, BadOrOutOfRangeSettingsFallBackOrClamp) {
    const AdConfig c = AdConfig::FromJson(nlohmann::json::parse(
        R"({"loadDelay": -3, "fill": "yes", "outcome": "watched", "cardSeconds": 600,
            "closeLimit": 0, "revenue": -1})"));
    EXPECT_FLOAT_EQ(c.loadDelay, 0.f);
    EXPECT_TRUE(c.fill);
    EXPECT_EQ(c.outcome, AdOutcome::Watched);
    EXPECT_FLOAT_EQ(c.cardSeconds, 60.f);
    EXPECT_FLOAT_EQ(c.closeLimit, 1.f);
    EXPECT_DOUBLE_EQ(c.revenue, AdConfig{}.revenue);
    EXPECT_FLOAT_EQ(AdConfig::FromJson(nlohmann::json::array()).loadDelay, AdConfig{}.loadDelay);
}
