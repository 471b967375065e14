/*
 * Connects bindings in scene data to method calls by name. Loading checks each binding against the
 * type registry and passes its target path to the context, which hands the object back through a
 * callback. Invoking finds the component on that target again and calls the method with the stored
 * JSON arguments, and faults in a call come back through a context that logs them.
 */
#include "platform/scene/Event.h"

#include "platform/core/Log.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk {

void RuntimeValueContext::Error(const std::string& message) {
    // The flag is never cleared, so a context serves one call; of several errors each is logged
    // but only the last is kept.
    failed_ = true;
    lastError_ = message;
    Log::Warning(where_ + ": " + message);
}

void RuntimeValueContext::Resolve(const std::string& path,
                                  std::function<void(GameObject*)> assign) {
    World* world = World::CurrentOrNull();
    // The callback runs before this returns, and gets null when there is no world, so callers
    // handle a missing object in one place.
    assign(world ? world->Find(path) : nullptr);
}

bool CallMethod(Component& component, const std::string& method, const std::vector<Json>& args,
                std::string& error, Json* result) {
    const ComponentType* type = TypeRegistry::Of(component);
    if (!type) {
        error = "component type is not registered";
        return false;
    }
    // The lookup needs both the name and the argument count to match; HasMethod below only picks
    // the wording of the error.
    const MethodInfo* m = type->FindMethod(method, args.size());
    if (!m) {
        error = type->HasMethod(method)
                    ? type->name() + "." + method + " does not take " +
                          std::to_string(args.size()) + " argument(s)"
                    : type->name() + " has no scene-callable method '" + method + "'";
        return false;
    }
    RuntimeValueContext ctx(type->name() + "." + method);
    Json value = m->invoke(component, args, ctx);
    // Argument faults show up in the context, not in the returned value, so the value is dropped
    // and `result` stays untouched on failure.
    if (ctx.failed()) {
        error = ctx.lastError();
        return false;
    }
    if (result) *result = std::move(value);
    return true;
}

void Event::Invoke() const {
    // Copies: a handler may rebind this very event.
    const auto bindings_copy = bindings;
    // A binding that fails is logged and the ones after it still run.
    for (const auto& b : bindings_copy) {
        GameObject* target = b.target.get();
        if (!target) continue;  // the target is gone: nothing to call
        // The first component of the type, as scenarios and the scene loader pick it.
        Component* component = TypeRegistry::FindOn(*target, b.component);
        if (!component) continue;
        std::string error;
        if (!CallMethod(*component, b.method, b.args, error))
            Log::Warning("event binding " + b.component + "." + b.method + ": " + error);
    }
    // Copied only after the bindings have run: a listener added by a bound method is called in
    // this same Invoke, while one added by another listener waits for the next.
    const auto listeners_copy = listeners_;
    for (const auto& listener : listeners_copy) listener();
}

void FieldTraits<Event>::Load(Event& out, const Json& j, ValueContext& ctx) {
    out.bindings.clear();
    if (j.is_null()) return;
    if (!j.is_array()) return ctx.Error("expected an array of bindings");
    // Sized once up front because the callbacks below hold references to elements, which growing
    // the vector would invalidate. An early error return leaves the later entries default-built.
    out.bindings.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& b = j[i];
        const std::string at = "binding " + std::to_string(i) + ": ";
        if (!b.is_object() || !b.contains("target") || !b.contains("component") ||
            !b.contains("method"))
            return ctx.Error(at + "needs target, component and method");
        if (!b["component"].is_string() || !b["method"].is_string() || !b["target"].is_string())
            return ctx.Error(at + "target, component and method are strings");
        EventBinding& binding = out.bindings[i];
        binding.component = b["component"].get<std::string>();
        binding.method = b["method"].get<std::string>();
        if (b.contains("args")) {
            if (!b["args"].is_array()) return ctx.Error(at + "args is an array");
            binding.args = b["args"].get<std::vector<Json>>();
        }
        // Type, method and argument count are checked here so that a misspelt binding is reported
        // on load, not when the event first fires.
        const ComponentType* type = TypeRegistry::Find(binding.component);
        if (!type) return ctx.Error(at + "unknown component type '" + binding.component + "'");
        if (!type->FindMethod(binding.method, binding.args.size()))
            return ctx.Error(at + binding.component + " has no method '" + binding.method +
                             "' taking " + std::to_string(binding.args.size()) + " argument(s)");
        const std::string path = b["target"].get<std::string>();
        // The path, type and message prefix are captured by value, but the binding and the context
        // by reference: both must stay in place until the callback has run.
        ctx.Resolve(path, [&binding, &ctx, path, type, at](GameObject* o) {
            if (!o) return ctx.Error(at + "no object at path '" + path + "'");
            for (const auto& c : o->components())
                if (TypeRegistry::Of(*c) == type) {
                    binding.target = o;
                    return;
                }
            ctx.Error(at + "object '" + path + "' has no " + type->name());
        });
    }
}

Json FieldTraits<Event>::Save(const Event& e) {
    Json j = Json::array();
    for (const auto& b : e.bindings) {
        GameObject* target = b.target.get();
        j.push_back({{"target", target ? Json(target->path()) : Json(nullptr)},
                     {"component", b.component},
                     {"method", b.method},
                     {"args", b.args}});
    }
    return j;
}

void FieldTraits<Event>::Copy(const Event& from, Event& to, const CloneMap& map) {
    // Only the bindings are copied; listeners added by code stay with the original. Each target
    // then goes through the map, so a button bound to an object inside the copied subtree calls
    // that object's copy.
    to.bindings = from.bindings;
    for (auto& b : to.bindings) b.target = static_cast<GameObject*>(map.Map(b.target.get()));
}

}  // namespace lk
