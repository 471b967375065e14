#pragma once
// The enabled instances of a component type, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable (which the world also calls when it ends), so
// the render system walks only what is switched on instead of the whole scene.
#include <algorithm>
#include <vector>

#include "platform/scene/World.h"

namespace lk {

template <class T>
class EnabledSet {
public:
    static void Add(T* item) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void Remove(T* item) {
        auto& v = items();
        v.erase(std::remove(v.begin(), v.end(), item), v.end());
    }
    // Enabled instances on active objects of one world.
    static std::vector<T*> In(const World* world) {
        std::vector<T*> out;
        for (T* item : items()) {
            if (item->world() == world && item->isActiveAndEnabled()) out.push_back(item);
        }
        return out;
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace lk
