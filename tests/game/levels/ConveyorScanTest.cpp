// The conveyor game's scanner in the conveyor room: a basket of the wrong shapes scans as 0, a
// tally that passes its count stops on it while the hidden total still wins, the win is decided
// on the scan that completes the last kind before the board has counted up, and the icon show.
// A whole run, won, is played in tests/scenarios/levels/conveyor_room.scn.
#include <ostream>
#include <string>

#include "game/GameTestSupport.h"

#include "core/DataController.h"
#include "levels/maps/Map2Mini4.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/SceneManager.h"
#include "platform/runtime/Time.h"

namespace {

const std::string kRoot = "MapController/Conveyor";
// From the delivery: 1 s onto the scanner, 2.5 s of scanning, 0.5 s to the count, 2 s shown.
constexpr float kToTally = 6.f;

class ConveyorScanTest : public GameTest {
protected:
    static void SetUpTestSuite() {
        lk::AudioClips::LoadDirectory(lk::Resources::Root() / "sounds");
    }
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        lk::AddEngineSystems(world);
        ASSERT_TRUE(world.scenes().LoadSceneFileNow(lk::Resources::Root() / "scenes" /
                                                    "ConveyorRoom.json"));
        level = world.Find(kRoot)->GetComponent<Map2Mini4>();
        Frames(1);
    }
    lk::GameObject* Find(const std::string& path) { return world.Find(kRoot + "/" + path); }
    // Fills the basket with three items of the kind from the pool, as the levers would.
    void Fill(int basket, int kind) {
        for (int i = 0; i < 3; ++i)
            level->Baskets[static_cast<size_t>(basket)]->SetChild(
                level->Items[static_cast<size_t>(basket * 3 + i)]->transform(), kind);
    }
    void Deliver(int basket) {
        level->Baskets[static_cast<size_t>(basket)]->gameObject().SetActive(false);  // carried
        DataController::ins->IdBasket = basket;
        level->SetDuaBasket();
    }
    std::string Text(const std::string& path) {
        return Find(path)->GetComponent<lk::TextMesh>()->text;
    }
    Map2Mini4* level = nullptr;
};

TEST_F(ConveyorScanTest, UsingTheDockWithoutABasketDoesNothing) {
    level->SetDuaBasket();
    Seconds(kToTally + 1);
    EXPECT_EQ(Find("Scanner/Dock")->tag(), "item");
    EXPECT_FALSE(Find("Board/Scanning")->activeSelf());
}

TEST_F(ConveyorScanTest, ABasketOfAnotherKindScansAsZeroAndIsEmptiedWithTheTallyUnchanged) {
    Fill(0, 1);
    Deliver(0);
    Seconds(4.1f);
    EXPECT_EQ(Text("Board/Titles/Title0/Count"), "0");
    Seconds(2.f + 2.f);
    EXPECT_EQ(level->CountItems, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Text("Board/Tallies/Tally0"), "0/3");
    MasketItem* basket = level->Baskets[0].get();
    EXPECT_EQ(basket->CountChild, 3);
    EXPECT_TRUE(basket->ListItems.empty());
    EXPECT_EQ(basket->gameObject().tag(), "none");
    EXPECT_NEAR(basket->transform().position().z, Find("Spots/Home0")->transform().position().z,
                1e-4f);
    EXPECT_FALSE(level->Items[0]->gameObject().activeSelf());  // put away
    EXPECT_EQ(Find("Scanner/Dock")->tag(), "item");
    EXPECT_FALSE(Find("WinLight")->activeSelf());
}

// The last kind's scan wins at once, before its tally has counted; the tally then stops at the
// required 2 (green) though the basket brought 3, and the belt stops 2 s after the win.
TEST_F(ConveyorScanTest,
       TheScanCompletingTheLastKindWinsBeforeTheBoardCountsAndTheTallyStopsAtItsCount) {
    level->CurrentItems = {2, 3, 3};
    level->CountItems = {0, 3, 3};
    const std::string before = Text("Board/Tallies/Tally0");
    Fill(0, 0);
    Deliver(0);
    Seconds(kToTally + 0.05f);
    EXPECT_TRUE(Find("WinLight")->activeSelf());
    EXPECT_EQ(Find("Scanner/Dock")->tag(), "none");
    EXPECT_EQ(Find("ControlButton")->tag(), "none");
    EXPECT_EQ(Text("Board/Tallies/Tally0"), before);
    EXPECT_EQ(level->CountItems, (std::vector<int>{3, 3, 3}));
    Seconds(2.f);
    EXPECT_EQ(Text("Board/Tallies/Tally0"), "2/2");
    EXPECT_EQ(Find("Board/Tallies/Tally0")->GetComponent<lk::TextMesh>()->color,
              glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(Find("Machinery")->GetComponent<lk::Animator>()->GetInteger("status"), 0);
    EXPECT_EQ(Find("Light3")->tag(), "item");
    EXPECT_TRUE(Find("LightGlow")->activeSelf());
    EXPECT_EQ(level->Baskets[0]->CountChild, 0);  // a won basket stays on the scanner, full
}

// The basket's own icon goes to the board's centre at twice its size; for the outer icons the
// middle one takes the vacated place; after 2 s all are home.
struct IconShow {
    int basket;
    const char* moved;  // the icon at the centre
};
std::ostream& operator<<(std::ostream& out, const IconShow& c) {
    return out << c.moved;
}
class IconShowTest : public ConveyorScanTest, public testing::WithParamInterface<IconShow> {};

TEST_P(IconShowTest, TheScannedKindsIconIsShownAtTheCentre) {
    const IconShow& c = GetParam();
    auto local = [this](const char* icon) {
        return Find(std::string("Board/Icons/") + icon)->transform().localPosition();
    };
    const glm::vec3 home = local(c.moved);
    const glm::vec3 others[] = {local("Square"), local("Circle"), local("Triangle")};
    Fill(c.basket, c.basket);
    Deliver(c.basket);
    Seconds(kToTally + 0.6f);
    lk::Transform& moved = Find(std::string("Board/Icons/") + c.moved)->transform();
    EXPECT_NEAR(glm::length(moved.localPosition()), 0.f, 1e-4f);
    EXPECT_NEAR(moved.localScale().x, 2.f, 1e-4f);
    if (c.basket != 1) {
        EXPECT_NEAR(glm::length(local("Circle") - home), 0.f, 1e-4f);
    }
    const char* names[] = {"Square", "Circle", "Triangle"};
    for (int k = 0; k < 3; ++k) {
        if (k == c.basket || (k == 1 && c.basket != 1)) continue;  // the moved ones
        EXPECT_NEAR(glm::length(local(names[k]) - others[k]), 0.f, 1e-4f) << names[k];
    }
    Seconds(2.f);
    EXPECT_NEAR(glm::length(moved.localPosition() - home), 0.f, 1e-4f);
    EXPECT_NEAR(moved.localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(glm::length(local("Circle") - others[1]), 0.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Baskets, IconShowTest,
                         testing::Values(IconShow{0, "Square"}, IconShow{1, "Circle"},
                                         IconShow{2, "Triangle"}));

}  // namespace
