// PhysicsWorld over Bullet.
//
// Sections:
//   1. Shapes         building Bullet shapes from ShapeDef, with checks
//   2. Impl           slots and generations, adding to and removing from the Bullet world
//   3. Bodies         the public body calls
//   4. World          gravity, layer matrix, stepping
//   5. Contacts       trigger enter/exit and collision enter from Bullet's manifolds
//   6. Queries        ray cast and sphere overlap
//   7. Characters     the public character calls (the motion itself is CharacterMotion.cpp)
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace lk {
namespace {

// Keeps a Bullet world and a table of body records in step. Calls that take a body id look up its
// record and do nothing, or return a neutral value, when the id is stale; setters then edit the
// record and push the result into Bullet. The record's slot number is stored in the Bullet
// object's user index, which is how the layer, contact and query callbacks get from Bullet's
// pointers back to records. Step applies drag, advances the simulation once and compares the pairs
// now touching with the sorted list of the step before; the resulting events stay readable until
// the next Step.
constexpr float kMaxQueryDistance = 100000.0f;  // "infinite" reach, kept within float precision

// Layers are used as shift counts into 32-bit masks and as an index into layerMasks, so anything
// outside this range must be stopped before it gets there.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// Every layer stored in a record passes through here, which is why Passes and the layer matrix can
// shift by body.layer without checking it again.
int CheckedLayer(int layer, const char* what) {
    if (ValidLayer(layer)) return layer;
    Log::Error(std::string("physics: ") + what + ": layer " + std::to_string(layer) +
               " is outside 0..31, using 0");
    return 0;
}

// One NaN or infinite coordinate would spread through Bullet's bounds and solver into other
// bodies, so vectors from callers are tested before they are handed over.
bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// ---------------------------------------------------------------------------------------------
// 1. Shapes
// ---------------------------------------------------------------------------------------------

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    // Filled for Mesh shapes and null otherwise. Bullet's mesh shape reads the triangles through a
    // pointer and does not copy them, so this must be passed on with the shape and live as long as
    // it does.
    std::unique_ptr<btTriangleMesh> mesh;
};

// Logs and returns nullopt for a bad definition, before any world state is touched, so callers can
// fail without cleaning up. The size checks are written as !(x > 0) because NaN fails every
// comparison and is then rejected as well.
std::optional<BuiltShape> BuildShape(const ShapeDef& def) {
    BuiltShape built;
    switch (def.type) {
        case ShapeType::Box:
            if (!(def.halfExtents.x > 0 && def.halfExtents.y > 0 && def.halfExtents.z > 0)) {
                Log::Error("physics: a box needs positive half extents");
                return std::nullopt;
            }
            built.shape = std::make_unique<btBoxShape>(ToBt(def.halfExtents));
            // Bullet rounds box corners by the margin; keep it below a tenth of the thinnest side.
            built.shape->setMargin(std::min(
                0.04f, 0.1f * std::min({def.halfExtents.x, def.halfExtents.y, def.halfExtents.z})));
            break;
        case ShapeType::Sphere:
            if (!(def.radius > 0)) {
                Log::Error("physics: a sphere needs a positive radius");
                return std::nullopt;
            }
            built.shape = std::make_unique<btSphereShape>(def.radius);
            break;
        case ShapeType::Capsule:
            // A height of zero is accepted, because MakeCapsuleShape turns any capsule that low
            // into a sphere.
            if (!(def.radius > 0) || !(def.height >= 0)) {
                Log::Error("physics: a capsule needs a positive radius and height");
                return std::nullopt;
            }
            built.shape = MakeCapsuleShape(def.radius, def.height);
            break;
        case ShapeType::Mesh: {
            if (def.indices.empty() || def.indices.size() % 3 != 0) {
                Log::Error("physics: a mesh needs a non-empty index list, three per triangle");
                return std::nullopt;
            }
            // All indices are checked up front, since the loop that adds triangles indexes the
            // vertex list unchecked.
            for (uint32_t index : def.indices) {
                if (index >= def.vertices.size()) {
                    Log::Error("physics: a mesh index points past its vertex list");
                    return std::nullopt;
                }
            }
            built.mesh = std::make_unique<btTriangleMesh>();
            for (size_t i = 0; i < def.indices.size(); i += 3) {
                built.mesh->addTriangle(ToBt(def.vertices[def.indices[i]]),
                                        ToBt(def.vertices[def.indices[i + 1]]),
                                        ToBt(def.vertices[def.indices[i + 2]]));
            }
            // The constructor builds its search tree from the triangles present at that moment, so
            // the mesh has to be complete first. The flag asks for compressed bounds in that tree.
            built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
            break;
        }
    }
    return built;
}

}  // namespace

// Bullet measures a capsule between the centres of its caps, so both caps are taken off the total
// height: radius 0.5 and height 2 give 1. With height 0.8 nothing is left between the caps, and
// the result is a sphere 1 metre high.
std::unique_ptr<btConvexShape> MakeCapsuleShape(float radius, float height) {
    if (height <= 2.0f * radius) return std::make_unique<btSphereShape>(radius);
    return std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
}

// The skin shape is the capsule grown by skinWidth on all sides: radius 0.5, height 2 and skin
// 0.08 give 0.58 and 2.16. Call it after any change to those three values. Assigning skinShape
// frees the shape the probe was using, so the probe must be pointed at the new one before anything
// else uses it.
void RebuildSkin(CharacterState& character) {
    character.skinShape = MakeCapsuleShape(character.radius + character.skinWidth,
                                           character.height + 2.0f * character.skinWidth);
    if (!character.skinProbe) character.skinProbe = std::make_unique<btCollisionObject>();
    character.skinProbe->setCollisionShape(character.skinShape.get());
}

// ---------------------------------------------------------------------------------------------
// 2. Impl
// ---------------------------------------------------------------------------------------------

bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Layers are read from the records at each test, so a change of layer or of the matrix takes
    // effect without adding the bodies again. Both objects must carry a slot in their user index.
    return btCollisionDispatcher::needsCollision(a, b) &&
           world_.LayersCollide(world_.RecordOf(a).layer, world_.RecordOf(b).layer);
}

namespace {

// Bullet reserves 4,096 contact manifolds and as many collision algorithms up front, writing
// each pool's free list through it (4 MB resident for every world); a map keeps a few hundred
// pairs touching, and beyond the pools Bullet allocates as it goes.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

PhysicsWorld::Impl::Impl()
    : config(PoolSizes()),
      dispatcher(&config, *this),
      world(&dispatcher, &broadphase, &solver, &config) {
    // Every layer meets every other until SetLayersCollide clears a pair.
    layerMasks.fill(kAllLayers);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static bodies move only through SetPose, which refreshes their bounds itself.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // The Bullet world holds raw pointers to objects the records own. Taking them out here, before
    // any member is destroyed, keeps the world's own teardown from visiting freed bodies.
    bodies.ForEach([this](BodyRecord& body) { RemoveFromWorld(body); });
}

BodyRecord* PhysicsWorld::Impl::Find(BodyId id) {
    return bodies.Find(id);
}

const BodyRecord* PhysicsWorld::Impl::Find(BodyId id) const {
    return const_cast<Impl*>(this)->Find(id);
}

BodyRecord& PhysicsWorld::Impl::RecordOf(const btCollisionObject* object) {
    // There is no check for an object without a slot: pass in only objects that CreateBody has
    // numbered.
    return bodies.AtSlot(uint32_t(object->getUserIndex()));
}

const BodyRecord& PhysicsWorld::Impl::RecordOf(const btCollisionObject* object) const {
    return bodies.AtSlot(uint32_t(object->getUserIndex()));
}

BodyId PhysicsWorld::Impl::IdOf(const btCollisionObject* object) const {
    return bodies.IdOfSlot(uint32_t(object->getUserIndex()));
}

BodyId PhysicsWorld::Impl::Allocate() {
    return bodies.Add();
}

// The id must be live, as the lookup is dereferenced unchecked. The order matters: the body leaves
// the Bullet world while its object still exists, and the record that owns the object goes last.
// Because its pairs are forgotten, a destroyed body produces no TriggerExit.
void PhysicsWorld::Impl::Release(BodyId id) {
    RemoveFromWorld(*bodies.Find(id));
    ForgetContacts(id);
    bodies.Remove(id);
}

// Does nothing for a body already inside or disabled, so callers may call it freely. Bullet files
// the body as static or moving from its flags as it is added, so ApplyBodyType must have set them
// before.
void PhysicsWorld::Impl::AddToWorld(BodyRecord& body) {
    if (body.inWorld || !body.enabled) return;
    // Bullet's own grouping would keep kinematic bodies from meeting static triggers; ours pairs
    // every moving body with everything and leaves static pairs out.
    bool isStatic = body.type == BodyType::Static;
    int group = isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    int mask = isStatic ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                        : btBroadphaseProxy::AllFilter;
    world.addRigidBody(body.object.get(), group, mask);
    // Moving bodies never sleep: a sleeping body would miss a static neighbour being moved.
    if (!isStatic) body.object->forceActivationState(DISABLE_DEACTIVATION);
    body.inWorld = true;
}

// Bullet drops its own pairs and manifolds for the body here, but the contacts list is left alone.
// A body taken out and put back for a rebuild while touching something is therefore not reported
// as entering again; callers that want a fresh start also call ForgetContacts.
void PhysicsWorld::Impl::RemoveFromWorld(BodyRecord& body) {
    if (!body.inWorld) return;
    world.removeRigidBody(body.object.get());
    body.inWorld = false;
}

void PhysicsWorld::Impl::ApplyShape(BodyRecord& body, std::unique_ptr<btCollisionShape> shape,
                                    std::unique_ptr<btTriangleMesh> mesh) {
    bool wasInWorld = body.inWorld;
    RemoveFromWorld(body);
    // The object is switched to the new shape while the old one is still owned by the record, so
    // it never points at freed memory. The old shape is then released before the old triangles it
    // reads.
    body.object->setCollisionShape(shape.get());
    body.shape = std::move(shape);
    body.mesh = std::move(mesh);
    // The body is out of the world at this point, so ApplyBodyType neither removes nor adds it;
    // putting it back is left to the last line.
    ApplyBodyType(body);  // inertia depends on the shape
    if (wasInWorld) AddToWorld(body);
}

// Derives all of Bullet's settings for a body from its record: mass, flags, gravity, velocity and
// sweep. Call it after changing the type, mass, trigger flag, gravity flag or shape. The body is
// taken out and added again because its broadphase group and Bullet's list of moving bodies are
// decided on adding.
void PhysicsWorld::Impl::ApplyBodyType(BodyRecord& body) {
    bool wasInWorld = body.inWorld;
    RemoveFromWorld(body);
    btRigidBody& object = *body.object;
    bool dynamic = body.type == BodyType::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic) body.shape->calculateLocalInertia(body.mass, inertia);
    // Zero mass is Bullet's way of saying that no force or contact can move the body.
    object.setMassProps(dynamic ? body.mass : 0.0f, inertia);
    object.updateInertiaTensor();

    // This has to follow setMassProps, which marks any body of zero mass as static. Clearing the
    // bits first leaves a kinematic body purely kinematic, and removes what an earlier type or
    // trigger setting left behind.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);

    bool gravity = dynamic && body.useGravity;
    // The flag keeps the world's gravity from being written to this body, both by a later
    // SetGravity and when it is added to the world.
    object.setFlags(gravity ? object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
    object.setDamping(0, 0);  // drag is ours, applied before each step
    // A body that stops being dynamic would otherwise keep its last speed, which Velocity and the
    // contacts against it would still read.
    if (!dynamic) {
        object.setLinearVelocity(btVector3(0, 0, 0));
        object.setAngularVelocity(btVector3(0, 0, 0));
    }
    // Fast small bodies (thrown objects) must not pass through walls between two steps.
    btVector3 center;
    btScalar boundingRadius;
    body.shape->getBoundingSphere(center, boundingRadius);
    // With a bounding radius of 0.5, a dynamic body that moves more than 0.25 m in one step is
    // swept along its path as a sphere of radius 0.2; at 0.02 s per step that means faster than
    // 12.5 m/s. A threshold of zero turns the sweep off for the other types.
    object.setCcdMotionThreshold(dynamic ? 0.5f * boundingRadius : 0.0f);
    object.setCcdSweptSphereRadius(0.4f * boundingRadius);
    if (wasInWorld) AddToWorld(body);
}

// Erasing keeps the remaining pairs in order, which the binary search in TrackContacts relies on.
// A forgotten pair gets no TriggerExit, and is reported as an enter again if the two are found
// overlapping later.
void PhysicsWorld::Impl::ForgetContacts(BodyId id) {
    std::erase_if(contacts,
                  [id](const ContactPair& pair) { return pair.first == id || pair.second == id; });
}

// The test is one-sided: a trigger never stops anything, but whether the mover itself is a trigger
// is not asked. Records are compared by address so that a body does not block itself.
bool PhysicsWorld::Impl::Blocks(const BodyRecord& obstacle, const BodyRecord& mover) const {
    return &obstacle != &mover && obstacle.inWorld && !obstacle.isTrigger &&
           LayersCollide(obstacle.layer, mover.layer);
}

// ---------------------------------------------------------------------------------------------
// 3. Bodies
// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Returns a null id on a bad shape or position; both are checked before a slot is taken, so
// failure leaves nothing behind. Other bad values are corrected and the body is still made.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    std::optional<BuiltShape> built = BuildShape(def.shape);
    if (!built) return {};
    if (!Finite(def.pose.position)) {
        Log::Error("physics: a body needs a finite position");
        return {};
    }
    BodyId id = impl_->Allocate();
    BodyRecord& body = *impl_->bodies.Find(id);
    body.type = def.type;
    body.isTrigger = def.isTrigger;
    // A triangle mesh is a bare surface to Bullet: it has no usable inertia for simulation, and a
    // body wholly inside it touches nothing. The type and trigger flag are corrected in the
    // record, so later code sees what the body really is.
    if (def.shape.type == ShapeType::Mesh) {
        if (def.type == BodyType::Dynamic) {
            Log::Warning("physics: a mesh body cannot be dynamic, making it kinematic");
            body.type = BodyType::Kinematic;
        }
        if (def.isTrigger) {
            Log::Warning("physics: a mesh cannot be a trigger, making it solid");
            body.isTrigger = false;
        }
    }
    body.layer = CheckedLayer(def.layer, "CreateBody");
    body.mass = def.mass;
    // Other body types get the 1 kg silently, so that a later SetBodyType to Dynamic finds a
    // usable mass.
    if (!(def.mass > 0)) {
        if (def.type == BodyType::Dynamic) Log::Error("physics: mass must be positive, using 1");
        body.mass = 1.0f;
    }
    body.useGravity = def.useGravity;
    body.linearDrag = std::max(0.0f, def.linearDrag);
    body.angularDrag = std::max(0.0f, def.angularDrag);
    body.enabled = def.enabled;
    body.userData = def.userData;
    body.mesh = std::move(built->mesh);
    body.shape = std::move(built->shape);
    // Mass is zero only for construction; ApplyBodyType sets the real one below. There is no
    // motion state, so the object's world transform is the one place where the pose is kept.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.shape.get());
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    info.m_startWorldTransform =
        btTransform(ToBt(glm::normalize(def.pose.rotation)), ToBt(def.pose.position));
    body.object = std::make_unique<btRigidBody>(info);
    // Ids count from one and slots from zero, so the body with index 1 is in slot 0. This must be
    // set before the body enters the world, where callbacks start looking up its record.
    body.object->setUserIndex(int(id.index - 1));
    impl_->ApplyBodyType(body);
    impl_->AddToWorld(body);
    return id;
}

// Builds an ordinary kinematic capsule and then attaches the character state that the character
// calls look for. The limits come last, because setting them also builds the skin shape from the
// radius and height stored just before.
BodyId PhysicsWorld::CreateCharacter(const CharacterDef& def) {
    BodyDef body;
    body.shape.type = ShapeType::Capsule;
    body.shape.radius = def.radius;
    body.shape.height = def.height;
    body.pose.position = def.position;
    body.type = BodyType::Kinematic;
    body.layer = def.layer;
    body.enabled = def.enabled;
    body.userData = def.userData;
    body.friction = 0.0f;
    BodyId id = CreateBody(body);
    if (id.IsNull()) return id;
    CharacterState& character = impl_->bodies.Find(id)->character.emplace();
    character.radius = def.radius;
    character.height = def.height;
    SetCharacterLimits(id, def.skinWidth, def.stepOffset, def.slopeLimit);
    return id;
}

// A stale or null id is ignored, so destroying a body twice is harmless.
void PhysicsWorld::DestroyBody(BodyId id) {
    if (impl_->Find(id)) impl_->Release(id);
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return impl_->Find(id) != nullptr;
}
size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size();
}

void* PhysicsWorld::UserData(BodyId id) const {
    const BodyRecord* body = impl_->Find(id);
    return body ? body->userData : nullptr;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    BodyRecord* body = impl_->Find(id);
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    if (enabled) {
        impl_->AddToWorld(*body);
    } else {
        impl_->RemoveFromWorld(*body);
        // Disabling sends no TriggerExit. If the body is enabled again inside a trigger, the next
        // step reports a new TriggerEnter.
        impl_->ForgetContacts(id);
        // A disabled character has no contacts, so IsGrounded turns false at once instead of
        // repeating its last move.
        if (body->character) body->character->flags = CollisionNone;
    }
}

// Places the body without touching its velocity, so a dynamic body that is moved this way goes on
// at the speed it had.
void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    BodyRecord* body = impl_->Find(id);
    if (!body) return;
    if (!Finite(pose.position)) {
        Log::Error("physics: SetPose needs a finite position");
        return;
    }
    // Characters stay upright whatever rotation is passed.
    glm::quat rotation = body->character ? glm::quat(1, 0, 0, 0) : glm::normalize(pose.rotation);
    btTransform transform(ToBt(rotation), ToBt(pose.position));
    btRigidBody& object = *body->object;
    object.setWorldTransform(transform);
    // A kinematic body keeps its previous pose for the next step, which derives its velocity.
    if (body->type != BodyType::Kinematic) object.setInterpolationWorldTransform(transform);
    // Queries made before the next step would otherwise look for the body within its old bounds. A
    // body out of the world has no bounds to refresh; they are computed when it is added.
    if (body->inWorld) impl_->world.updateSingleAabb(&object);
}

Pose PhysicsWorld::GetPose(BodyId id) const {
    const BodyRecord* body = impl_->Find(id);
    if (!body) return {};
    const btTransform& transform = body->object->getWorldTransform();
    return Pose{ToGlm(transform.getOrigin()), ToGlm(transform.getRotation())};
}

void PhysicsWorld::SetShape(BodyId id, const ShapeDef& shape) {
    BodyRecord* body = impl_->Find(id);
    if (!body) return;
    if (body->character) {
        Log::Error("physics: SetShape on a character; use SetCharacterSize");
        return;
    }
    bool wasMesh = body->mesh != nullptr;
    // Since a body cannot change between mesh and convex, the limits set on meshes at creation
    // hold for its whole life, and SetTrigger and SetBodyType need only look at body->mesh.
    if ((shape.type == ShapeType::Mesh) != wasMesh) {
        Log::Error("physics: SetShape cannot turn a mesh into a convex shape or back");
        return;
    }
    std::optional<BuiltShape> built = BuildShape(shape);
    // A definition that fails its checks leaves the old shape in place.
    if (built) impl_->ApplyShape(*body, std::move(built->shape), std::move(built->mesh));
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    BodyRecord* body = impl_->Find(id);
    // No rebuild is needed, as the layer is read at every test. If the new layer no longer meets a
    // trigger the body is in, the next step reports TriggerExit.
    if (body) body->layer = CheckedLayer(layer, "SetLayer");
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
    BodyRecord* body = impl_->Find(id);
    if (!body || body->isTrigger == isTrigger) return;
    if (isTrigger && body->mesh) {
        Log::Warning("physics: a mesh cannot be a trigger");
        return;
    }
    body->isTrigger = isTrigger;
    // Stored pairs carry the old trigger flag. Dropping them lets a pair that is still overlapping
    // be reported anew as the other kind of contact, without an exit for the old kind.
    impl_->ForgetContacts(id);
    impl_->ApplyBodyType(*body);
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    BodyRecord* body = impl_->Find(id);
    if (!body || body->type == type) return;
    if (body->character) {
        Log::Error("physics: a character is always kinematic");
        return;
    }
    if (body->mesh && type == BodyType::Dynamic) {
        Log::Warning("physics: a mesh body cannot be dynamic");
        return;
    }
    body->type = type;
    impl_->ApplyBodyType(*body);
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRecord* body = impl_->Find(id);
    if (!body) return;
    if (!(mass > 0)) {
        Log::Error("physics: mass must be positive");
        return;
    }
    body->mass = mass;
    // For other types the value is just stored, and is used once the body becomes dynamic.
    if (body->type == BodyType::Dynamic) impl_->ApplyBodyType(*body);
}

float PhysicsWorld::Mass(BodyId id) const {
    const BodyRecord* body = impl_->Find(id);
    return body ? body->mass : 0.0f;
}

void PhysicsWorld::SetGravityEnabled(BodyId id, bool useGravity) {
    BodyRecord* body = impl_->Find(id);
    if (!body || body->useGravity == useGravity) return;
    body->useGravity = useGravity;
    impl_->ApplyBodyType(*body);
}

void PhysicsWorld::SetLinearDrag(BodyId id, float drag) {
    BodyRecord* body = impl_->Find(id);
    // Negative drag would make the body speed up in Step, and could make its divisor zero. With
    // the zero given first, std::max also turns NaN into zero.
    if (body) body->linearDrag = std::max(0.0f, drag);
}

void PhysicsWorld::AddForce(BodyId id, glm::vec3 force) {
    BodyRecord* body = impl_->Find(id);
    // The force acts during the next Step and is then cleared, so a lasting push has to be added
    // before each step. On a 2 kg body, 10 N over a step of 0.02 s adds 0.1 m/s.
    if (body && body->type == BodyType::Dynamic && Finite(force))
        body->object->applyCentralForce(ToBt(force));
}

void PhysicsWorld::AddImpulse(BodyId id, glm::vec3 impulse) {
    BodyRecord* body = impl_->Find(id);
    // Unlike a force, this changes the velocity at once: 10 newton seconds on 2 kg add 5 m/s,
    // whatever the step length.
    if (body && body->type == BodyType::Dynamic && Finite(impulse))
        body->object->applyCentralImpulse(ToBt(impulse));
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    BodyRecord* body = impl_->Find(id);
    if (body && body->type == BodyType::Dynamic && Finite(velocity))
        body->object->setLinearVelocity(ToBt(velocity));
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
    const BodyRecord* body = impl_->Find(id);
    // For a kinematic body this is the speed Bullet worked out from its change of pose in the last
    // step.
    return body ? ToGlm(body->object->getLinearVelocity()) : glm::vec3(0.0f);
}

// ---------------------------------------------------------------------------------------------
// 4. World
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) return;
    impl_->world.setGravity(ToBt(gravity));  // also reaches every body that uses gravity
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("physics: SetLayersCollide needs layers in 0..31");
        return;
    }
    // Both directions are written so that the answer does not depend on the order of the pair. For
    // layers 2 and 5 this changes bit 5 of row 2 and bit 2 of row 5.
    auto set = [&](int row, int column) {
        if (collide) {
            impl_->layerMasks[row] |= 1u << column;
        } else {
            impl_->layerMasks[row] &= ~(1u << column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // An unknown layer collides with nothing; the inner call does no range check of its own.
    return ValidLayer(layerA) && ValidLayer(layerB) && impl_->LayersCollide(layerA, layerB);
}

void PhysicsWorld::Step(float dt) {
    // Cleared before dt is checked, so that a rejected step does not leave the last step's events
    // to be delivered twice.
    impl_->events.clear();
    if (!(dt > 0) || !std::isfinite(dt)) return;
    impl_->bodies.ForEach([dt](BodyRecord& body) {
        if (!body.inWorld || body.type != BodyType::Dynamic) return;
        btRigidBody& object = *body.object;
        // Dividing keeps the direction for any drag and step: with drag 2 and a step of 0.02 s, 10
        // m/s becomes about 9.62. Multiplying by 1 - drag * dt would reverse the motion once drag
        // * dt passed 1.
        object.setLinearVelocity(object.getLinearVelocity() / (1.0f + body.linearDrag * dt));
        object.setAngularVelocity(object.getAngularVelocity() / (1.0f + body.angularDrag * dt));
    });
    impl_->world.stepSimulation(dt, 0);  // exactly one step of dt; forces are cleared after it
    impl_->TrackContacts();
}

const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const {
    // The next Step empties and refills this same list, so copy the events if they must last
    // longer.
    return impl_->events;
}

// ---------------------------------------------------------------------------------------------
// 5. Contacts
// ---------------------------------------------------------------------------------------------

// A pair counts as touching once Bullet finds them overlapping, and keeps counting while its
// manifold holds points (they vanish a couple of centimetres apart): the margin keeps a body
// that rests on another or hovers at a trigger's edge from entering again and again.
void PhysicsWorld::Impl::TrackContacts() {
    std::vector<ContactPair> touching;
    std::unordered_set<uint64_t> seen;
    btDispatcher& pairs = *world.getDispatcher();
    for (int i = 0; i < pairs.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *pairs.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject* objectA = manifold.getBody0();
        const btCollisionObject* objectB = manifold.getBody1();
        const BodyRecord& a = RecordOf(objectA);
        const BodyRecord& b = RecordOf(objectB);
        bool trigger = a.isTrigger || b.isTrigger;
        // Two moving bodies meet whatever moves them (a carried item and a lever arm, a platform
        // and a pursuer); a kinematic body brushing level geometry reports nothing.
        bool reported = trigger || a.type == BodyType::Dynamic || b.type == BodyType::Dynamic ||
                        (a.type == BodyType::Kinematic && b.type == BodyType::Kinematic);
        // A manifold survives a layer change that stops its pair from being tested.
        if (!reported || !a.inWorld || !b.inWorld || !LayersCollide(a.layer, b.layer)) continue;

        BodyId idA = IdOf(objectA);
        BodyId idB = IdOf(objectB);
        // Bullet may list the two bodies in either order; sorting the ids makes the same pair
        // compare equal from one step to the next.
        ContactPair pair{std::min(idA, idB), std::max(idA, idB), trigger};
        // The two indices are packed into one key, 3 and 7 becoming 3 in the upper half and 7 in
        // the lower, so a second manifold of the same pair adds no second event. Indices are
        // enough here because both bodies are live.
        if (!seen.insert((uint64_t(pair.first.index) << 32) | pair.second.index).second) continue;
        bool wasTouching = std::binary_search(contacts.begin(), contacts.end(), pair);
        // Distances are negative where the bodies overlap, so the smallest is the deepest point.
        int deepest = 0;
        for (int p = 1; p < manifold.getNumContacts(); ++p) {
            if (manifold.getContactPoint(p).getDistance() <
                manifold.getContactPoint(deepest).getDistance())
                deepest = p;
        }
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        // A new pair at a gap of 0.01 m is not yet counted, while a pair already touching stays in
        // the list at that same gap.
        if (!wasTouching && point.getDistance() > 0) continue;
        touching.push_back(pair);
        if (wasTouching) continue;
        ContactEvent event;
        event.type = trigger ? ContactEventType::TriggerEnter : ContactEventType::CollisionEnter;
        // The event uses Bullet's order and not the sorted pair, because Bullet's normal points
        // from its second body towards its first, as a ContactEvent promises.
        event.a = idA;
        event.b = idB;
        event.point = ToGlm(point.getPositionWorldOnB());
        event.normal = ToGlm(point.m_normalWorldOnB);
        events.push_back(event);
    }
    // Sorted for the search just below and for the next step, when this list takes the place of
    // contacts.
    std::sort(touching.begin(), touching.end());
    for (const ContactPair& pair : contacts) {
        // A collision pair that ends is dropped without an event. Exits follow all enters of the
        // step in the list, and carry no point or normal.
        if (!pair.trigger || std::binary_search(touching.begin(), touching.end(), pair)) continue;
        ContactEvent event;
        event.type = ContactEventType::TriggerExit;
        event.a = pair.first;
        event.b = pair.second;
        events.push_back(event);
    }
    contacts = std::move(touching);
}

// ---------------------------------------------------------------------------------------------
// 6. Queries
// ---------------------------------------------------------------------------------------------

bool PhysicsWorld::Impl::Passes(const btCollisionObject* object, const QueryFilter& filter) const {
    const BodyRecord& body = RecordOf(object);
    // Queries go by the filter's own mask; the layer matrix plays no part in them.
    return body.inWorld && ((filter.layerMask >> body.layer) & 1u) &&
           (filter.includeTriggers || !body.isTrigger) && IdOf(object) != filter.ignore;
}

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const PhysicsWorld::Impl& world, const QueryFilter& filter, const btVector3& from,
                const btVector3& to)
        : ClosestRayResultCallback(from, to), world(world), filter(filter) {
        // A ray that meets a triangle from behind passes through it, so a ray starting behind a
        // wall of a mesh is not stopped by that wall.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Replaces Bullet's group and mask test, so the filter alone decides what the ray can hit.
        return world.Passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    const PhysicsWorld::Impl& world;
    const QueryFilter& filter;
};

// Collects the bodies that a probe object (a sphere) overlaps or touches.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorld::Impl& world, const QueryFilter& filter, bool firstOnly)
        : world(world), filter(filter), firstOnly(firstOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once one body is found, the remaining candidates are turned away before their shapes are
        // tested, which is all CheckSphere needs.
        if (firstOnly && !found.empty()) return false;
        return world.Passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points where the shapes are near but still apart; these do not count
        // as overlap.
        if (point.getDistance() > 0) return 0;
        // The probe may come as either of the two objects, so the other one is picked by comparing
        // pointers.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        BodyId id = world.IdOf(other);
        // One body can give several contact points, a mesh above all, but is listed once.
        if (std::find(found.begin(), found.end(), id) == found.end()) found.push_back(id);
        return 0;
    }
    const PhysicsWorld::Impl& world;
    const QueryFilter& filter;
    bool firstOnly;
    const btCollisionObject* probe = nullptr;
    std::vector<BodyId> found;
};

std::vector<BodyId> Overlap(const PhysicsWorld::Impl& impl, glm::vec3 center, float radius,
                            const QueryFilter& filter, bool firstOnly) {
    if (!(radius > 0) || !Finite(center)) return {};
    btSphereShape sphere(radius);
    // The probe never joins the world, so it can live on the stack and needs no slot.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(impl, filter, firstOnly);
    callback.probe = &probe;
    // contactTest changes nothing in the world but is not marked const.
    const_cast<btDiscreteDynamicsWorld&>(impl.world).contactTest(&probe, callback);
    // Sorting by id makes the result independent of the order in which Bullet visits the bodies.
    std::sort(callback.found.begin(), callback.found.end());
    return callback.found;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::Impl::RayCast(glm::vec3 origin, glm::vec3 direction,
                                                  float maxDistance,
                                                  const QueryFilter& filter) const {
    float length = glm::length(direction);
    if (!(length > 1e-6f) || !Finite(origin) || !std::isfinite(length) || !(maxDistance > 0))
        return std::nullopt;
    // An infinite maxDistance is allowed and is cut here, since the end point of the ray must be
    // finite.
    float reach = std::min(maxDistance, kMaxQueryDistance);
    // The direction need not be unit length: (0, 0, 2) with a reach of 10 ends 10 metres away, not
    // 20.
    glm::vec3 end = origin + direction / length * reach;
    btVector3 from = ToBt(origin), to = ToBt(end);
    RayCallback callback(*this, filter, from, to);
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    RayHit hit;
    hit.body = IdOf(callback.m_collisionObject);
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction runs along the cut ray, so it is scaled by reach and not by maxDistance: 0.25
    // of a reach of 10 is 2.5 metres.
    hit.distance = callback.m_closestHitFraction * reach;
    return hit;
}

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, const QueryFilter& filter) const {
    return impl_->RayCast(origin, direction, maxDistance, filter);
}

std::vector<BodyId> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                const QueryFilter& filter) const {
    return Overlap(*impl_, center, radius, filter, false);
}

bool PhysicsWorld::CheckSphere(glm::vec3 center, float radius, const QueryFilter& filter) const {
    return !Overlap(*impl_, center, radius, filter, true).empty();
}

// ---------------------------------------------------------------------------------------------
// 7. Characters
// ---------------------------------------------------------------------------------------------

uint32_t PhysicsWorld::MoveCharacter(BodyId id, glm::vec3 displacement) {
    BodyRecord* body = impl_->Find(id);
    // A disabled character is not moved, as it is out of the world.
    if (!body || !body->character || !body->inWorld || !Finite(displacement)) return CollisionNone;
    return impl_->MoveCharacter(*body, displacement);
}

uint32_t PhysicsWorld::CharacterCollisionFlags(BodyId id) const {
    const BodyRecord* body = impl_->Find(id);
    return body && body->character ? body->character->flags : CollisionNone;
}

bool PhysicsWorld::IsGrounded(BodyId id) const {
    // Tells what the last move touched, not what is under the capsule now; SetPose does not change
    // it.
    return (CharacterCollisionFlags(id) & CollisionBelow) != 0;
}

// The centre stays where it is, so both ends move: going from height 2 to 1 lifts the feet by half
// a metre, and the caller has to lower the character if it should stay on the ground.
void PhysicsWorld::SetCharacterSize(BodyId id, float radius, float height) {
    BodyRecord* body = impl_->Find(id);
    if (!body || !body->character) return;
    if (!(radius > 0) || !(height >= 0)) {
        Log::Error("physics: a character needs a positive radius and height");
        return;
    }
    CharacterState& character = *body->character;
    character.radius = radius;
    character.height = height;
    // The skin shape and the body's own shape are built from the same sizes and must change
    // together.
    RebuildSkin(character);
    impl_->ApplyShape(*body, MakeCapsuleShape(radius, height), nullptr);
}

void PhysicsWorld::SetCharacterLimits(BodyId id, float skinWidth, float stepOffset,
                                      float slopeLimit) {
    BodyRecord* body = impl_->Find(id);
    if (!body || !body->character) return;
    CharacterState& character = *body->character;
    // The skin never reaches zero, so the skin shape stays larger than the body's capsule.
    character.skinWidth = std::max(0.0001f, skinWidth);
    character.stepOffset = std::max(0.0f, stepOffset);
    // Stored as a cosine, which falls as the angle grows: 0 degrees gives 1, 45 about 0.707 and 90
    // gives 0.
    character.slopeLimitCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    RebuildSkin(character);
}

}  // namespace lk
