#include "platform/scene/Object.h"

#include "platform/core/IdTable.h"

namespace lk {
namespace {
// Never freed: objects held by other statics (cached templates) may be destroyed after it at
// exit.
IdTable<ObjectId, Object*>& Objects() {
    static auto* objects = new IdTable<ObjectId, Object*>;
    return *objects;
}
}  // namespace

Object::Object() : id_(Objects().Add(this)) {}

Object::~Object() {
    Objects().Remove(id_);
}

Object* Object::Find(ObjectId id) {
    Object* const* object = Objects().Find(id);
    return object ? *object : nullptr;
}

}  // namespace lk
