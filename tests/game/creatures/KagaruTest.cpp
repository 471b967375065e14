// The maze pursuer in the maze room: the centres taken in turn, a second sighting during a hunt,
// and which numbered volume ends a hunt. The wander, the hunt and the kill are played in
// tests/scenarios/creatures/kagaru_maze.scn.
#include "game/GameTestSupport.h"

#include "core/GameController.h"
#include "creatures/KagaruController.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"

namespace {

class KagaruTest : public GameTest {
protected:
    static void SetUpTestSuite() {
        lk::AudioClips::LoadDirectory(lk::Resources::Root() / "sounds");
    }
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        lk::AddEngineSystems(world);
        ASSERT_TRUE(
            world.scenes().LoadSceneFileNow(lk::Resources::Root() / "scenes" / "MazeRoom.json"));
        kagaru = world.Find("Maze/Halls/Kagaru1")->GetComponent<KagaruController>();
        Frames(1);
    }
    KagaruController* kagaru = nullptr;
};

TEST_F(KagaruTest, WanderCentresAreTakenInTurn) {
    kagaru->id = -1;
    const std::string west = "Maze/Halls/Centres/West1", east = "Maze/Halls/Centres/East1";
    for (const std::string& expected : {west, east, west, east})
        EXPECT_EQ(kagaru->GetCenter(), &world.Find(expected)->transform());
}

TEST_F(KagaruTest, OnlyItsOwnNumberedVolumeEndsAHunt) {
    kagaru->SetMovePlayer();
    ASSERT_TRUE(kagaru->CheckMovePlayer);
    kagaru->SetMovePlayer();  // seen again: nothing new
    EXPECT_FALSE(kagaru->CheckMovePlayer2);

    lk::GameObject& volume = *world.Find("Maze/Halls/ColliderKagaru1");
    volume.SetName("ColliderKagaru2");  // another pursuer's
    kagaru->OnTriggerEnter(*volume.GetComponent<lk::Collider>());
    Seconds(2.1f);
    EXPECT_TRUE(kagaru->CheckMovePlayer);

    volume.SetName("ColliderKagaru1");
    kagaru->OnTriggerEnter(*volume.GetComponent<lk::Collider>());
    EXPECT_FALSE(kagaru->CheckMovePlayer);
    Seconds(1.1f);
    EXPECT_TRUE(kagaru->isRun);
    EXPECT_FALSE(kagaru->CheckMovePlayer2);  // a new hunt waits one more second
    Seconds(1.f);
    EXPECT_TRUE(kagaru->CheckMovePlayer2);
}

}  // namespace
