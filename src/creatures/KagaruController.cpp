/*
 * Drives a navigation agent through flags that the physics step reads and that the sequences
 * change around their waits. FixedUpdate looks ahead, then wanders while isRun holds and chases
 * while CheckMovePlayer holds. Wandering passes between two flags: checkRun allows a new point to
 * be chosen, checkDistance watches for the arrival, and Rest leads from the second back to the
 * first. SetMovePlayer starts a hunt, Continue ends it and Kill plays the losing scene. IsRun, the
 * master switch, and isRun, the wandering flag, differ only in case.
 */
#include "creatures/KagaruController.h"

#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "creatures/CameraShake.h"
#include "creatures/CreatureMoves.h"
#include "interface/UiManager.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/core/EntryAt.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(KagaruController) {
    type.Field("agent", &KagaruController::agent);
    type.Field("isRun", &KagaruController::isRun);
    type.Field("centrePoint", &KagaruController::centrePoint);
    type.Field("ListCenter", &KagaruController::ListCenter);
    type.Field("range", &KagaruController::range);
    type.Field("distance", &KagaruController::distance);
    type.Field("idKagu", &KagaruController::idKagu);
    type.Field("Target", &KagaruController::Target);
    type.Field("SetMove", &KagaruController::SetMove);
    type.Field("point", &KagaruController::point);
    type.Field("checkRun", &KagaruController::checkRun);
    type.Field("checkDistance", &KagaruController::checkDistance);
    type.Field("id", &KagaruController::id);
    type.Field("ani", &KagaruController::ani);
    type.Field("CheckMovePlayer", &KagaruController::CheckMovePlayer);
    type.Field("CheckMovePlayer2", &KagaruController::CheckMovePlayer2);
    type.Field("Player", &KagaruController::Player);
    type.Field("IsRun", &KagaruController::IsRun);
    type.Method("SetRun", &KagaruController::SetRun);
    type.Method("SetMovePlayer", &KagaruController::SetMovePlayer);
    type.Method("ScaleKagaru", &KagaruController::ScaleKagaru);
    type.Method("SetAni", &KagaruController::SetAni);
}

namespace {
constexpr float kEyeHeight = 1.f;
constexpr float kHuntScale = 4.f, kReturnScale = 2.5f, kScaleTime = 1.f;
constexpr float kRestMin = 2.f, kRestMax = 3.f;
constexpr float kGiveWayStand = 2.f, kGiveWayRearm = 10.f;
constexpr float kKillTurn = 1.5f, kKillStrike = 0.5f, kGameOverDelay = 0.5f;
constexpr float kShakeTime = 1.f, kShakeStrength = 1.f;
constexpr int kStand = 0, kMove = 1, kAttack = 2;
}  // namespace

void KagaruController::Start() {
    centrePoint = GetCenter();
    SetAni(kStand);
}

void KagaruController::FixedUpdate() {
    if (!IsRun) return;
    // The look comes before the agent test, so a pursuer whose agent is disabled can still start a
    // hunt.
    SetLook();
    lk::NavMeshAgent* walker = agent.get();
    if (!walker || !walker->isActiveAndEnabled()) return;
    if (isRun) {
        // Rest clears checkDistance before its wait, which keeps the following steps from starting
        // another rest for the same arrival.
        if (walker->remainingDistance() <= walker->stoppingDistance && checkDistance)
            StartSequence(Rest());
        const lk::Transform* centre = centrePoint.get();
        glm::vec3 found;
        // The tests run left to right, so a point is sampled only while checkRun holds. A failed
        // sample leaves checkRun set, and the next physics step tries again.
        if (checkRun && centre && RandomPoint(centre->position(), range, found)) {
            point = found;
            checkDistance = true;
            walker->SetDestination(point);
            checkRun = false;
            // Advanced only after a point was found, so failed tries stay with the same centre.
            centrePoint = GetCenter();
            SetAni(kMove);
        }
    }
    if (CheckMovePlayer) {
        if (const lk::Transform* player = Player.get()) walker->SetDestination(player->position());
        SetAni(kMove);
    }
}

void KagaruController::SetLook() {
    const glm::vec3 eye = transform().position() + glm::vec3(0.f, kEyeHeight, 0.f);
    if (!lk::Physics::Raycast(eye, transform().forward(), hit, distance)) return;
    const lk::GameObject* seen = hit.gameObject();
    if (!seen) return;
    if (seen->CompareTag(ConstName::Player_Tag))
        SetMovePlayer();
    else if (seen->CompareTag(ConstName::Kagaru) && !SetMove)
        StartSequence(GiveWay());
}

void KagaruController::OnTriggerEnter(lk::Collider& other) {
    const lk::GameObject& object = other.gameObject();
    // A pursuer that IsRun holds still does not kill on touch.
    if (object.CompareTag(ConstName::Player_Tag) && IsRun) {
        StartSequence(Kill());
    } else if (object.CompareTag(ConstName::ColliderKagaru)) {
        // A volume whose name ends in 3 matches idKagu 3. The empty test protects the size() - 1
        // below.
        const std::string& name = object.name();
        if (!name.empty() && Pref::ConverInt(name.substr(name.size() - 1)) == idKagu)
            StartSequence(Continue());
    }
}

void KagaruController::SetRun() {
    IsRun = true;
    SetAni(kMove);
}

void KagaruController::SetMovePlayer() {
    // SetLook calls this on each physics step that sees the player; the flag lets only the first
    // call through until Continue sets it again.
    if (!CheckMovePlayer2) return;
    CheckMovePlayer2 = false;
    if (GameController* game = GameController::ins.get(); game && game->ProccessPlayer)
        Player = lk::Ref(&game->ProccessPlayer->transform());
    // FixedUpdate tests both flags after the look, so a hunt begun by the ray sets its first
    // destination in the same step.
    isRun = false;
    CheckMovePlayer = true;
    ScaleKagaru(kHuntScale);
}

void KagaruController::ScaleKagaru(float scale) {
    // A hunt that ends during the 1 s growth shrinks from the size reached so far.
    scaleTween_.Kill();
    scaleTween_ = lk::Tweens::Scale(transform(), glm::vec3(scale), kScaleTime);
}

void KagaruController::SetAni(int status) {
    if (lk::Animator* animator = ani.get()) animator->SetInteger(ConstName::Status, status);
}

lk::Transform* KagaruController::GetCenter() {
    // From the initial -1 this gives entry 0 and id becomes 1, then entry 1 and id returns to -1.
    // Each call moves the alternation on, so a call made just to read the centre would skip one.
    lk::Transform* centre =
        lk::EntryAt(ListCenter, id == -1 ? 0 : 1, "KagaruController.ListCenter");
    id = -id;
    return centre;
}

bool KagaruController::RandomPoint(glm::vec3 center, float range, glm::vec3& result) const {
    // On failure the result is the origin and must not be used as a destination; FixedUpdate
    // passes a local so that `point` keeps its last good value.
    result = glm::vec3(0.f);
    lk::NavigationSystem* navigation = lk::NavigationSystem::Of(world());
    if (!navigation) return false;
    const std::optional<glm::vec3> found =
        creatures::RandomNavPoint(navigation->navigation(), center, range);
    if (!found) return false;
    result = *found;
    return true;
}

lk::Sequence KagaruController::Rest() {
    SetAni(kStand);
    checkDistance = false;
    co_await lk::Wait(lk::Random::Range(kRestMin, kRestMax));
    checkRun = true;
}

lk::Sequence KagaruController::GiveWay() {
    // Raised before the first wait, so that the next steps, with the other pursuer still in view,
    // start no second GiveWay.
    SetMove = true;
    isRun = false;
    // Clearing isRun only stops new choices; without the reset the agent would walk on to its last
    // destination.
    if (lk::NavMeshAgent* walker = agent.get()) walker->ResetPath();
    SetAni(kStand);
    co_await lk::Wait(kGiveWayStand);
    SetAni(kMove);
    isRun = true;
    checkRun = true;
    // The old path is gone, so arrival must not be tested until a fresh point has been chosen.
    checkDistance = false;
    co_await lk::Wait(kGiveWayRearm);
    SetMove = false;
}

lk::Sequence KagaruController::Kill() {
    if (GameController* game = GameController::ins.get(); game && game->ProccessPlayer)
        game->ProccessPlayer->StartRotationCamera(Target, 0.f, false);
    // The strike comes 1.5 s after the touch, the shake and the game-over call at 2 s; that call
    // gets a further 0.5 s as its delay.
    co_await lk::Wait(kKillTurn);
    SetAni(kAttack);
    co_await lk::Wait(kKillStrike);
    if (CameraShake* shake = CameraShake::instance.get())
        shake->ShakeCamera(kShakeTime, kShakeStrength);
    if (UiManager* ui = UiManager::ins.get()) ui->StartOver(kGameOverDelay);
    AnalyticsSet::SetLogEvent("LOSEDGAME_2_3_MECUNG");
}

lk::Sequence KagaruController::Continue() {
    // The chase stops at once, wandering returns after 1 s and a new hunt is possible after 2 s,
    // so a player still in view is not hunted again immediately.
    CheckMovePlayer = false;
    ScaleKagaru(kReturnScale);
    co_await lk::Wait(1.f);
    isRun = true;
    checkRun = true;
    co_await lk::Wait(1.f);
    CheckMovePlayer2 = true;
}
