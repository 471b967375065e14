#pragma once
// An event bound in scene data to scene-callable methods (button presses, waypoint arrivals,
// animation events):
//
//     "onClick": [{"target": "HUD/EventUi", "component": "EventUi", "method": "ClickInteract"},
//                 {"target": "Map/Door", "component": "Door", "method": "Open", "args": [0.5]}]
//
// Code may add listeners too. Invoke calls the bindings in order, then the listeners.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace lk {

struct EventBinding {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string method;     // scene-callable method of that type
    std::vector<Json> args;
};

class Event {
public:
    std::vector<EventBinding> bindings;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;
    bool empty() const { return bindings.empty() && listeners_.empty(); }

private:
    std::vector<std::function<void()>> listeners_;
};

// Resolves paths against the current world at once and logs faults: for values given at run time
// (scenario lines, event arguments).
class RuntimeValueContext : public ValueContext {
public:
    explicit RuntimeValueContext(std::string where) : where_(std::move(where)) {}
    void Error(const std::string& message) override;
    void Resolve(const std::string& path, std::function<void(GameObject*)> assign) override;
    bool failed() const { return failed_; }
    const std::string& lastError() const { return lastError_; }

private:
    std::string where_;
    bool failed_ = false;
    std::string lastError_;
};

// Calls a registered method by name on a component; false (with the reason) when the method,
// its arity or an argument does not fit.
bool CallMethod(Component& component, const std::string& method, const std::vector<Json>& args,
                std::string& error, Json* result = nullptr);

template <>
struct FieldTraits<Event> {
    static void Load(Event& out, const Json& j, ValueContext& ctx);
    static Json Save(const Event& e);
    static void Copy(const Event& from, Event& to, const CloneMap& map);
};

}  // namespace lk
