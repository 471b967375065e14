/*
 * Drives a bird that walks after whatever Move points to and hops by tween. FixedUpdate renews the
 * agent's destination while IsMove is on; Setjump switches the agent off, turns the bird and
 * throws it at Move. SetJumpThungPhy starts the ending: Move becomes Target, and on arrival
 * FixedUpdate switches Move to ThungPhy and makes the last hop, after which the bird is hidden.
 */
#include "creatures/ChimCon.h"

#include "audiovisual/AudioManagers.h"
#include "audiovisual/EffectsManager.h"
#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "creatures/CreatureMoves.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(ChimCon) {
    type.Field("agent", &ChimCon::agent);
    type.Field("IsMove", &ChimCon::IsMove);
    type.Field("animator", &ChimCon::animator);
    type.Field("SetJump", &ChimCon::SetJump);
    type.Field("Target", &ChimCon::Target);
    type.Field("ThungPhy", &ChimCon::ThungPhy);
    type.Field("Move", &ChimCon::Move);
    type.Field("Move2", &ChimCon::Move2);
    type.Field("CheckFinish", &ChimCon::CheckFinish);
    type.Field("aus", &ChimCon::aus);
    type.Method("SetAgent", &ChimCon::SetAgent);
    type.Method("Setjump", &ChimCon::Setjump);
    type.Method("SetJumpThungPhy", &ChimCon::SetJumpThungPhy);
    type.Method("SetPaueJump", &ChimCon::SetPaueJump);
    type.Method("SetAni", &ChimCon::SetAni);
}

namespace {
constexpr float kChirpEvery = 2.5f;
constexpr float kFaceTime = 0.3f;       // the turn before a hop
constexpr float kHeadForTarget = 0.5f;  // SetJumpThungPhy's wait
constexpr float kBarrelPower = 3.f, kBarrelTime = 1.f;
}  // namespace

void ChimCon::Start() {
    // The player replaces the Move set in the scene; without a player that one stays.
    if (GameController* game = GameController::ins.get(); game && game->ProccessPlayer)
        Move = lk::Ref(&game->ProccessPlayer->transform());
    if (lk::AudioSource* source = aus.get()) source->Pause();
    StartSequence(ChirpLoop(1.f));
}

void ChimCon::FixedUpdate() {
    lk::NavMeshAgent* walker = agent.get();
    if (IsMove && walker)
        if (const lk::Transform* followed = Move.get())
            walker->SetDestination(followed->position());
    // Move2 arms this arrival test and CheckFinish lets it pass only once. The agent must be
    // enabled before its remaining distance is read.
    if (Move2 && !CheckFinish && walker && walker->enabled() &&
        walker->remainingDistance() <= walker->stoppingDistance) {
        // Move has to change before Setjump, which reads it for the turn and again for the hop.
        Move = ThungPhy;
        IsMove = false;
        StartSequence(PauseChirp(true, 0.f));
        CheckFinish = true;
        Setjump(kBarrelPower, kBarrelTime);
    }
}

// The agent and IsMove switch together; with IsMove left on, FixedUpdate would keep sending
// destinations to a disabled agent.
void ChimCon::SetAgent(bool status) {
    if (status) {
        if (lk::NavMeshAgent* walker = agent.get()) walker->SetEnabled(true);
        IsMove = true;
        SetAni(1);
        StartSequence(PauseChirp(false, 0.f));
    } else {
        StartSequence(PauseChirp(true, 0.f));
        IsMove = false;
        if (lk::NavMeshAgent* walker = agent.get()) walker->SetEnabled(false);
        SetAni(0);
    }
}

void ChimCon::Setjump(float power, float time) {
    SetAgent(false);
    // Has to follow SetAgent(false), which sets the animation status to 0.
    SetAni(1);
    const lk::Transform* goal = Move.get();
    if (!goal) return;
    const float yaw = creatures::FaceYaw(transform().position(), goal->position());
    lk::Tweens::Rotate(transform(), {0.f, yaw, 0.f}, kFaceTime)
        .OnComplete([self = lk::Ref<ChimCon>(this), power, time] {
            // The bird may be gone when the 0.3 s turn ends, hence the reference instead of a
            // plain pointer. Move is read afresh, so the hop aims at where the goal is now, not
            // where it was when the turn began.
            ChimCon* bird = self.get();
            const lk::Transform* spot = bird ? bird->Move.get() : nullptr;
            if (!spot) return;
            lk::Tweens::Jump(bird->transform(), spot->position(), power, 1, time)
                .SetEase(lk::Ease::Linear)
                .OnComplete([self] {
                    ChimCon* landed = self.get();
                    if (!landed) return;
                    landed->SetAni(0);
                    // Only a hop to ThungPhy ends in the splash and hides the bird. The first test
                    // is needed because two empty references would also compare equal.
                    if (landed->Move && landed->Move == landed->ThungPhy) {
                        if (EffectsManager* effects = EffectsManager::instance.get())
                            effects->SetEffect(effects->Water);
                        landed->gameObject().SetActive(false);
                    }
                });
        });
}

void ChimCon::SetJumpThungPhy() {
    StartSequence(HeadForTarget());
}

void ChimCon::SetPaueJump() {
    if (lk::GameObject* volume = SetJump.get()) volume->SetActive(false);
}

void ChimCon::SetAni(int status) {
    if (lk::Animator* ani = animator.get()) ani->SetInteger(ConstName::Status, status);
}

lk::Sequence ChimCon::ChirpLoop(float volume) {
    // The setting is read once, so with effects off the loop ends here and switching them on later
    // does not start it.
    if (!Pref::GetSfx()) co_return;
    for (;;) {
        co_await lk::Wait(kChirpEvery);
        lk::AudioSource* source = aus.get();
        AudioManagers* audio = AudioManagers::Ins.get();
        // Going on to the next round still waits 2.5 s, so a missing source or manager is simply
        // tried again.
        if (!source || !audio) continue;
        // The loop only swaps the clip and volume; starting and pausing the sound is left to
        // PauseChirp.
        source->clip = audio->GetChit();
        source->volume = volume;
    }
}

lk::Sequence ChimCon::PauseChirp(bool pause, float time) {
    if (time > 0.f) co_await lk::Wait(time);
    lk::AudioSource* source = aus.get();
    if (!source) co_return;
    if (pause) {
        source->Pause();
    } else {
        source->Play();
        source->UnPause();
    }
}

lk::Sequence ChimCon::HeadForTarget() {
    co_await lk::Wait(kHeadForTarget);
    // IsMove is left as it is: a walking bird heads for Target from the next FixedUpdate, which
    // also begins to test for arrival.
    Move = Target;
    Move2 = true;
}
