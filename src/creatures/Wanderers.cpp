/*
 * Moves ambient creatures by navigation-mesh walks, jump tweens and a physics impulse. The
 * wanderer's loop runs in FixedUpdate(): arrival pauses the agent and starts Rest(), Rest() sets
 * `checkRun`, and the next step that finds a mesh point sends the agent off and sets
 * `checkDistance` again. The bird and the item have no such loop: one acts when called, the other
 * when enabled.
 */
#include "creatures/Wanderers.h"

#include "core/MapController.h"
#include "core/Pref.h"
#include "platform/audio/ClipField.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(RandomMovement) {
    using R = RandomMovement;
    type.Field("agent", &R::agent);
    type.Field("range", &R::range);
    type.Field("isRun", &R::isRun);
    type.Field("centrePoints", &R::centrePoints);
    type.Field("aus", &R::aus);
    type.Method("SetRun", &R::SetRun);
    type.Method("SetSpeed", &R::SetSpeed);
    type.Method("PauseNav", &R::PauseNav);
    type.Method("ResumeNav", &R::ResumeNav);
    type.Method("AudioRun", &R::AudioRun);
    type.Method("SetPoints", &R::SetPoints);
}

LK_REGISTER_COMPONENT(Duskofly) {
    type.Field("ani", &Duskofly::ani);
    type.Field("TargetFly", &Duskofly::TargetFly);
    type.Method("Finish", &Duskofly::Finish);
    type.Method("SetAni", &Duskofly::SetAni);
}

LK_REGISTER_COMPONENT(FlyItem) {
    type.Field("IsTake", &FlyItem::IsTake);
    type.Field("body", &FlyItem::body);
}

LK_REGISTER_COMPONENT(FlyObstacle) {}

// ---- wanderer ---------------------------------------------------------------------------------

void RandomMovement::Start() {
    centrePoint = RanDom();
}

void RandomMovement::SetSpeed(float speed) {
    if (agent) agent->speed = speed;
}

void RandomMovement::PauseNav() {
    if (!agent) return;
    agent->SetStopped(true);
    // The velocity is zeroed as well, so that no leftover speed carries the agent on.
    agent->SetVelocity(glm::vec3(0.0f));
}

void RandomMovement::ResumeNav() {
    if (agent) agent->SetStopped(false);
}

void RandomMovement::AudioRun(lk::ClipRef ac, bool loop) {
    if (!aus) return;
    aus->clip = std::move(ac);
    aus->volume = 1;
    aus->loop = loop;
    // Clip, volume and loop are set even with sound effects off; only the playing depends on the
    // setting.
    if (Pref::GetSfx()) aus->Play();
}

void RandomMovement::SetPoints() {
    points.insert(points.end(), centrePoints.begin(), centrePoints.end());
}

// Draws centres without repeats: each leaves `points` when drawn, and an empty list is refilled
// from `centrePoints`. With three centres, draws 1 to 3 take each once and draw 4 starts a new
// cycle, which may begin with the centre drawn last.
lk::Ref<lk::Transform> RandomMovement::RanDom() {
    if (points.empty()) SetPoints();
    if (points.empty()) return {};  // no centres in the scene: nothing to wander around
    const int index = lk::Random::Range(0, static_cast<int>(points.size()));
    delta = points[index];
    points.erase(points.begin() + index);
    return delta;
}

lk::Sequence RandomMovement::Rest() {
    co_await lk::Wait(lk::Random::Range(2.0f, 3.0f));
    checkRun = true;
}

void RandomMovement::FixedUpdate() {
    if (!agent || !agent->isActiveAndEnabled() || !isRun) return;
    if (agent->remainingDistance() <= agent->stoppingDistance && checkDistance) {
        PauseNav();
        // Cleared so that the following steps, still within stopping distance, do not each start
        // another Rest().
        checkDistance = false;
        StartSequence(Rest());
    }
    // This walk uses the centre drawn by Start() or at the previous departure; the RanDom() call
    // below draws the one for the next walk.
    const lk::Transform* centre = centrePoint.get();
    if (!checkRun || !centre) return;
    // Two offsets of up to `range` each add up: with the default 5 the candidate lies at most 10
    // from the centre.
    const glm::vec3 candidate = centre->position() + range * lk::Random::InsideUnitSphere() +
                                range * lk::Random::InsideUnitSphere();
    lk::NavMeshHit hit;
    if (!lk::NavMesh::SamplePosition(candidate, hit, 1.0f)) return;  // next step tries again
    // State changes only once a mesh point is found; a failed try leaves `checkRun` and the centre
    // as they were.
    ResumeNav();
    // Every departure sets the speed to 3, so a SetSpeed() value lasts only until the next walk
    // begins.
    agent->speed = 3;
    centrePoint = RanDom();
    checkRun = false;
    point = hit.position;
    agent->SetDestination(point);
    checkDistance = true;
}

// ---- bird -------------------------------------------------------------------------------------

void Duskofly::SetAni() {
    if (ani) ani->SetInteger("status", 1);
}

// The animation changes even when no landing spot is set; only the hop needs `TargetFly`.
void Duskofly::Finish() {
    SetAni();
    if (const lk::Transform* spot = TargetFly.get())
        lk::Tweens::Jump(transform(), spot->position(), 1, 1, 0.5f);
}

// ---- flying item ------------------------------------------------------------------------------

void FlyItem::OnEnable() {
    // `IsTake` has to be set before the object is enabled, because the choice between jump and
    // fling is made only here.
    if (!IsTake) {
        const MapController* maps = MapController::Ins.get();
        const Map1* map = maps ? maps->Map1.get() : nullptr;
        const lk::Renderer* area = map ? map->rend.get() : nullptr;
        if (!area) return;
        const lk::Bounds b = area->bounds();
        const glm::vec3 spot(lk::Random::Range(b.min.x, b.max.x),
                             lk::Random::Range(b.min.y, b.max.y),
                             lk::Random::Range(b.min.z, b.max.z));
        lk::Tweens::Jump(transform(), spot, 2, 1, 1);
    } else if (lk::Rigidbody* rb = body.get()) {
        const float k = static_cast<float>(lk::Random::Range(-20, 20));
        rb->AddForce({k, -20, -100}, lk::ForceMode::Impulse);
        // Started only along with the fling: a taken item without a body is not switched off by
        // this timer.
        StartSequence(SwitchOffLater());
    }
}

lk::Sequence FlyItem::SwitchOffLater() {
    co_await lk::Wait(10);
    gameObject().SetActive(false);
}

void FlyItem::OnDisable() {
    // Any tilt picked up in flight would otherwise carry over to the next enabling.
    transform().SetEulerAngles({0, 0, 0});
}
