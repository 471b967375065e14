#pragma once
// The scene's visual effects: pre-placed particle-effect objects (platform/render/ParticleSystem)
// that this component only moves and switches on, in timed chains where needed. An effect
// object plays once when activated and switches itself off (or stays as the scene set it up).
// The explosion and smoke chains also start their sound chains (AudioManagers).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class EffectsManager : public lk::Component {
public:
    static inline lk::Ref<EffectsManager> instance;

    lk::Ref<lk::GameObject> EffectNo;             // a single explosion
    std::vector<lk::Ref<lk::GameObject>> Smokes;  // 4 smoke puffs, shown one after another
    std::vector<lk::Ref<lk::GameObject>> Nos;     // 4 explosions, shown one after another
    lk::Ref<lk::GameObject> Water;                // the splash
    std::vector<lk::Ref<lk::GameObject>> Elecs;   // 3 sparks
    std::vector<lk::Ref<lk::GameObject>> Fires;   // chosen by index

    void Awake() override;

    void SetEffect(lk::Ref<lk::GameObject> eff);
    void SetEffectNo();
    void SetEffectElec(lk::Ref<lk::Transform> target);
    void StartEffectFire(int id, lk::Ref<lk::Transform> target, float time);
    void No();       // the explosion chain
    void Setkhoi();  // the smoke chain

private:
    lk::Sequence ElecChain(glm::vec3 at);
    lk::Sequence FireEffect(int id, lk::Ref<lk::Transform> target, float time);
    lk::Sequence NoChain();
    lk::Sequence KhoiChain();
};
