/*
 * Builds small object trees and checks what can be read back from them: poses, lookups,
 * references, copies, and the names given to fields, methods and enumerations. A test that needs a
 * World makes its own, so none depends on objects left by another. Linker serves the copying and
 * reflection tests; it is registered by name, and the event binding and CallMethod reach its
 * method through those names. The two enumerations cover names given with the declaration and
 * names added afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/Event.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

// An enumeration declared in a namespace, named in data as a sound recipe names its filters:
// lowercase, and with no name for its first value (LK_ENUM_NAMES stands at global scope).
namespace lk::test {
enum class Filter { None, Lowpass, Highpass };
}  // namespace lk::test
// The values count on from the last one given, so highpass is 2 and both match Filter. None (0)
// gets no name, so it is saved as the number 0 and the text "None" is not read.
LK_ENUM_NAMES(lk::test::Filter, "lowpass = 1, highpass");

// An enumeration with names declared inside a namespace, as the engine's are.
namespace lk::test::inner {
// Dark is 0 and Lit follows Dim as 4; the gap shows that names go with values, not with places in
// the list.
LK_ENUM(Shade, Dark, Dim = 3, Lit);
}  // namespace lk::test::inner

using namespace lk;

namespace {

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

// Holds the kinds of field a copy must treat differently: plain numbers, references to an object
// and to a transform, a list of references, and an event whose binding names an object.
class Linker : public Component {
public:
    int count = 0;
    float speed = 1.f;
    Ref<GameObject> other;
    Ref<Transform> pivot;
    std::vector<Ref<GameObject>> list;
    Event onHit;
    void Add(int n) { count += n; }
};

// The strings are lookup keys: the binding in the Instantiate test says "Linker" and "Add", and
// CallMethod is given "Add", so a rename here must be made there too.
LK_REGISTER_COMPONENT(Linker) {
    type.Field("count", &Linker::count);
    type.Field("speed", &Linker::speed);
    type.Field("other", &Linker::other);
    type.Field("pivot", &Linker::pivot);
    type.Field("list", &Linker::list);
    type.Field("onHit", &Linker::onHit);
    type.Method("Add", &Linker::Add);
}

}  // namespace

// A pitch of 30 gives forward y = -sin 30 = -0.5 and z = cos 30 = 0.866. Angles read back get a
// wider tolerance than vectors, and a yaw of -30 comes back as 360 - 30 = 330.
TEST(Transform, EulerAnglesFollowTheGamesConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},  // yaw turns forward toward +X
        {{0, 180, 0}, {0, 0, -1}},
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive pitch looks down
    };
    World world;
    GameObject& o = world.CreateObject("O");
    for (const auto& c : cases) {
        o.transform().SetEulerAngles(c.euler);
        EXPECT_TRUE(Near(o.transform().forward(), c.forward)) << c.euler.x << "," << c.euler.y;
        EXPECT_TRUE(Near(o.transform().eulerAngles(), c.euler, 1e-3f));
    }
    o.transform().SetEulerAngles({10, -30, 5});
    EXPECT_TRUE(Near(o.transform().eulerAngles(), {10, 330, 5}, 1e-3f)) << "angles read 0..360";
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    World world;
    GameObject& platform = world.CreateObject("Lift");
    platform.transform().SetPosition({10, 2, 0});
    platform.transform().SetEulerAngles({0, 90, 0});
    platform.transform().SetLocalScale({2, 2, 2});
    GameObject& player = world.CreateObject("Player");
    player.transform().SetPosition({11, 3, 1});
    // With one argument SetParent keeps the world pose, so the local pose must make up for the
    // lift's. The world offset (1, 1, 1), with the yaw of 90 and the scale of 2 undone, becomes
    // local (-0.5, 0.5, 0.5), and the local scale becomes 0.5.
    player.transform().SetParent(&platform.transform());
    EXPECT_TRUE(Near(player.transform().position(), {11, 3, 1}));
    EXPECT_TRUE(Near(player.transform().lossyScale(), {1, 1, 1}));
    platform.transform().Translate({0, 5, 0});
    EXPECT_TRUE(Near(player.transform().position(), {11, 8, 1})) << "rides its parent";
    const glm::vec3 local = platform.transform().InverseTransformPoint({11, 8, 1});
    EXPECT_TRUE(Near(platform.transform().TransformPoint(local), {11, 8, 1}));
    player.transform().SetParent(nullptr);
    EXPECT_TRUE(Near(player.transform().position(), {11, 8, 1}));
    EXPECT_EQ(world.Find("Player"), &player);
}

// Systems that cache what they read from a pose (the physics bodies) redo it only when the
// version moves: it must move for every change along the chain, and only then.
TEST(Transform, HierarchyVersionMovesWithEveryChangeAboveAndOnlyThen) {
    World world;
    GameObject& lift = world.CreateObject("Lift");
    GameObject& cabin = world.CreateObject("Cabin", &lift);
    GameObject& crate = world.CreateObject("Crate", &cabin);
    GameObject& other = world.CreateObject("Other");
    Transform& t = crate.transform();
    // The changes run in this order on one tree, each on top of those before it. The crate goes
    // under Other and then back under the cabin, which is what the last check relies on.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"own position", [&] { t.SetPosition({1, 0, 0}); }},
        {"own rotation", [&] { t.SetLocalEulerAngles({0, 30, 0}); }},
        {"parent scale", [&] { cabin.transform().SetLocalScale({2, 2, 2}); }},
        {"root position", [&] { lift.transform().SetLocalPosition({0, 3, 0}); }},
        {"new parent", [&] { t.SetParent(&other.transform(), false); }},
        {"old parent moved after", [&] { t.SetParent(&cabin.transform()); }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = t.hierarchyVersion();
        change();
        EXPECT_GT(t.hierarchyVersion(), before) << what;
    }
    // Reading a pose must not count as a change, or a system that reads it would keep finding its
    // own cached copy out of date.
    const uint64_t settled = t.hierarchyVersion();
    (void)t.position(), (void)t.rotation(), (void)t.lossyScale();
    other.transform().SetPosition({5, 0, 0});  // no longer above it
    EXPECT_EQ(t.hierarchyVersion(), settled);
}

TEST(SceneObjects, LookupByPathNameAndTagSeesOnlyWhatItShould) {
    World world;
    GameObject& map = world.CreateObject("Map");
    GameObject& door = world.CreateObject("Door", &map);
    world.CreateObject("Panel", &door).SetTag("item");
    EXPECT_EQ(world.Find("Map/Door/Panel"), door.FindChild("Panel"));
    EXPECT_EQ(world.Find("/Map/Door"), &door);
    EXPECT_EQ(world.Find("Map/Nope"), nullptr);
    EXPECT_EQ(world.FindWithTag("item").size(), 1u);
    // Panel drops out of the tag and active-name searches because its parent is inactive, yet
    // FindChild still reaches it and its path stays the same.
    door.SetActive(false);
    EXPECT_TRUE(world.FindWithTag("item").empty());
    EXPECT_EQ(world.FindActiveByName("Panel"), nullptr);
    EXPECT_EQ(door.FindChild("Panel")->path(), "Map/Door/Panel");
}

TEST(SceneObjects, RefsReadNullOnceTheTargetIsDestroyed) {
    World world;
    GameObject& o = world.CreateObject("O");
    Ref<GameObject> ref = o;
    Ref<Transform> t = &o.transform();
    // Destroy marks the object; the end of the next Step, even one of zero length, ends it and
    // turns the references to both the object and its transform null.
    Destroy(&o);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    world.Step(0.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
}

TEST(SceneObjects, LayersHaveTheBuiltInNamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    // Layer 0 sets bit 0 and layer 2 sets bit 2, so 1 + 4 = 5. The unknown name, numbered -1, adds
    // no bit.
    EXPECT_EQ(Layers::Mask({"Default", "Ignore Raycast", "NoSuchLayer"}), 0b101);
}

TEST(Instantiate, CopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    World world;
    GameObject& outside = world.CreateObject("Outside");
    GameObject& prefab = world.CreateObject("Prefab");
    GameObject& inner = world.CreateObject("Inner", &prefab);
    inner.SetLayer(3);
    inner.SetActive(false);
    auto& link = prefab.AddComponent<Linker>();
    link.count = 7;
    link.other = inner;
    link.pivot = &inner.transform();
    // One target lies inside the prefab and one outside, so a copy that redirected both
    // references, or neither, would fail.
    link.list = {Ref<GameObject>(inner), Ref<GameObject>(outside)};
    // The binding holds the prefab's handle, the component and method names and the argument 3. In
    // the copy the handle must lead to the copy, so Invoke there gives 7 + 3 = 10.
    link.onHit.bindings.push_back({prefab.handle(), "Linker", "Add", {3}});

    GameObject& copy = Instantiate(prefab);
    auto* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedInner = copy.FindChild("Inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copied->count, 7);
    EXPECT_EQ(copied->other.get(), copiedInner);
    EXPECT_EQ(copied->pivot.get(), &copiedInner->transform());
    EXPECT_EQ(copied->list[0].get(), copiedInner);
    EXPECT_EQ(copied->list[1].get(), &outside) << "references outside stay as they are";
    EXPECT_FALSE(copiedInner->activeSelf());
    EXPECT_EQ(copiedInner->layer(), 3);
    copied->onHit.Invoke();
    EXPECT_EQ(copied->count, 10);
    EXPECT_EQ(link.count, 7) << "the binding points at the copy";
}

TEST(Reflection, MethodsAreCalledByNameWithCheckedArguments) {
    World world;
    auto& link = world.CreateObject("L").AddComponent<Linker>();
    std::string error;
    // Only this call reaches Add. A wrong argument type, a missing argument and an unknown name
    // each return false without running the method, so the count stays at 5.
    EXPECT_TRUE(CallMethod(link, "Add", {5}, error));
    EXPECT_EQ(link.count, 5);
    EXPECT_FALSE(CallMethod(link, "Add", {"five"}, error));
    EXPECT_NE(error.find("number"), std::string::npos) << error;
    EXPECT_FALSE(CallMethod(link, "Add", {}, error));
    EXPECT_FALSE(CallMethod(link, "Nope", {}, error));
    EXPECT_EQ(link.count, 5);
}

TEST(EnumNames, AnEnumerationDeclaredInANamespaceKeepsItsNames) {
    using lk::test::inner::Shade;
    EXPECT_EQ(EnumTypeName<Shade>(), "Shade");
    EXPECT_EQ(EnumName(Shade::Lit), "Lit");
    EXPECT_EQ(static_cast<int>(Shade::Lit), 4);
    EXPECT_EQ(EnumFromName<Shade>("Dim"), Shade::Dim);
    Shade shade = Shade::Dark;
    RuntimeValueContext ctx("test");
    FieldTraits<Shade>::Load(shade, Json("Lit"), ctx);
    EXPECT_EQ(shade, Shade::Lit);
    EXPECT_FALSE(ctx.failed());
}

TEST(EnumNames, AnEnumerationDeclaredElsewhereReadsAndWritesTheNamesGivenIt) {
    using lk::test::Filter;
    EXPECT_EQ(EnumTypeName<Filter>(), "Filter");  // the namespaces are left out
    EXPECT_EQ(EnumName(Filter::Highpass), "highpass");
    EXPECT_EQ(EnumFromName<Filter>("lowpass"), Filter::Lowpass);
    EXPECT_EQ(EnumFromName<Filter>("None"), std::nullopt);
    EXPECT_EQ(FieldTraits<Filter>::Save(Filter::Highpass), Json("highpass"));
    EXPECT_EQ(FieldTraits<Filter>::Save(Filter::None), Json(0));  // no name: its number

    // Keeps the last error so that its wording can be compared. Resolve can stay empty because an
    // enumeration holds no reference to look up.
    struct Capture : ValueContext {
        std::string error;
        void Error(const std::string& message) override { error = message; }
        void Resolve(const std::string&, std::function<void(GameObject*)>) override {}
    } ctx;
    Filter f = Filter::None;
    // A name that is not known leaves the field at its value and reports the text and the type
    // through the context.
    FieldTraits<Filter>::Load(f, Json("bandpass"), ctx);
    EXPECT_EQ(f, Filter::None);
    EXPECT_EQ(ctx.error, "'bandpass' is not a value of Filter");
}
