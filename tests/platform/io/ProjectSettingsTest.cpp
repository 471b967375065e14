#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/ProjectSettings.h"
#include "platform/scene/Layers.h"

namespace {

namespace fs = std::filesystem;

class LayerSettings : public testing::Test {
protected:
    ~LayerSettings() override {
        lk::Layers::ResetToBuiltIn();
        fs::remove(file_);
    }
    std::vector<std::string> Load(const std::string& text) {
        std::ofstream(file_) << text;
        return lk::LoadLayerSettings(file_);
    }

    const fs::path file_ = fs::temp_directory_path() / "lk-layer-settings-test.json";
};

TEST_F(LayerSettings, NamesTheListedLayers) {
    EXPECT_TRUE(Load(R"({"layers": {"8": "Player", "31": "Last"}})").empty());
    EXPECT_EQ(lk::Layers::NameToLayer("Player"), 8);
    EXPECT_EQ(lk::Layers::NameToLayer("Last"), 31);
}

TEST_F(LayerSettings, AKeyThatIsNotAWholeIndexFromSixTo31IsAFault) {
    for (const char* key : {"8x", "8.5", " 8", "", "x", "5", "32", "99999999999"}) {
        lk::Layers::ResetToBuiltIn();
        const auto faults = Load(std::string(R"({"layers": {")") + key + R"(": "Named"}})");
        EXPECT_EQ(faults.size(), 1u) << "key '" << key << "'";
        EXPECT_EQ(lk::Layers::NameToLayer("Named"), -1) << "key '" << key << "'";
    }
}

}  // namespace
