// The conveyor game's run: the spawner stops with its run whichever of it and the run timer looks
// first when they end together, the second of re-arm, the pool search and the kind choice.
#include <ostream>
#include <string>

#include "TestPaths.h"

#include "game/GameTestSupport.h"
#include "levels/maps/Map2Mini4.h"
#include "platform/io/SceneManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

namespace {

constexpr const char* kScene = LK_TEST_DIR "/fixtures/scenes/conveyor_pool.json";

class ConveyorRunTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        ASSERT_TRUE(world.scenes().LoadSceneFileNow(kScene));
        level = world.Find("Level")->GetComponent<Map2Mini4>();
        Frames(1);
    }
    int Spawned() const {
        int active = 0;
        for (const auto& item : level->Items) active += item->gameObject().activeSelf() ? 1 : 0;
        return active;
    }
    Map2Mini4* level = nullptr;
};

// Runs spawn every 1.5 s, so a 30 s run's twentieth wait ends with it. A run a little shorter
// ends before the spawner looks; one as long (the spawner started first looks first) or a
// little longer is seen still on by the spawner, whose next look comes after the timer's 1 s
// re-arm has made IsRun true again.
struct RunEnd {
    const char* order;
    float timePlay;
    friend std::ostream& operator<<(std::ostream& out, const RunEnd& r) { return out << r.order; }
};
class RunEndTest : public ConveyorRunTest, public testing::WithParamInterface<RunEnd> {};

TEST_P(RunEndTest, TheSpawnerStopsWithItsRun) {
    level->timePlay = GetParam().timePlay;
    level->StartRunGame();
    Seconds(GetParam().timePlay + 0.1f);
    const int spawned = Spawned();
    EXPECT_GE(spawned, 19);
    EXPECT_LE(spawned, 20);
    EXPECT_FALSE(level->IsRun);
    Seconds(1.f);
    EXPECT_TRUE(level->IsRun);  // re-armed for the next run
    Seconds(10.f);
    EXPECT_EQ(Spawned(), spawned) << GetParam().order;
}

INSTANTIATE_TEST_SUITE_P(Orders, RunEndTest,
                         testing::Values(RunEnd{"the timer looks first", 29.9f},
                                         RunEnd{"both in one frame, the spawner first", 30.f},
                                         RunEnd{"the spawner looks first", 30.1f}));

TEST_F(ConveyorRunTest, ARunStartedWithinTheSecondAfterARunSpawnsNothingButTheNextOneDoes) {
    level->StartRunGame();
    Seconds(30.5f);
    const int first = Spawned();
    level->StartRunGame();  // IsRun is still false
    Seconds(5.f);
    EXPECT_EQ(Spawned(), first);
    Seconds(26.f);  // that run's timer ran its 30 s and re-armed
    level->StartRunGame();
    Seconds(1.6f);
    EXPECT_EQ(Spawned(), first + 1);
}

TEST_F(ConveyorRunTest, ThePoolSearchRestartsFromTheFirstSlotWhenTheCursorIsOnTheLast) {
    level->numberItems = 29;
    ASSERT_TRUE(level->SetNumber());
    EXPECT_EQ(level->numberItems, 0);
    level->Items[0]->gameObject().SetActive(true);
    level->Items[1]->gameObject().SetActive(true);
    ASSERT_TRUE(level->SetNumber());
    EXPECT_EQ(level->numberItems, 2);
    // From the cursor on only: a free slot before it is not found.
    for (int i = 5; i < 30; ++i) level->Items[static_cast<size_t>(i)]->gameObject().SetActive(true);
    level->numberItems = 5;
    EXPECT_FALSE(level->SetNumber());
}

TEST_F(ConveyorRunTest, TwoItemsInARowNeverShareAKind) {
    lk::Random::Seed(7);
    int last = level->GetRanDom();
    for (int i = 0; i < 200; ++i) {
        const int kind = level->GetRanDom();
        ASSERT_NE(kind, last);
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, 4);
        last = kind;
    }
}

}  // namespace
