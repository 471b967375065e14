/*
 * Passes each request on to the bird's PathFollower and Animator. A release through SetMoveMap2 or
 * MoveChim starts the walk, and the waypoint event enters FinishPath, which reads the name of the
 * current path to decide whether the walk is over. RotationBird is the shared ending of a finished
 * walk and of a resumed game: when its tween completes, the bird stands and the player may move
 * again.
 */
#include "creatures/ChimConTroller.h"

#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "creatures/CreatureMoves.h"
#include "platform/core/EntryAt.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "player/ProccessPlayer.h"

LK_REGISTER_COMPONENT(ChimConTroller) {
    type.Field("sm", &ChimConTroller::sm);
    type.Field("animator", &ChimConTroller::animator);
    type.Method("SetMoveMap2", &ChimConTroller::SetMoveMap2);
    type.Method("MoveChim", &ChimConTroller::MoveChim);
    type.Method("SetPath", &ChimConTroller::SetPath);
    type.Method("SetSave", &ChimConTroller::SetSave);
    type.Method("FinishPath", &ChimConTroller::FinishPath);
    type.Method("RotationBird", &ChimConTroller::RotationBird);
}

namespace {
constexpr float kTurnAside = 90.f, kTurnTime = 1.f;
constexpr int kSaveSpot = 2;       // the entry of Map2.targets SetSave places the bird at
constexpr int kTurnAsidePath = 1;  // the digit ending the name of the path that ends the walk
}  // namespace

void ChimConTroller::SetMoveMap2() {
    transform().SetParent(nullptr);
    MoveChim();
}

void ChimConTroller::MoveChim() {
    SetAni(1);
    if (lk::PathFollower* follower = sm.get()) follower->StartMove();
}

void ChimConTroller::SetPath(lk::Ref<lk::WaypointPath> path) {
    if (lk::PathFollower* follower = sm.get()) follower->SetPath(path);
}

void ChimConTroller::SetSave() {
    MapController* maps = MapController::Ins.get();
    Map2* map = maps ? maps->Map2.get() : nullptr;
    // Without a map or this entry the bird keeps its place, but it is still detached and turned,
    // so the hand-over still runs.
    if (const lk::Transform* spot =
            map ? lk::EntryAt(map->targets, kSaveSpot, "Map2.targets") : nullptr)
        transform().SetPosition(spot->position());
    transform().SetParent(nullptr);
    RotationBird();
}

void ChimConTroller::FinishPath() {
    const lk::PathFollower* follower = sm.get();
    const lk::WaypointPath* path = follower ? follower->path.get() : nullptr;
    // A name without a final digit gives -1 and, like any digit other than 1, leaves the bird as
    // it is.
    if (path && creatures::LastDigit(path->gameObject().name()) == kTurnAsidePath) RotationBird();
}

void ChimConTroller::RotationBird() {
    // The end angle is relative to the heading at the call: from yaw 30 the bird turns to 120.
    const glm::vec3 aside = transform().eulerAngles() + glm::vec3(0.f, kTurnAside, 0.f);
    lk::Tweens::Rotate(transform(), aside, kTurnTime)
        .OnComplete([self = lk::Ref<ChimConTroller>(this)] {
            // The bird can be gone before the tween ends, so the reference is resolved again here.
            ChimConTroller* bird = self.get();
            if (!bird) return;
            bird->SetAni(0);
            GameController* game = GameController::ins.get();
            if (game && game->ProccessPlayer) game->ProccessPlayer->ContinueMovePlayer(true, 0.f);
        });
}

void ChimConTroller::SetAni(int status) {
    if (lk::Animator* ani = animator.get()) ani->SetInteger(ConstName::Status, status);
}
