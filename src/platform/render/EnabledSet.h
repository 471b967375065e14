#pragma once
// The enabled instances of a component type, in the order they were enabled, so that a system
// walks only what is switched on instead of the whole scene.
//
// A component type joins by deriving from InEnabledSet<T> in place of Component: it is in the
// set from OnEnable to OnDisable (which the world also calls when it ends), and leaves at the
// latest when destroyed. A type that does more on enable or disable calls the base first.
#include <algorithm>
#include <vector>

#include "platform/scene/Component.h"

namespace lk {

class World;

template <class T>
class EnabledSet {
public:
    static void Add(Component* item) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void Remove(Component* item) {
        auto& v = items();
        v.erase(std::remove(v.begin(), v.end(), item), v.end());
    }
    // Enabled instances on active objects of one world.
    static std::vector<T*> In(const World* world) {
        std::vector<T*> out;
        for (Component* item : items()) {
            if (item->world() == world && item->isActiveAndEnabled())
                out.push_back(static_cast<T*>(item));
        }
        return out;
    }

private:
    // Held as components: a destructor of the base removes what is no longer a T.
    static std::vector<Component*>& items() {
        static std::vector<Component*> v;
        return v;
    }
};

template <class T>
class InEnabledSet : public Component {
public:
    ~InEnabledSet() override { EnabledSet<T>::Remove(this); }
    void OnEnable() override { EnabledSet<T>::Add(this); }
    void OnDisable() override { EnabledSet<T>::Remove(this); }
};

}  // namespace lk
