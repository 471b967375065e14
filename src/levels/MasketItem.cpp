/*
 * Keeps the contents of one conveyor basket: a count for each kind, the number of free places and
 * the list of item transforms, which are parented to the basket so that they travel with it.
 * SetChild fills it, MoveAgain moves it if it holds something, and ResertMasket gives the items
 * back and restores the empty state. The object's tag follows the contents, being the item tag
 * from the first item on and cleared on emptying.
 */
#include "levels/MasketItem.h"

#include <algorithm>

#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/MapController.h"
#include "platform/core/EntryAt.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(MasketItem) {
    type.Field("IdBasket", &MasketItem::IdBasket);
    type.Field("CountItems", &MasketItem::CountItems);
    type.Field("CountChild", &MasketItem::CountChild);
    type.Field("targets", &MasketItem::targets);
    type.Field("ListItems", &MasketItem::ListItems);
    type.Method("StartMoveAgain", &MasketItem::StartMoveAgain);
    type.Method("GetItem", &MasketItem::GetItem);
    type.Method("ResertMasket", &MasketItem::ResertMasket);
}

namespace {
constexpr int kBomb = 3, kPlaces = 3;
constexpr float kSwallow = 1.1f;
}  // namespace

lk::Transform* MasketItem::SetChild(lk::Transform& child, int id) {
    lk::Transform* landing = lk::EntryAt(targets, 0, "MasketItem.targets");
    // The range test on id also protects the index into CountItems below. A refused item still
    // gets the landing point, so its jump has a target before it vanishes.
    if (id == kBomb || CountChild <= 0 || id < 0 || id >= static_cast<int>(CountItems.size())) {
        // The item is held by reference and tested again after the delay, since it may be gone by
        // then.
        lk::Ref<lk::GameObject> item(&child.gameObject());
        Invoke(kSwallow, [item] {
            if (lk::GameObject* object = item.get()) object->SetActive(false);
        });
        return landing;
    }
    gameObject().SetTag(ConstName::ItemTag);
    ListItems.emplace_back(&child);
    child.SetParent(&transform());
    // The two counters move together: after two items of kind 0 and one of kind 1, CountItems is
    // 2, 1, 0 and CountChild is 0, so a fourth item is refused.
    CountItems[static_cast<size_t>(id)] += 1;
    CountChild -= 1;
    return landing;
}

void MasketItem::StartMoveAgain(bool status) {
    StartSequence(MoveAgain(status));
}

lk::Sequence MasketItem::MoveAgain(bool status) {
    // CountChild counts free places: 3 means nothing inside, while a single item makes it 2 and
    // lets the basket move.
    if (CountChild > kPlaces - 1) co_return;  // empty
    co_await lk::Wait(1.f);
    if (lk::Transform* place = lk::EntryAt(targets, status ? 2 : 1, "MasketItem.targets"))
        lk::Tweens::Move(transform(), place->position(), 0.5f).SetEase(lk::Ease::InCubic);
}

int MasketItem::GetId() {
    DataController* data = DataController::ins.get();
    if (data && data->IdBasket == -1) gameObject().SetActive(false);
    return IdBasket;
}

int MasketItem::GetItem(int id) const {
    const int* count = lk::EntryAt(CountItems, id, "MasketItem.CountItems");
    return count ? *count : 0;
}

void MasketItem::ResertMasket() {
    std::fill(CountItems.begin(), CountItems.end(), 0);
    MapController* maps = MapController::Ins.get();
    lk::Transform* store = nullptr;
    if (Map2Mini4* level = maps ? maps->Mini4.get() : nullptr)
        if (lk::GameObject* slot = lk::EntryAt(level->SetObjs, 2, "Map2Mini4.SetObjs"))
            store = &slot->transform();
    // Items go back to the store's object before the list is cleared, because the list is what
    // tells which objects were inside. Entries whose object is gone are skipped.
    for (const lk::Ref<lk::Transform>& item : ListItems) {
        lk::Transform* t = item.get();
        if (!t) continue;
        t->SetParent(store);
        t->gameObject().SetActive(false);
    }
    CountChild = kPlaces;
    gameObject().SetTag(ConstName::None);
    ListItems.clear();
    if (lk::Transform* home = lk::EntryAt(targets, 1, "MasketItem.targets"))
        transform().SetPosition(home->position());
}
