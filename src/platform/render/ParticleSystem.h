#pragma once
// A particle emitter a scene describes: it emits at a rate and in timed bursts from its object's
// position, into a cone around the object's up (+Y); each particle flies at its start speed under
// gravity for its lifetime while its size and colour move from start to end values. Particles
// live in world space, so moving the emitter leaves those already out behind.
//
// It plays when enabled (playOnEnable) for `duration` seconds of scaled game time, or over and
// over when looping; when a single play has ended and its last particle has died, the object
// switches itself off if `deactivateOnFinish`, so activating the object again plays it again.
// The simulation is the same headless; only the window build draws the quads (RenderFrame).
#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace lk {

enum class ParticleBlend { Alpha, Additive };

class ParticleSystem : public Component {
public:
    ~ParticleSystem() override;

    float duration = 1.0f;  // seconds of one play
    bool looping = false;
    bool playOnEnable = true;
    bool deactivateOnFinish = true;

    float rateOverTime = 0.0f;      // particles per second while playing
    std::vector<glm::vec2> bursts;  // (seconds into the play, particle count)
    float startLifetime = 1.0f;     // seconds
    float lifetimeJitter = 0.0f;    // each particle lives startLifetime +- up to this
    float startSpeed = 2.0f;        // metres per second
    float speedJitter = 0.0f;
    float spread = 30.0f;  // full cone angle around up, degrees (360: every direction)
    float gravity = 0.0f;  // times 9.81 m/s2 downwards; negative rises (smoke)
    float drag = 0.0f;     // share of the speed lost per second
    float startSize = 0.2f, endSize = 0.2f;  // metres
    glm::vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};
    ParticleBlend blend = ParticleBlend::Alpha;
    int maxParticles = 200;  // a cap on those alive at once; emission beyond it is dropped

    void Play();  // from the start, keeping particles already alive
    void Stop();  // no more emission; the live particles finish their lives
    bool isPlaying() const { return playing_; }
    int liveCount() const { return static_cast<int>(particles_.size()); }
    float playTime() const { return elapsed_; }

    // Advances the particles by `delta` seconds (Update does this with the frame's game time).
    void Simulate(float delta);
    void AppendQuads(std::vector<ParticleQuad>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };
    void Emit(int count);
    float Uniform();  // [0, 1), the emitter's own stream: effects never shift the game's randoms

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float rateCarry_ = 0.0f;  // fractional particles owed by the rate
    size_t nextBurst_ = 0;
    uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace lk
