#pragma once
// Fixtures shared by the game's unit tests: a fresh preference store in a temporary folder, a
// clean analytics log and a running world.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "interface/RewardPopUps.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "support/TempFolder.h"

class GameTest : public testing::Test {
protected:
    void SetUp() override {
        lk::Prefs::Open(dataDir_.path());
        lk::LoadLayerSettings(lk::Resources::Root() / "settings" /
                              "layers.json");  // "Player", "ETC"
        lk::Analytics::Reset();
    }
    void TearDown() override { lk::Prefs::Close(); }

    static constexpr float kFrame = 1.f / 60.f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Loads a scene file into the world now; a failure carries the loader's first fault.
    testing::AssertionResult LoadScene(const char* file) {
        if (world.scenes().LoadSceneFileNow(file)) return testing::AssertionSuccess();
        const auto& faults = world.scenes().lastFaults();
        return testing::AssertionFailure() << (faults.empty() ? "" : faults[0].ToString());
    }
    static bool Shown(const lk::Ref<lk::GameObject>& element) {
        return element && element->activeSelf();
    }
    // Runs `action` and says whether it asked for a reward pop-up.
    template <class Action>
    bool OpensPopUp(Action action) {
        const size_t before = PopUps().size();
        action();
        return PopUps().size() > before;
    }
    // Reward pop-ups asked for so far, as "id:reward".
    const std::vector<std::string>& PopUps() const { return popUps_; }
    // Names of the analytics events sent so far.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : lk::Analytics::Sent()) names.push_back(e.name);
        return names;
    }
    lk::test::TempFolder dataDir_{"lk-game"};
    std::vector<std::string> popUps_;
    RewardPopUps::Observe popUpRequests_{[this](const RewardPopUps::Request& request) {
        popUps_.push_back(std::to_string(request.idSprite) + ":" + request.giftId);
    }};
    lk::World world;
};
