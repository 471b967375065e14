#pragma once
// Fixtures shared by the game's unit tests: a fresh preference store in a temporary folder, a
// clean analytics log and a running world.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/runtime/World.h"
#include "platform/services/Analytics.h"

class GameTest : public testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("lk-game-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        lk::Prefs::Open(dataDir_);
        lk::LoadLayerSettings(lk::Resources::Root() / "settings" / "layers.json");  // "Player", "ETC"
        lk::Analytics::Reset();
    }
    void TearDown() override {
        lk::Prefs::Close();
        std::filesystem::remove_all(dataDir_);
    }
    // Names of the analytics events sent so far.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : lk::Analytics::Sent()) names.push_back(e.name);
        return names;
    }
    std::filesystem::path dataDir_;
    lk::World world;
};
