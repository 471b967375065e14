// The particle emitter: what it emits and when (rate, bursts, the cap), how particles move and
// age, and that a single play ends by switching its object off, all in game time without a
// window; the frame gets one camera-facing quad per live particle.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Time.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        render = &world.AddSystem<RenderSystem>(world);
        object = &world.CreateObject("Effect");
        object->SetActive(false);
        system = &object->AddComponent<ParticleSystem>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1f);
    }
    World world;
    RenderSystem* render = nullptr;
    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(Particles, RateAndBurstsEmitOnTimeUpToTheCapAndTheObjectSwitchesOffWhenDone) {
    system->duration = 1.0f;
    system->rateOverTime = 20.0f;  // two a frame of 0.1 s
    system->bursts = {{0.0f, 5.0f}, {0.5f, 10.0f}};
    system->startLifetime = 0.55f;
    system->maxParticles = 14;
    object->SetActive(true);
    EXPECT_EQ(system->liveCount(), 5);  // the burst at 0 on the frame it is switched on
    Frames(2);
    EXPECT_EQ(system->liveCount(), 9);
    Frames(3);  // 0.5 s: the second burst meets the cap
    EXPECT_EQ(system->liveCount(), 14);
    EXPECT_TRUE(system->isPlaying());
    Frames(5);  // 1 s: the play ends
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(object->activeSelf());  // the last particles still fly
    Frames(6);
    EXPECT_EQ(system->liveCount(), 0);
    EXPECT_FALSE(object->activeSelf());
    object->SetActive(true);  // switched on again, it plays again
    EXPECT_EQ(system->liveCount(), 5);
}

TEST_F(Particles, ParticlesFlyUnderGravityGrowAndFadeAndStandStillAtTimeScaleZero) {
    system->bursts = {{0.0f, 1.0f}};
    system->spread = 0.0f;  // straight up
    system->startSpeed = 10.0f;
    system->gravity = 1.0f;
    system->startLifetime = 2.0f;
    system->startSize = 1.0f;
    system->endSize = 3.0f;
    system->startColor = {1, 0, 0, 1};
    system->endColor = {0, 0, 1, 0};
    system->blend = ParticleBlend::Additive;
    object->transform().SetPosition({1, 2, 3});
    object->SetActive(true);
    Frames(10);  // 1 s: v = 10 - 9.81 t, summed per frame
    RenderFrame frame = render->BuildFrame();
    ASSERT_EQ(frame.particles.size(), 1u);
    const ParticleQuad& q = frame.particles[0];
    EXPECT_NEAR(q.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(q.position.y, 2.0f + 10.0f - 9.81f * 0.55f, 1e-3f);  // semi-implicit steps
    EXPECT_NEAR(q.size, 2.0f, 1e-4f);
    EXPECT_NEAR(q.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-4f);
    EXPECT_TRUE(q.additive);
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(render->BuildFrame().particles[0].position, q.position);
    Time::SetTimeScale(1.0f);
    object->SetActive(false);  // switched off: nothing left to draw
    EXPECT_TRUE(render->BuildFrame().particles.empty());
}

}  // namespace
}  // namespace lk
