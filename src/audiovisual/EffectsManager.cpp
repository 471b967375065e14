/*
 * Shows effects by switching on objects that already exist, some at once and some in timed
 * sequences. Nothing is created here, so a second call reuses the same objects. NoChain and
 * KhoiChain also start the matching sounds in AudioManagers, whose 0.3 second rhythm they share; a
 * change to one timing needs the same change in the other.
 */
#include "audiovisual/EffectsManager.h"

#include "audiovisual/AudioManagers.h"
#include "platform/core/EntryAt.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(EffectsManager) {
    using E = EffectsManager;
    type.Field("EffectNo", &E::EffectNo);
    type.Field("Smokes", &E::Smokes);
    type.Field("Nos", &E::Nos);
    type.Field("Water", &E::Water);
    type.Field("Elecs", &E::Elecs);
    type.Field("Fires", &E::Fires);
    type.Method("SetEffect", &E::SetEffect);
    type.Method("SetEffectNo", &E::SetEffectNo);
    type.Method("SetEffectElec", &E::SetEffectElec);
    type.Method("StartEffectFire", &E::StartEffectFire);
    type.Method("No", &E::No);
    type.Method("Setkhoi", &E::Setkhoi);
}

namespace {

void Show(const lk::Ref<lk::GameObject>& effect) {
    if (lk::GameObject* o = effect.get()) o->SetActive(true);
}

// An entry that cannot be had is skipped, and the sequence that asked for it goes on.
void ShowEntry(const std::vector<lk::Ref<lk::GameObject>>& list, int index, const char* name) {
    if (lk::GameObject* effect = lk::EntryAt(list, index, name)) effect->SetActive(true);
}

}  // namespace

void EffectsManager::Awake() {
    instance = this;
}

void EffectsManager::SetEffect(lk::Ref<lk::GameObject> eff) {
    Show(eff);
}

void EffectsManager::SetEffectNo() {
    Show(EffectNo);
}

void EffectsManager::SetEffectElec(lk::Ref<lk::Transform> target) {
    // Where the target is now: the sparks do not follow it.
    if (const lk::Transform* t = target.get()) StartSequence(ElecChain(t->position()));
}

// The position comes by value, so the target may vanish while the sequence runs. All sparks are
// moved first, then the first three light up at about 0.2, 0.7 and 1.2 seconds.
lk::Sequence EffectsManager::ElecChain(glm::vec3 at) {
    for (const auto& spark : Elecs)
        if (lk::GameObject* o = spark.get()) o->transform().SetPosition(at);
    co_await lk::Wait(0.2f);
    ShowEntry(Elecs, 0, "EffectsManager.Elecs");
    co_await lk::Wait(0.5f);
    ShowEntry(Elecs, 1, "EffectsManager.Elecs");
    co_await lk::Wait(0.5f);
    ShowEntry(Elecs, 2, "EffectsManager.Elecs");
}

void EffectsManager::StartEffectFire(int id, lk::Ref<lk::Transform> target, float time) {
    StartSequence(FireEffect(id, target, time));
}

lk::Sequence EffectsManager::FireEffect(int id, lk::Ref<lk::Transform> target, float time) {
    co_await lk::Wait(time);
    // Both the fire and the target are looked up after the wait: the fire appears where the target
    // is by then, and not at all if the target is gone.
    lk::GameObject* fire = lk::EntryAt(Fires, id, "EffectsManager.Fires");
    const lk::Transform* at = target.get();
    if (!fire || !at) co_return;
    fire->transform().SetPosition(at->position());
    fire->SetActive(true);
}

void EffectsManager::No() {
    StartSequence(NoChain());
}

lk::Sequence EffectsManager::NoChain() {
    // Clears the smoke before the first entry of Nos shows. Entries 0 to 3 follow at about 0, 0.3,
    // 0.6 and 0.9 seconds, in step with the four sounds.
    for (const auto& smoke : Smokes)
        if (lk::GameObject* o = smoke.get()) o->SetActive(false);
    ShowEntry(Nos, 0, "EffectsManager.Nos");
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetBomNo();
    for (int k = 1; k < 4; ++k) {
        co_await lk::Wait(0.3f);
        ShowEntry(Nos, k, "EffectsManager.Nos");
    }
}

void EffectsManager::Setkhoi() {
    StartSequence(KhoiChain());
}

// Uses entries 0 to 3 of Smokes, the same objects that NoChain switches off.
lk::Sequence EffectsManager::KhoiChain() {
    ShowEntry(Smokes, 0, "EffectsManager.Smokes");
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetXiGas();
    for (int k = 1; k < 4; ++k) {
        co_await lk::Wait(0.3f);
        ShowEntry(Smokes, k, "EffectsManager.Smokes");
    }
    co_await lk::Wait(0.3f);
}
