#include "levels/maps/Map2Mini1.h"

#include "core/ConstName.h"
#include "core/GameController.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kLightStep = 0.3f;   // between two lamps coming on
constexpr float kStreamDelay = 1.f;  // from the switch to the first wait of the stream
const glm::vec3 kGlassAside(1.1269f, -0.6f, -4.8f);
constexpr float kGlassTime = 1.f;
}  // namespace

LK_REGISTER_COMPONENT(Map2Mini1) {
    type.Field("Rend", &Map2Mini1::Rend);
    type.Field("Obstacles", &Map2Mini1::Obstacles);
    type.Field("id", &Map2Mini1::id);
    type.Field("Cams", &Map2Mini1::Cams);
    type.Field("lights", &Map2Mini1::lights);
    type.Field("Obstacle", &Map2Mini1::Obstacle);
    type.Field("glass", &Map2Mini1::glass);
    type.Field("Door", &Map2Mini1::Door);
    type.Field("timeIntan", &Map2Mini1::timeIntan);
    type.Field("isWin", &Map2Mini1::isWin);
    type.Method("SetGameMap1", &Map2Mini1::SetGameMap1);
    type.Method("StartTurnLight", &Map2Mini1::StartTurnLight);
    type.Method("MoveGlass", &Map2Mini1::MoveGlass);
    type.Method("SetWin", &Map2Mini1::SetWin);
}

void Map2Mini1::SetGameMap1() {
    if (GameController* game = GameController::ins.get()) game->SetMapCameras(Cams);
    if (lk::Animator* door = Door.get()) door->SetInteger(ConstName::Status, 1);
}

void Map2Mini1::StartTurnLight() {
    StartSequence(TurnLights());
    StartSequence(DropObstacles());
    MoveGlass();
}

void Map2Mini1::MoveGlass() {
    if (lk::Transform* pane = glass.get()) lk::Tweens::LocalMove(*pane, kGlassAside, kGlassTime);
}

void Map2Mini1::SetWin() {
    isWin = true;
    if (lk::GameObject* blocker = Obstacle.get()) blocker->SetActive(false);
}

lk::Sequence Map2Mini1::TurnLights() {
    for (const lk::Ref<lk::GameObject>& lamp : lights) {
        co_await lk::Wait(kLightStep);
        if (lk::GameObject* on = lamp.get()) on->SetActive(true);
    }
}

// The wait reads timeIntan each time, so a lower value speeds up the stream from the next drop;
// the drop whose wait is running when the light is taken still falls.
lk::Sequence Map2Mini1::DropObstacles() {
    co_await lk::Wait(kStreamDelay);
    while (!isWin) {
        co_await lk::Wait(timeIntan);
        DropNext();
    }
}

void Map2Mini1::DropNext() {
    if (Obstacles.empty()) return;
    if (id < 0 || id >= static_cast<int>(Obstacles.size()))
        id = 0;  // a scene-set start past the pool
    lk::GameObject* obstacle = Obstacles[id].get();
    id = (id + 1) % static_cast<int>(Obstacles.size());
    const lk::MeshRenderer* volume = Rend.get();
    if (!obstacle || !volume) return;
    const lk::Bounds box = volume->bounds();
    obstacle->transform().SetPosition({lk::Random::Range(box.min.x, box.max.x),
                                       lk::Random::Range(box.min.y, box.max.y),
                                       lk::Random::Range(box.min.z, box.max.z)});
    obstacle->SetActive(true);
}
