#pragma once
// Ids with a generation and the table that hands them out: scene objects, physics bodies,
// navigation meshes and agents, audio sources.
//
// An id is a slot (its index + 1, so that zero means none) and the generation of that slot.
// Removing an entry bumps the slot's generation, so an id kept after its entry went is stale:
// Find answers null for it, and it never reaches the entry that reuses the slot. Freed slots are
// reused last freed first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace lk {

// `Tag` keeps the ids of different tables apart.
template <class Tag>
struct TableId {
    uint32_t index = 0;  // slot + 1; 0 means none
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    bool IsNull() const { return index == 0; }
    friend bool operator==(const TableId&, const TableId&) = default;
    friend auto operator<=>(const TableId&, const TableId&) = default;
};

template <class Id, class T>
class IdTable {
public:
    // A new entry made from `args`.
    template <class... Args>
    Id Add(Args&&... args) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].value.emplace(std::forward<Args>(args)...);
        ++size_;
        return {slot + 1, slots_[slot].generation};
    }

    // Ends the entry; a stale id does nothing.
    void Remove(Id id) {
        Slot* slot = Live(id);
        if (!slot) return;
        slot->value.reset();
        ++slot->generation;
        free_.push_back(id.index - 1);
        --size_;
    }

    T* Find(Id id) {
        Slot* slot = Live(id);
        return slot ? &*slot->value : nullptr;
    }
    const T* Find(Id id) const { return const_cast<IdTable*>(this)->Find(id); }
    bool Contains(Id id) const { return Find(id) != nullptr; }
    size_t size() const { return size_; }  // live entries

    // For handles that carry a live entry's slot (a backend's user index).
    Id IdOfSlot(uint32_t slot) const { return {slot + 1, slots_[slot].generation}; }
    T& AtSlot(uint32_t slot) { return *slots_[slot].value; }
    const T& AtSlot(uint32_t slot) const { return *slots_[slot].value; }

    // Every live entry, in slot order. `fn` neither adds nor removes entries (slots may move).
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (Slot& slot : slots_)
            if (slot.value) fn(*slot.value);
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Slot& slot : slots_)
            if (slot.value) fn(*slot.value);
    }

private:
    struct Slot {
        uint32_t generation = 1;
        std::optional<T> value;
    };

    Slot* Live(Id id) {
        if (id.index == 0 || id.index > slots_.size()) return nullptr;
        Slot& slot = slots_[id.index - 1];
        return slot.value && slot.generation == id.generation ? &slot : nullptr;
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t size_ = 0;
};

}  // namespace lk

template <class Tag>
struct std::hash<lk::TableId<Tag>> {
    size_t operator()(const lk::TableId<Tag>& id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(id.generation) << 32) | id.index);
    }
};
