/*
 * Checks the services that start with the game: social SDK, attribution, the marketing flag and
 * the connectivity check. Each test sets what the component reads, adds the component to the world
 * and looks at the static service or instance it leaves behind. Some effects are there as soon as
 * the component is added, others only after world.Step has run the first frame. Settings must
 * therefore be written before the component is created.
 */
#include <chrono>
#include <thread>

#include "game/GameTestSupport.h"
#include "monetisation/AttributionManager.h"
#include "monetisation/CheckInternet.h"
#include "monetisation/CheckMarketing.h"
#include "monetisation/InitServices.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/services/Attribution.h"
#include "platform/services/Settings.h"
#include "platform/services/Social.h"
#include "platform/services/SystemInfo.h"

class StartupServicesTest : public GameTest {
protected:
    // Both services keep static state, such as the activation count and the started flag, which
    // would otherwise carry over from the test before.
    void SetUp() override {
        GameTest::SetUp();
        lk::Social::Reset();
        lk::Attribution::Reset();
    }
};

TEST_F(StartupServicesTest, InitServicesActivatesTheSocialSdkOnceItIsInitialised) {
    world.CreateObject("Services").AddComponent<InitServices>();
    // No frame has been stepped, so initialising and activating both happen while the component is
    // being added.
    EXPECT_TRUE(lk::Social::IsInitialized());
    EXPECT_EQ(lk::Social::activations(), 1);
    world.CreateObject("Again").AddComponent<InitServices>();  // already initialised
    // A second component skips the initialising but still activates, so the count goes from 1 to
    // 2.
    EXPECT_EQ(lk::Social::activations(), 2);
    // The SDK hiding the game stops time; showing it again restarts it.
    world.FindActiveByName("Services")->GetComponent<InitServices>()->OnHideGame(false);
    EXPECT_FLOAT_EQ(lk::Time::timeScale(), 0.f);
    world.FindActiveByName("Services")->GetComponent<InitServices>()->OnHideGame(true);
    EXPECT_FLOAT_EQ(lk::Time::timeScale(), 1.f);
}

TEST_F(StartupServicesTest, TheAttributionTokenComesFromSettingsAndNeverReachesTheLog) {
    const std::string token = "a1b2c3d4e5f6";
    lk::Settings::Set("attributionAppToken", token);
    std::vector<std::string> lines;
    // Capturing starts before the component exists, so that anything logged during its creation is
    // searched for the token as well.
    lk::Log::Capture capture([&](lk::LogLevel, std::string_view m) { lines.emplace_back(m); });
    world.CreateObject("Attribution").AddComponent<AttributionManager>();
    world.Step(0.f);  // Start runs before the first update
    EXPECT_TRUE(lk::Attribution::started());
    bool reported = false;
    for (const auto& l : lines) {
        EXPECT_EQ(l.find(token), std::string::npos) << l;
        // Finding this line proves that the capture worked and the callbacks ran; without it, the
        // search for the token could pass on an empty log.
        reported = reported || l == "Start-up report tracked";
    }
    EXPECT_TRUE(reported) << "callbacks write a headline and their fields";
}

TEST_F(StartupServicesTest, AMalformedTokenDoesNotStartTheService) {
    lk::Settings::Set("attributionAppToken", "NOT-A-TOKEN");
    world.CreateObject("Attribution").AddComponent<AttributionManager>();
    // The same step that starts the service with a well-formed token, so the refusal is not just a
    // start still pending.
    world.Step(0.f);
    EXPECT_FALSE(lk::Attribution::started());
}

TEST_F(StartupServicesTest, TheMarketingFlagIsTheBuildSettingAndSurvivesSceneLoads) {
    for (bool marketing : {false, true}) {
        lk::Settings::Set("marketing", marketing);
        auto& flag = world.CreateObject("Marketing").AddComponent<CheckMarketing>();
        EXPECT_EQ(CheckMarketing::instance.get(), &flag);
        EXPECT_EQ(flag.IsMarketing, marketing);
        EXPECT_TRUE(flag.gameObject().survivesSceneLoad());
        // Stands in for a scene change: everything goes except objects marked as survivors.
        world.DestroyAllButSurvivors();
        EXPECT_TRUE(CheckMarketing::instance) << "kept across scene loads";
        // The flag object survives by design, so it is destroyed by hand before the next pass
        // creates another and expects that one to be the instance.
        world.DestroyNow(flag.gameObject());
    }
    lk::Settings::Set("marketing", false);
}

TEST_F(StartupServicesTest, ConnectivityIsMeasuredOnceOnTheFirstFrame) {
    auto& check = world.CreateObject("Internet").AddComponent<CheckInternet>();
    EXPECT_EQ(CheckInternet::instance.get(), &check);
    EXPECT_FALSE(check.checkInternet) << "false until the first frame";
    world.Step(0.f);
    // The expected value is asked of the machine itself, so the test holds with or without a
    // network.
    EXPECT_EQ(check.checkInternet,
              lk::SystemInfo::Reachability() != lk::NetworkReachability::NotReachable);
}
