#include "platform/scene/Object.h"

#include <vector>

namespace lk {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Slot 0 is reserved so that a zero id means none. The tables are never freed: objects held
// by other statics (cached templates) may be destroyed after them at exit.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>;
    return *free;
}
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    id_ = {index, slots[index].generation};
}

Object::~Object() {
    auto& slot = Slots()[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    FreeSlots().push_back(id_.index);
}

Object* Object::Find(ObjectId id) {
    if (!id) return nullptr;
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace lk
