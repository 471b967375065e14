// Map 2's hub script and mini-level 1's obstacle slope, on small stand-ins for their scenes:
// the slope's stream (order, timing, its end), the hub's rebuild from the counters, the unlock
// and the cable car's boarding. The rooms are played in tests/scenarios/levels/.
#include <array>

#include "core/DataController.h"
#include "core/MapController.h"
#include "game/GameTestSupport.h"
#include "levels/Lifts.h"
#include "levels/maps/Map2.h"
#include "levels/maps/Map2Mini1.h"
#include "platform/nav/WaypointPath.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

namespace {

// The slope has a pool of two obstacles and three lamps, all switched off, so that being active
// shows that the stream or the switch has reached them.
class SlopeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        // A fixed seed makes the drop positions the same on each run, so the comparison of two
        // drops of one obstacle cannot fail by chance now and then.
        lk::Random::Seed(17);
        lk::GameObject& root = world.CreateObject("Mini1");
        slope = &root.AddComponent<Map2Mini1>();
        lk::GameObject& volume = world.CreateObject("DropVolume");
        volume.transform().SetPosition({0, 20, 10});
        // With its centre at (0, 20, 10) the volume spans x -4 to 4, y 19 to 21 and z -5 to 25.
        // Drops must fall inside that box.
        volume.transform().SetLocalScale({8, 2, 30});
        slope->Rend = &volume.AddComponent<lk::MeshRenderer>();
        for (int i = 0; i < 2; ++i) {
            lk::GameObject& obstacle = world.CreateObject("Rock" + std::to_string(i));
            obstacle.SetActive(false);
            slope->Obstacles.push_back(&obstacle);
        }
        for (int i = 0; i < 3; ++i) {
            lk::GameObject& lamp = world.CreateObject("Lamp" + std::to_string(i));
            lamp.SetActive(false);
            slope->lights.push_back(&lamp);
        }
        lk::GameObject& blocker = world.CreateObject("Blocker");
        slope->Obstacle = &blocker;
        slope->glass = &world.CreateObject("Glass").transform();
        Frames(1);
    }
    lk::GameObject& Rock(int i) { return *slope->Obstacles[i]; }
    int LampsOn() {
        int on = 0;
        // Each active lamp adds 1, as the bool converts to an int.
        for (auto& lamp : slope->lights) on += lamp->activeSelf();
        return on;
    }
    Map2Mini1* slope = nullptr;
};

TEST_F(SlopeTest, TheSwitchLightsTheLampsInTurnAndMovesTheGlassAside) {
    slope->StartTurnLight();
    // The waits add up to 0.25, 0.35, 0.65 and 0.95 s, just before the first lamp and just after
    // each of the three.
    const std::array<std::pair<float, int>, 4> lampsBy{
        {{0.25f, 0}, {0.1f, 1}, {0.3f, 2}, {0.3f, 3}}};
    for (auto [wait, on] : lampsBy) {
        Seconds(wait);
        EXPECT_EQ(LampsOn(), on) << "lamp k comes on at 0.3 (k + 1) s";
    }
    // At 1.15 s, shortly after the last lamp, the glass must be at its final place.
    Seconds(0.2f);
    const glm::vec3 glass = slope->glass->localPosition();
    EXPECT_NEAR(glass.x, 1.1269f, 1e-3);
    EXPECT_NEAR(glass.y, -0.6f, 1e-3);
    EXPECT_NEAR(glass.z, -4.8f, 1e-3);
}

TEST_F(SlopeTest, TheStreamDropsThePoolInTurnInsideTheVolumeAndReusesAFallingObstacle) {
    slope->StartTurnLight();
    // With an interval of 1 s the first drop falls at 2 s, so the checks at 1.9 and 2.1 s stand on
    // either side of it. The second and third follow at 3 and 4 s.
    Seconds(1.9f);
    EXPECT_FALSE(Rock(0).activeSelf())
        << "the first drop comes 1 s + one interval after the switch";
    Seconds(0.2f);
    ASSERT_TRUE(Rock(0).activeSelf());
    EXPECT_FALSE(Rock(1).activeSelf());
    const lk::Bounds box = slope->Rend->bounds();
    // A copy, because the third drop moves this same obstacle and has to be compared with where it
    // first fell.
    const glm::vec3 first = Rock(0).transform().position();
    EXPECT_TRUE(box.Contains(first)) << first.x << " " << first.y << " " << first.z;
    Seconds(1.f);
    EXPECT_TRUE(Rock(1).activeSelf());
    EXPECT_TRUE(box.Contains(Rock(1).transform().position()));
    Seconds(1.f);  // the third drop: the first obstacle again, though still active
    EXPECT_NE(Rock(0).transform().position(), first);
    EXPECT_TRUE(box.Contains(Rock(0).transform().position()));
    // id is the pool index of the next drop. It wraps at the pool size, so after three drops from
    // two obstacles it is 3 % 2 = 1.
    EXPECT_EQ(slope->id, 1);
}

TEST_F(SlopeTest, ALowerIntervalSpeedsTheStreamFromTheNextWaitOn) {
    slope->StartTurnLight();
    Seconds(2.1f);  // first drop at 2 s; the second wait (1 s) has begun
    slope->timeIntan = 0.7f;
    Seconds(0.8f);  // 2.9 s: the running wait keeps its 1 s
    EXPECT_FALSE(Rock(1).activeSelf());
    Seconds(0.2f);  // 3.1 s
    EXPECT_TRUE(Rock(1).activeSelf());
    Seconds(0.5f);  // 3.6 s
    // Both obstacles are active by now, so a further drop no longer shows in activeSelf; id shows
    // it instead. The second drop fell at 3 s and the third is due at 3.7 s: id is still 0 at 3.6
    // s and 1 at 3.8 s.
    EXPECT_EQ(slope->id, 0);
    Seconds(0.2f);  // 3.8 s: the next drop came 0.7 s after the last, not 1 s
    EXPECT_EQ(slope->id, 1);
}

TEST_F(SlopeTest, TakingTheLightRemovesTheBlockerAndEndsTheStreamAfterTheDropUnderWay) {
    slope->StartTurnLight();
    Seconds(2.5f);  // one drop; the next is due at 3 s
    // The win is looked at after a wait and its drop, so a win during a wait lets one more
    // obstacle fall.
    slope->SetWin();
    EXPECT_FALSE(slope->Obstacle->activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(Rock(1).activeSelf()) << "the drop whose wait was running still falls";
    // Rock 0 is the next in the pool, so a third drop would move it.
    const glm::vec3 last = Rock(0).transform().position();
    Seconds(3.f);
    EXPECT_EQ(Rock(0).transform().position(), last) << "then the stream is over";
    // Had the stream gone on, the drops at 4, 5 and 6 s would have left id at 1.
    EXPECT_EQ(slope->id, 0);
}

TEST_F(SlopeTest, ASlopeWithoutLampsOrPoolStillStreamsAndMovesItsGlass) {
    slope->lights.clear();
    slope->Obstacles.clear();
    slope->StartTurnLight();
    // Long enough to pass the time of the first drop, so the stream meets the empty pool while
    // running. Neither empty list may stop the glass or count as a win.
    Seconds(3.f);
    EXPECT_NEAR(slope->glass->localPosition().z, -4.8f, 1e-3);
    EXPECT_FALSE(slope->isWin);
}

// The hub works on ObjectSets by position, so the order in which they are added matters. Only set
// 4 starts shown, and set 1 alone has a renderer and an explicit "none" tag, since the unlock
// changes its materials and tag.
class HubTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::Time::SetTimeScale(1);
        data = &world.CreateObject("Data").AddComponent<DataController>();
        lk::GameObject& root = world.CreateObject("Map2New");
        hub = &root.AddComponent<Map2>();
        for (int i = 0; i < 6; ++i) {
            lk::GameObject& set = world.CreateObject("Set" + std::to_string(i), &root);
            set.SetActive(i == 4);
            hub->ObjectSets.push_back(&set);
        }
        hub->ObjectSets[1]->AddComponent<lk::MeshRenderer>();
        hub->ObjectSets[1]->SetTag("none");
        for (int i = 0; i < 2; ++i) hub->materialLock.push_back(std::make_shared<lk::Material>());
        for (int i = 0; i < 4; ++i) {
            lk::GameObject& room = world.CreateObject("Room" + std::to_string(i), &root);
            room.SetTag("item");
            hub->Rooms.push_back(&room);
            lk::GameObject& lamp = world.CreateObject("Lamp" + std::to_string(i), &root);
            auto& light = lamp.AddComponent<LightMap>();
            // Each lamp starts with its bulb off and its hint shown, the state of a lamp that
            // still needs a light.
            light.light_bulb = &world.CreateObject("Bulb", &lamp);
            light.light_bulb->SetActive(false);
            light.Tutorial = &world.CreateObject("Hint", &lamp);
            hub->LightMaps.push_back(&light);
        }
        Frames(1);
    }
    std::vector<bool> BulbsLit() const {
        std::vector<bool> lit;
        for (auto& lamp : hub->LightMaps) lit.push_back(lamp->light_bulb->activeSelf());
        return lit;
    }
    std::vector<std::string> RoomTags() const {
        std::vector<std::string> tags;
        for (auto& room : hub->Rooms) tags.push_back(room->tag());
        return tags;
    }
    DataController* data = nullptr;
    Map2* hub = nullptr;
};

// The two counters are independent: ItemsActive[i] takes room i out of use, while LightDone[i]
// lights lamp i. In the second case lights 0 and 2 are gone from their rooms, yet the lamp that
// burns is number 3.
TEST_F(HubTest, ReturningRebuildsTheRoomsAndLampsFromTheCounters) {
    struct Case {
        const char* what;
        std::vector<int> taken, lit;
        std::vector<std::string> rooms;
        std::vector<bool> bulbs;
    };
    const std::vector<Case> cases{
        {"nothing done",
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {"item", "item", "item", "item"},
         {false, false, false, false}},
        {"lights 0 and 2 taken, one placed on lamp 3",
         {1, 0, 1, 0},
         {0, 0, 0, 1},
         {"none", "item", "none", "item"},
         {false, false, false, true}},
        {"every light taken and placed",
         {1, 1, 1, 1},
         {1, 1, 1, 1},
         {"none", "none", "none", "none"},
         {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One hub serves all the cases, so tags and bulbs are put back first. The hints are not:
        // this works because the lit lamps only increase from case to case. A case with fewer lit
        // lamps added after these would begin with hints already off.
        for (int i = 0; i < 4; ++i) {
            hub->Rooms[i]->SetTag("item");
            hub->LightMaps[i]->gameObject().SetTag("item");
            hub->LightMaps[i]->light_bulb->SetActive(false);
        }
        // The counters must be in place before the two calls, which rebuild the hub from them.
        data->ItemsActive = c.taken;
        data->LightDone = c.lit;
        hub->SetGameMap1();
        hub->RunMap2();
        EXPECT_EQ(RoomTags(), c.rooms);
        EXPECT_EQ(BulbsLit(), c.bulbs);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(hub->LightMaps[i]->Tutorial->activeSelf(), !c.bulbs[i]) << "lamp " << i;
            // A lamp lit again stays inert: a carried light set on it would be used up.
            EXPECT_EQ(hub->LightMaps[i]->gameObject().tag(), c.bulbs[i] ? "none" : "item")
                << "lamp " << i;
        }
        // Holds in all three cases, so it does not depend on how far the player has come.
        EXPECT_EQ(hub->ObjectSets[3]->tag(), "none");
    }
}

TEST_F(HubTest, TheEggsUnlockThePanelAndTheBoarding) {
    hub->SetUnLockMap2();
    EXPECT_EQ(hub->ObjectSets[1]->tag(), "item");
    // The panel takes over the whole materialLock list, not one slot of it.
    EXPECT_EQ(hub->ObjectSets[1]->GetComponent<lk::MeshRenderer>()->materials, hub->materialLock);
    EXPECT_TRUE(hub->ObjectSets[0]->activeSelf());
    EXPECT_TRUE(hub->ObjectSets[2]->activeSelf());
    EXPECT_FALSE(hub->ObjectSets[4]->activeSelf());
    EXPECT_FALSE(hub->ObjectSets[5]->activeSelf()) << "the far end shows only with the car there";
}

TEST_F(HubTest, ObjectSetsOutsideTheTableChangeNothing) {
    // The table has six entries, 0 to 5, so 6 is the first index past the end and -1 lies before
    // the start.
    hub->SetObject(6, true);
    hub->SetObject(-1, true);
    // Only sets 0 and 1 remain, while a full unlock also touches 2 and 4. Those have to be skipped
    // without stopping the change to set 1.
    hub->ObjectSets.resize(2);
    hub->SetUnLockMap2();  // a hub with fewer slots unlocks what it has
    EXPECT_EQ(hub->ObjectSets[1]->tag(), "item");
}

TEST_F(HubTest, TheCableCarBoardsLeavesAndComesBackOnlyWhenCalledFromAway) {
    lk::GameObject& cable = world.CreateObject("Cable");
    auto& path = cable.AddComponent<lk::WaypointPath>();
    world.CreateObject("Station", &cable).transform().SetPosition({0, 5, 0});
    world.CreateObject("Summit", &cable).transform().SetPosition({10, 5, 0});
    lk::GameObject& car = world.CreateObject("Car");
    car.transform().SetPosition({0, 5, 0});
    auto& follower = car.AddComponent<lk::PathFollower>();
    follower.path = &path;
    follower.speed = 10;
    auto& cap = car.AddComponent<CallCap>();
    cap.sm = &follower;
    // The car learns that it has arrived through this listener; its return home, with boarding
    // open again, depends on it.
    follower.onPathEnd.AddListener([&cap] { cap.FinishPath(); });
    hub->cap = &cap;
    world.CreateObject("Maps").AddComponent<MapController>().Map2 = hub;
    lk::GameObject& ride = world.CreateObject("RideCam");
    ride.SetActive(false);
    hub->truotCams = &ride;
    hub->SetUnLockMap2();
    Frames(1);

    // The car has not left yet, so IsMoveCap is false and the call must not start a trip.
    hub->MoveAgain();
    Frames(2);
    EXPECT_EQ(follower.isMoving(), false) << "called while at its boarding end, the car stays";

    // The argument is the delay before boarding takes effect: nothing has changed at 1.55 s, and
    // at 1.65 s the ride camera is on and set 2 is off.
    hub->StartTruotCam(1.6f);
    Seconds(1.55f);
    EXPECT_FALSE(hub->IsMoveCap);
    Seconds(0.1f);
    EXPECT_TRUE(hub->IsMoveCap);
    EXPECT_TRUE(ride.activeSelf());
    EXPECT_FALSE(hub->ObjectSets[2]->activeSelf()) << "no boarding while the car is away";
    EXPECT_FALSE(follower.isMoving());
    // The car leaves some time after the camera comes on: it still stands at 1.65 s and is moving
    // at 3.15 s.
    Seconds(1.5f);
    EXPECT_TRUE(follower.isMoving());
    EXPECT_TRUE(hub->ObjectSets[5]->activeSelf()) << "the outward trip";
    Seconds(1.5f);
    EXPECT_NEAR(car.transform().position().x, 10, 1e-3);
    // IsMoveCap means that the car is away from home, not that it is moving, so it stays true
    // through the stop at the far end. That is what lets the next MoveAgain start the return.
    EXPECT_TRUE(hub->IsMoveCap) << "at the far end the car waits to be called";

    hub->MoveAgain();
    EXPECT_FALSE(hub->ObjectSets[5]->activeSelf()) << "the return trip";
    // The trip back takes 1 s for 10 units at speed 10, with 0.2 s to spare.
    Seconds(1.2f);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-3);
    EXPECT_FALSE(hub->IsMoveCap);
    EXPECT_TRUE(hub->ObjectSets[2]->activeSelf()) << "home again: boarding";
}

}  // namespace
