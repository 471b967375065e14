#pragma once
// The ground bird of map 1: once released (story point 0) it follows the player on the
// navigation mesh, chirping; SetStatusChim volumes stop it, release it or make it hop towards
// the player. At the end of the egg story it runs to `Target`, then jumps into the barrel
// `ThungPhy`, which splashes, and is gone.
//
// Chirping: a loop started on the first frame picks a new chirp clip every 2.5 s (only when
// sound effects are on at that moment: with them off it ends at once, for this load); playing
// and pausing the source is done only by the pause sequence, when the bird moves or stops.
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

class ChimCon : public lk::Component {
public:
    lk::Ref<lk::NavMeshAgent> agent;
    bool IsMove = false;  // the destination follows `Move` every physics step
    lk::Ref<lk::Animator> animator;
    lk::Ref<lk::GameObject> SetJump;  // switched off by SetPaueJump
    lk::Ref<lk::Transform> Target;    // the spot it runs to at the end of the egg story
    lk::Ref<lk::Transform> ThungPhy;  // the barrel of the final jump
    lk::Ref<lk::Transform> Move;      // what it follows: the player, then Target, then ThungPhy
    bool Move2 = false;               // arrival at Target is being watched
    bool CheckFinish = false;         // the final jump has started
    lk::Ref<lk::AudioSource> aus;     // the chirping

    void Start() override;
    void FixedUpdate() override;

    void SetAgent(bool status);
    void Setjump(float power, float time);  // hop to Move
    void SetJumpThungPhy();
    void SetPaueJump();
    void SetAni(int status);

private:
    lk::Sequence ChirpLoop(float volume);
    lk::Sequence PauseChirp(bool pause, float time);
    lk::Sequence HeadForTarget();
};
