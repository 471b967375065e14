#pragma once
// Ambient creatures and fliers: a wanderer walking the navigation mesh from one random spot to
// the next around its centres, resting 2 to 3 s between walks; a bird that hops to its landing
// spot; an item that jumps to a random spot of map 1's area, or, once taken, is flung away and
// gone 10 s later; and the flying obstacle's marker.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

class RandomMovement : public lk::Component {
public:
    lk::Ref<lk::NavMeshAgent> agent;
    float range = 5;
    bool isRun = false;
    std::vector<lk::Ref<lk::Transform>> centrePoints;
    lk::Ref<lk::Transform> centrePoint;
    bool checkRun = true;       // a new destination may be chosen
    bool checkDistance = true;  // arrival is being watched
    glm::vec3 point{0.0f};
    std::vector<lk::Ref<lk::Transform>> points;  // the centres not used yet in this cycle
    lk::Ref<lk::Transform> delta;                // the centre drawn last
    lk::Ref<lk::AudioSource> aus;

    void Start() override;
    void FixedUpdate() override;

    void SetRun(bool run) { isRun = run; }
    void SetSpeed(float speed);
    void PauseNav();
    void ResumeNav();
    void AudioRun(lk::ClipRef ac, bool loop);
    lk::Ref<lk::Transform> RanDom();
    void SetPoints();

private:
    lk::Sequence Rest();
};

class Duskofly : public lk::Component {
public:
    lk::Ref<lk::Animator> ani;
    lk::Ref<lk::Transform> TargetFly;
    void Finish();
    void SetAni();
};

class FlyItem : public lk::Component {
public:
    bool IsTake = false;
    lk::Ref<lk::Rigidbody> body;
    void OnEnable() override;
    void OnDisable() override;

private:
    lk::Sequence SwitchOffLater();
};

class FlyObstacle : public lk::Component {};
