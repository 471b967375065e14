/*
 * Carries a pooled item through one run: StartRun shows the look of its kind and starts the path,
 * and then either a lever arm knocks it into a basket or it reaches the end and is switched off.
 * SetRun marks the stretch in which a knock counts. Id links the steps, choosing the look, the
 * basket's answer and whether the landing explodes.
 */
#include "levels/ProccesConveyor.h"

#include "audiovisual/AudioManagers.h"
#include "audiovisual/EffectsManager.h"
#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "creatures/CreatureMoves.h"
#include "interface/UiManager.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/core/EntryAt.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(ProccesConveyor) {
    type.Field("Id", &ProccesConveyor::Id);
    type.Field("Items", &ProccesConveyor::Items);
    type.Field("sm", &ProccesConveyor::sm);
    type.Field("SetRun", &ProccesConveyor::SetRun);
    type.Method("StartRun", &ProccesConveyor::StartRun);
    type.Method("FinishPath", &ProccesConveyor::FinishPath);
}

namespace {
constexpr int kBomb = 3;
constexpr float kJumpHeight = 2.f, kJumpTime = 0.7f;
constexpr int kBeltView = 2;  // the camera slot shaken by the bomb
}  // namespace

void ProccesConveyor::OnCollisionEnter(lk::Collision& collision) {
    const lk::GameObject& arm = collision.gameObject();
    if (!arm.CompareTag(ConstName::DungCu) || !SetRun) return;
    // Cleared before anything else, so a second contact during the jump is ignored. The follower
    // is paused next, as it would otherwise pull the item along the belt while the tween moves it.
    SetRun = false;
    if (lk::PathFollower* follower = sm.get()) follower->Pause();
    const int basket = creatures::LastDigit(arm.name());
    MapController* maps = MapController::Ins.get();
    Map2Mini4* level = maps ? maps->Mini4.get() : nullptr;
    if (!level) return;
    // The level settles the landing point before the jump starts, because the tween needs its
    // target up front.
    const glm::vec3 landing = level->PosBasket(basket, transform(), Id);
    // The item may be gone when the 0.7 s jump ends, so the callback holds a reference and tests
    // it.
    lk::Ref<ProccesConveyor> self(this);
    lk::Tweens::Jump(transform(), landing, kJumpHeight, 1, kJumpTime)
        .SetEase(lk::Ease::OutSine)
        .OnComplete([self] {
            if (ProccesConveyor* item = self.get()) item->Landed();
        });
}

// Other kinds need nothing more on landing. For the bomb, the effect is given the item's transform
// before the item is switched off.
void ProccesConveyor::Landed() {
    if (Id != kBomb) return;
    if (EffectsManager* effects = EffectsManager::instance.get())
        effects->StartEffectFire(0, &transform(), 0.f);
    if (UiManager* ui = UiManager::ins.get()) ui->StartOver(1.f);
    if (GameController* game = GameController::ins.get()) game->SetSnackCamera(kBeltView);
    gameObject().SetActive(false);
    AnalyticsSet::SetLogEvent("LOSEDGAME_3_4_DAYCHUYEN");
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetBomNo();
}

// Hides the look by the current Id, before the next StartRun overwrites it. If an item of kind 1
// came back as kind 3 without this, both looks would show.
void ProccesConveyor::OnDisable() {
    if (lk::GameObject* look = lk::EntryAt(Items, Id, "ProccesConveyor.Items"))
        look->SetActive(false);
}

void ProccesConveyor::StartRun(int id) {
    SetRun = true;
    Id = id;
    if (lk::GameObject* look = lk::EntryAt(Items, Id, "ProccesConveyor.Items"))
        look->SetActive(true);
    if (lk::PathFollower* follower = sm.get()) follower->StartMove();
}

void ProccesConveyor::FinishPath() {
    Invoke(1.f, [this] { gameObject().SetActive(false); });
}
