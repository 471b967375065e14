/*
 * Feeds small layer files to the settings loader and checks both the returned fault list and the
 * name table that results. The table is static and outlives a test, so the fixture resets it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/ProjectSettings.h"
#include "platform/scene/Layers.h"
#include "support/TempFolder.h"

namespace {

class LayerSettings : public testing::Test {
protected:
    ~LayerSettings() override { lk::Layers::ResetToBuiltIn(); }
    std::vector<std::string> Load(const std::string& text) {
        return lk::LoadLayerSettings(folder_.Write("layers.json", text));
    }

    lk::test::TempFolder folder_{"lk-layer-settings"};
};

TEST_F(LayerSettings, NamesTheListedLayers) {
    EXPECT_TRUE(Load(R"({"layers": {"8": "Player", "31": "Last"}})").empty());
    EXPECT_EQ(lk::Layers::NameToLayer("Player"), 8);
    EXPECT_EQ(lk::Layers::NameToLayer("Last"), 31);
}

TEST_F(LayerSettings, AKeyThatIsNotAWholeIndexFromSixTo31IsAFault) {
    // 5 and 32 sit just outside the range, while "8x" and " 8" contain a valid index but must
    // still be refused whole.
    for (const char* key : {"8x", "8.5", " 8", "", "x", "5", "32", "99999999999"}) {
        // Clears the table so each key is judged alone.
        lk::Layers::ResetToBuiltIn();
        const auto faults = Load(std::string(R"({"layers": {")") + key + R"(": "Named"}})");
        EXPECT_EQ(faults.size(), 1u) << "key '" << key << "'";
        EXPECT_EQ(lk::Layers::NameToLayer("Named"), -1) << "key '" << key << "'";
    }
}

}  // namespace
