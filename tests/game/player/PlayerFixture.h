#pragma once
// The player test room (tests/fixtures/scenes/player_room.json) loaded into a world with physics,
// input and the HUD: the player rig stands at the origin on open floor; a ladder, a lift volume,
// a low passage, steps and a slope lie around it; the HUD has a joystick and a look panel.
#include "TestPaths.h"
#include <string>

#include "game/GameTestSupport.h"
#include "platform/input/Input.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerMovement.h"
#include "player/ProccessPlayer.h"
#include "player/SetCamControl.h"

class PlayerRoomTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::Input::Reset();
        ASSERT_TRUE(
            world.scenes().LoadSceneFileNow(LK_TEST_DIR "/fixtures/scenes/player_room.json"));
        player = world.Find("Player");
        ASSERT_NE(player, nullptr);
        pm = player->GetComponent<PlayerMovement>();
        pp = player->GetComponent<ProccessPlayer>();
        sc = player->GetComponent<SetCamControl>();
        body = player->GetComponent<lk::CharacterController>();
        joystick = world.Find("HUD/Stick")->GetComponent<lk::ui::Joystick>();
        ASSERT_TRUE(pm && pp && sc && body && joystick);
    }
    void TearDown() override {
        lk::Input::Reset();
        GameTest::TearDown();
    }

    // Steps until `done` holds, for at most a second; false if it never did.
    template <class Done>
    bool StepUntil(Done done) {
        for (int i = 0; i < 60 && !done(); ++i) world.Step(kFrame);
        return done();
    }
    // Puts the player at a spot (the capsule follows at the next physics step).
    void Place(glm::vec3 position) { player->transform().SetPosition(position); }
    glm::vec3 Position() const { return player->transform().position(); }
    lk::GameObject& Volume(const std::string& name) { return *world.Find("Room/" + name); }

    lk::PhysicsSystem& physics = world.AddSystem<lk::PhysicsSystem>();
    lk::InputSystem& input = world.AddSystem<lk::InputSystem>();
    lk::ui::UiSystem& ui = world.AddSystem<lk::ui::UiSystem>(world);
    lk::GameObject* player = nullptr;
    PlayerMovement* pm = nullptr;
    ProccessPlayer* pp = nullptr;
    SetCamControl* sc = nullptr;
    lk::CharacterController* body = nullptr;
    lk::ui::Joystick* joystick = nullptr;
};
