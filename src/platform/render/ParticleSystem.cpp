/*
 * Simulates a particle effect on the CPU and hands its live particles out as quads. Play resets
 * the clock and Update advances it through Simulate, which ages and moves the particles, then
 * emits bursts and a steady rate until the duration ends. Stop ends only the emission, so live
 * particles finish their lives, while OnDisable drops them at once. Positions are in world space,
 * so particles already emitted do not follow the object.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/EnabledSet.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

LK_ENUM_NAMES(lk::ParticleBlend, "Alpha, Additive");

namespace lk {

LK_REGISTER_COMPONENT(ParticleSystem) {
    using P = ParticleSystem;
    type.Field("duration", &P::duration);
    type.Field("looping", &P::looping);
    type.Field("playOnEnable", &P::playOnEnable);
    type.Field("deactivateOnFinish", &P::deactivateOnFinish);
    type.Field("rateOverTime", &P::rateOverTime);
    type.Field("bursts", &P::bursts);
    type.Field("startLifetime", &P::startLifetime);
    type.Field("lifetimeJitter", &P::lifetimeJitter);
    type.Field("startSpeed", &P::startSpeed);
    type.Field("speedJitter", &P::speedJitter);
    type.Field("spread", &P::spread);
    type.Field("gravity", &P::gravity);
    type.Field("drag", &P::drag);
    type.Field("startSize", &P::startSize);
    type.Field("endSize", &P::endSize);
    type.Field("startColor", &P::startColor);
    type.Field("endColor", &P::endColor);
    type.Field("blend", &P::blend);
    type.Field("maxParticles", &P::maxParticles);
    type.Method("Play", &P::Play);
    type.Method("Stop", &P::Stop);
}

ParticleSystem::~ParticleSystem() {
    EnabledSet<ParticleSystem>::Remove(this);
}

void ParticleSystem::OnEnable() {
    EnabledSet<ParticleSystem>::Add(this);
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    EnabledSet<ParticleSystem>::Remove(this);
    particles_.clear();
    playing_ = false;
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    rateCarry_ = 0.0f;
    nextBurst_ = 0;
    // Simulate walks the bursts with a single cursor, nextBurst_, so they must be in time order (x
    // is the time, y the count).
    std::sort(bursts.begin(), bursts.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    Simulate(0.0f);  // bursts at time 0 appear on the frame the effect is switched on
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    // Waits for the last particle to die, not just for emission to end. A looping effect that was
    // stopped stays active.
    if (!playing_ && particles_.empty() && deactivateOnFinish && !looping)
        gameObject().SetActive(false);
}

// A xorshift generator giving values in [0, 1): the top 24 bits are divided by 2^24, which a float
// holds exactly. The seed must not be zero, since zero would stay zero.
float ParticleSystem::Uniform() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::vec3 up = t.up();
    // When up is nearly vertical its cross product with the Y axis shrinks towards zero and cannot
    // be normalised reliably, so the X axis is used.
    const glm::vec3 side = std::abs(up.y) < 0.99f
                               ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0)))
                               : glm::vec3(1, 0, 0);
    const glm::vec3 other = glm::cross(up, side);
    // Uniform over the cap of the sphere within half the cone angle of up.
    const float cosHalf = std::cos(glm::radians(std::clamp(spread, 0.0f, 360.0f) * 0.5f));
    const int room = std::max(0, maxParticles - liveCount());
    for (int i = 0; i < std::min(count, room); ++i) {
        // Even steps in z cover equal areas of a sphere. A spread of 60 gives cosHalf of about
        // 0.866, so z lies between that and 1; a spread of 360 covers the whole sphere.
        const float z = 1.0f - Uniform() * (1.0f - cosHalf);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float a = Uniform() * 6.2831853f;
        const glm::vec3 dir = up * z + side * (r * std::cos(a)) + other * (r * std::sin(a));
        const float speed = startSpeed + speedJitter * (Uniform() * 2.0f - 1.0f);
        // The floor keeps the lifetime above zero, because AppendQuads divides by it.
        const float life =
            std::max(0.01f, startLifetime + lifetimeJitter * (Uniform() * 2.0f - 1.0f));
        particles_.push_back({origin, dir * speed, 0.0f, life});
    }
}

void ParticleSystem::Simulate(float delta) {
    delta = std::max(0.0f, delta);
    const glm::vec3 pull(0.0f, -9.81f * gravity * delta, 0.0f);
    // Clamped so that strong drag over a long frame stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * delta);
    for (Particle& p : particles_) {
        p.age += delta;
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * delta;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Emission comes after the ageing step, so new particles start at age 0 at the origin.
    if (!playing_) return;

    const float end = elapsed_ + delta;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].x <= std::min(end, duration))
        Emit(static_cast<int>(bursts[nextBurst_++].y));
    // Counts only time within the duration and carries the fraction over. At a rate of 10, a step
    // of 0.25 s owes 2.5: two are emitted and 0.5 is kept, so the next such step emits three.
    rateCarry_ += rateOverTime * (std::min(end, duration) - std::min(elapsed_, duration));
    const int owed = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(owed);
    Emit(owed);
    elapsed_ = end;
    if (elapsed_ >= duration) {
        if (looping) {
            // The next pass starts from zero, so a burst at time 0 fires on the following Simulate
            // call.
            elapsed_ = 0.0f;
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::AppendQuads(std::vector<ParticleQuad>& out) const {
    const bool additive = blend == ParticleBlend::Additive;
    for (const Particle& p : particles_) {
        // Runs from 0 at birth towards 1; Simulate has already removed particles that reached
        // their lifetime.
        const float k = p.age / p.lifetime;
        out.push_back({p.position, startSize + (endSize - startSize) * k,
                       startColor + (endColor - startColor) * k, additive});
    }
}

}  // namespace lk
