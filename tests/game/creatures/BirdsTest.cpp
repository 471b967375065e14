// The birds in their fixture room: the ground bird's chirping and steering volumes, the demon
// bird's kill by egg count, the map-2 bird's save spot. The walks are played in
// tests/scenarios/creatures.
#include <string>
#include "TestPaths.h"

#include "core/DataController.h"
#include "core/Pref.h"
#include "creatures/ChimCon.h"
#include "creatures/ChimConTroller.h"
#include "creatures/SetStatusChim.h"
#include "game/GameTestSupport.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"
#include "player/PlayerMovement.h"
#include "player/ProccessPlayer.h"

namespace {

constexpr const char* kScene = LK_TEST_DIR "/fixtures/scenes/bird_room.json";

class BirdsTest : public GameTest {
protected:
    static void SetUpTestSuite() {  // the room's sound manager names its clips
        lk::AudioClips::LoadDirectory(lk::Resources::Root() / "sounds");
    }
    void SetUp() override {
        GameTest::SetUp();
        // The time scale is shared by the whole process, and a value left by an earlier test would
        // shift the timings below.
        lk::Time::SetTimeScale(1);
        lk::AddEngineSystems(world);
    }
    // Kept apart from SetUp because the tests write preferences first or reload the room for each
    // case.
    void Load() {
        ASSERT_TRUE(LoadScene(kScene));
        Frames(1);
    }
    // Looked up on every call, because each Load replaces the bird; a reference kept from before a
    // Load must not be used after it.
    ChimCon& Bird() { return *world.Find("ChimCon")->GetComponent<ChimCon>(); }
    lk::Collider& PlayerBody() { return *world.Find("Player")->GetComponent<lk::Collider>(); }
    bool PlayerCanMove() { return world.Find("Player")->GetComponent<PlayerMovement>()->canMove; }
};

TEST_F(BirdsTest, WithSoundEffectsOffAtTheStartTheGroundBirdNeverGetsAChirp) {
    for (bool sfx : {true, false}) {
        Pref::SetSfx(sfx);
        Load();
        Seconds(2.6f);
        // Switching effects on after the bird has started must not help: in the second round the
        // clip is still empty 2.6 s later.
        Pref::SetSfx(true);
        Seconds(2.6f);
        EXPECT_EQ(static_cast<bool>(Bird().aus->clip), sfx) << sfx;
    }
}

// One event at one volume and the bird's expected state afterwards. A bird that hops ends on the
// player's spot with its agent off, so moving and hops are not both true.
struct VolumeCase {
    std::string volume;  // under Room
    bool entering;       // the player enters (else leaves) it
    bool moving;         // the bird follows afterwards
    bool hops;
};

class SteeringVolumes : public BirdsTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(SteeringVolumes, PauseReactsToEntryMoveAndJumpToExit) {
    const VolumeCase& c = GetParam();
    Load();
    ChimCon& bird = Bird();
    // Pause and Jump cases begin with a following bird, so stopping it or leaving it alone are
    // different outcomes.
    bird.SetAgent(c.volume != "Move");  // a Move volume has a stopped bird to release
    Frames(1);
    const glm::vec3 before = bird.transform().position();
    SetStatusChim& volume = *world.Find("Room/" + c.volume)->GetComponent<SetStatusChim>();
    if (c.entering)
        volume.OnTriggerEnter(PlayerBody());
    else
        volume.OnTriggerExit(PlayerBody());
    Seconds(1.2f);
    EXPECT_EQ(bird.IsMove, c.moving);
    EXPECT_EQ(bird.agent->enabled(), c.moving);
    const glm::vec3 player = world.Find("Player")->transform().position();
    const glm::vec3 bird3 = bird.transform().position();
    // Measured on the ground plane, so a difference in height between bird and player does not
    // count.
    const float apart = glm::distance(glm::vec2(bird3.x, bird3.z), glm::vec2(player.x, player.z));
    EXPECT_EQ(apart < 0.05f, c.hops) << apart;
    // Only a stopped bird that did not hop has to stay put; following and hopping both change its
    // place.
    if (!c.moving && !c.hops) {
        EXPECT_LT(glm::distance(bird.transform().position(), before), 0.1f);
    }
}

// Each volume is tried with the event it answers and the one it ignores: leaving Pause keeps the
// bird following, entering Move leaves it stopped, and entering Jump causes no hop.
INSTANTIATE_TEST_SUITE_P(Creatures, SteeringVolumes,
                         testing::Values(VolumeCase{"Pause", true, false, false},
                                         VolumeCase{"Pause", false, true, false},
                                         VolumeCase{"Move", false, true, false},
                                         VolumeCase{"Move", true, false, false},
                                         VolumeCase{"Jump", false, false, true},
                                         VolumeCase{"Jump", true, true, false}));

// The boundary lies between 2 and 3 eggs. The room is reloaded for each count, so the kill in one
// round cannot affect the next.
TEST_F(BirdsTest, TheDemonBirdKillsOnLandingWithTwoEggsOrFewer) {
    for (int eggs : {0, 1, 2, 3}) {
        Load();
        // Set before the bird is switched on, so that the count is in place by the time it lands.
        DataController::ins->eggs = eggs;
        world.Find("ChimQuy")->SetActive(true);
        // The landing falls between 1.4 and 1.6 s: until then the player is free with any number
        // of eggs, and only afterwards does the count matter.
        Seconds(1.4f);
        EXPECT_TRUE(PlayerCanMove()) << eggs;
        Seconds(0.2f);  // landed
        EXPECT_EQ(PlayerCanMove(), eggs >= 3) << eggs;
        Seconds(1.1f);  // the view's turn towards the bird
        EXPECT_EQ(world.Find("HUD/ChimQuy")->activeSelf(), eggs < 3) << eggs;
        // The final scale is the same for all four counts, so it does not depend on the kill.
        EXPECT_NEAR(world.Find("ChimQuy")->transform().localScale().x, 1.5f, 1e-4f);
    }
}

TEST_F(BirdsTest, TheMapTwoBirdResumedAtItsSaveSpotTurnsAsideAndAlwaysGivesControlBack) {
    Load();
    ChimConTroller& bird = *world.Find("Room/Carrier/MapBird")->GetComponent<ChimConTroller>();
    ASSERT_TRUE(PlayerCanMove());
    bird.SetSave();
    EXPECT_TRUE(world.Find("MapBird")) << "detached from its carrier";
    EXPECT_EQ(bird.transform().position(), glm::vec3(34, 0, 20));
    // Control is taken away after SetSave, so being able to move at the end proves that it was
    // given back and not merely never lost.
    world.Find("Player")->GetComponent<ProccessPlayer>()->ContinueMovePlayer(false, 0);
    Seconds(1.1f);
    EXPECT_TRUE(PlayerCanMove());
    EXPECT_NEAR(bird.transform().eulerAngles().y, 90.f, 0.5f);
}

}  // namespace
