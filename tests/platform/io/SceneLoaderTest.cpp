/*
 * Runs scene text through the loader and checks either the object tree it builds or the faults it
 * returns. A Door component, registered below with one field of each kind under test, serves as
 * the subject. Good results are moved into a World before their behaviour is checked, while bad
 * ones must leave no roots behind. Prefab and scene-list tests write real files under a temporary
 * folder, which the fixture makes the static resource root for the length of each test.
 */
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <filesystem>
#include <fstream>

#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/Event.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "support/TempFolder.h"

using namespace lk;

// Vault has an explicit value that differs from its position, so reading it by name must give 5
// and not 2.
LK_ENUM(DoorKind, Sliding, Swinging, Vault = 5);

namespace {

// The component that the scene texts below create by the type name "Door".
class Door : public Component {
public:
    float speed = 1.f;
    DoorKind kind = DoorKind::Sliding;
    Ref<GameObject> panel;
    Ref<Door> twin;
    std::vector<int> codes;
    Event onOpen;
    // Counts calls to Open, so a test can tell that an event binding reached this very instance.
    int opened = 0;
    void Open() { ++opened; }
    void Awake() override { awake = true; }
    bool awake = false;
};

// These strings are the keys a scene file may use, and any other key on a Door is an unknown
// field. The opened and awake members are left out, so files cannot set them.
LK_REGISTER_COMPONENT(Door) {
    type.Field("speed", &Door::speed);
    type.Field("kind", &Door::kind);
    type.Field("panel", &Door::panel);
    type.Field("twin", &Door::twin);
    type.Field("codes", &Door::codes);
    type.Field("onOpen", &Door::onOpen);
    type.Method("Open", &Door::Open);
}

// Resources under a temporary folder of the test's own.
class SceneFiles : public testing::Test {
protected:
    test::TempFolder root{"lk-scenes"};
    void SetUp() override {
        // An ofstream does not create missing folders, so Prefabs must exist before a test calls
        // Write.
        std::filesystem::create_directories(root / "Prefabs");
        Resources::SetRoot(root.path());
    }
    // The resource root is static, so it is put back for tests that run later. This also covers
    // the test that moves the root a second time.
    void TearDown() override { Resources::SetRoot(LK_RESOURCE_DIR); }
    void Write(const std::string& resourcePath, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // loader reads it.
        std::ofstream(Resources::PathOf(resourcePath)) << text;
    }
};

// Door names Hall/Door/Panel and Hall/Door2, both of which come later in the text, so references
// can only be resolved once the whole tree exists. Paths start at the root object's name.
const char* kGood = R"({"objects": [
  {"name": "Hall", "children": [
    {"name": "Door", "tag": "item", "layer": "Ignore Raycast", "position": [1, 2, 3],
     "rotation": [0, 90, 0],
     "components": [{"type": "Door", "speed": 2.5, "kind": "Vault", "panel": "Hall/Door/Panel",
                     "twin": "Hall/Door2", "codes": [1, 2],
                     "onOpen": [{"target": "Hall/Door2", "component": "Door", "method": "Open"}]}],
     "children": [{"name": "Panel", "active": false}]},
    {"name": "Door2", "// note": "comments are ignored", "components": [{"type": "Door"}]}
  ]}
]})";

}  // namespace

TEST_F(SceneFiles, AGoodFileBuildsTheTreeWithFieldsReferencesAndBindings) {
    LoadResult r = SceneLoader().LoadText(kGood, "good.json");
    // An assertion, because the code below takes the first root without checking that there is
    // one.
    ASSERT_TRUE(r.ok()) << r.faults.front().ToString();
    World world;
    // The root moves into the world here. The pointers taken below lead into that tree and are
    // usable only while the world lives.
    GameObject& hall = world.AddRoot(std::move(r.roots.front()));
    GameObject* door = hall.Find("Door");
    ASSERT_NE(door, nullptr);
    auto* d = door->GetComponent<Door>();
    EXPECT_TRUE(d->awake);
    EXPECT_EQ(door->tag(), "item");
    // The file gives the layer by name, and the object holds its index.
    EXPECT_EQ(door->layer(), 2);
    EXPECT_FLOAT_EQ(d->speed, 2.5f);
    EXPECT_EQ(d->kind, DoorKind::Vault);
    EXPECT_EQ(d->panel.get(), hall.Find("Door/Panel"));
    // An inactive object can still be the target of a reference.
    EXPECT_FALSE(d->panel->activeInHierarchy());
    EXPECT_EQ(d->twin.get(), hall.Find("Door2")->GetComponent<Door>());
    EXPECT_EQ(d->codes, (std::vector<int>{1, 2}));
    // The binding was read as text, so invoking it shows that the target, the component and the
    // method were all found. The counter must rise on Door2, not on the door that owns the event.
    d->onOpen.Invoke();
    EXPECT_EQ(d->twin->opened, 1);
}

TEST_F(SceneFiles, EveryFaultIsReportedWithFileObjectAndFieldAndBuildsNothing) {
    // Object and field must match exactly, but message is only a fragment to be found in the text.
    // Both are empty where the fault concerns the file as a whole, as with 1e400, which exceeds
    // the largest double (about 1.8e308) and is refused as bad JSON before any object is known.
    struct Case {
        const char* what;
        const char* text;
        const char* object;
        const char* field;
        const char* message;
    } cases[] = {
        {"bad JSON", R"({"objects": [)", "", "", "bad JSON"},
        {"a number past a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "",
         "", "bad JSON"},
        {"no objects", R"({"things": []})", "", "", "objects"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A",
         "components[0]", "unknown component type"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Door", "sped": 1}]}]})", "A",
         "Door.sped", "unknown field"},
        {"wrong value type",
         R"({"objects": [{"name": "A", "components": [{"type": "Door", "speed": "fast"}]}]})", "A",
         "Door.speed", "expected a number"},
        {"bad enum name",
         R"({"objects": [{"name": "A", "components": [{"type": "Door", "kind": "Revolving"}]}]})",
         "A", "Door.kind", "not a value of DoorKind"},
        {"broken reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Door", "panel": "A/Missing"}]}]})",
         "A", "Door.panel", "no object at path 'A/Missing'"},
        {"reference to the wrong component",
         R"({"objects": [{"name": "A", "components": [{"type": "Door", "twin": "B"}]}, {"name": "B"}]})",
         "A", "Door.twin", "no component"},
        {"duplicate path", R"({"objects": [{"name": "A"}, {"name": "A"}]})", "A", "",
         "duplicate path"},
        {"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", "A", "layer",
         "unknown layer"},
        {"binding to a missing method",
         R"({"objects": [{"name": "A", "components": [{"type": "Door", "onOpen": [{"target": "A", "component": "Door", "method": "Slam"}]}]}]})",
         "A", "Door.onOpen", "no method 'Slam'"},
        {"missing prefab", R"({"objects": [{"name": "A", "prefab": "Prefabs/Nowhere"}]})", "A",
         "prefab", "does not load"},
    };
    for (const auto& c : cases) {
        LoadResult r = SceneLoader().LoadText(c.text, "case.json");
        EXPECT_TRUE(r.roots.empty()) << c.what;
        // Stops the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(r.faults.empty()) << c.what;
        const LoadFault& f = r.faults.front();
        // Holds for the missing prefab too: the fault names the file that asked for it.
        EXPECT_EQ(f.file, "case.json") << c.what;
        EXPECT_EQ(f.object, c.object) << c.what;
        EXPECT_EQ(f.field, c.field) << c.what;
        EXPECT_NE(f.message.find(c.message), std::string::npos) << c.what << ": " << f.message;
    }
}

// The prefab writes its reference as Door/Panel, from its own root name. The instances are called
// D1 and D2, so the path must be resolved inside the prefab and then carried over to each copy.
TEST_F(SceneFiles, PrefabInstancesTakeOverridesAndKeepTheirInnerReferences) {
    Write("Prefabs/Door", R"({"objects": [{"name": "Door", "components": [
        {"type": "Door", "speed": 1, "panel": "Door/Panel"}],
        "children": [{"name": "Panel"}, {"name": "Frame"}]}]})");
    LoadResult r = SceneLoader().LoadText(R"({"objects": [
        {"name": "D1", "prefab": "Prefabs/Door", "position": [3, 0, 0],
         "components": [{"type": "Door", "speed": 4}],
         "overrides": {"Frame": {"active": false}}},
        {"name": "D2", "prefab": "Prefabs/Door"}]})",
                                          "level.json");
    ASSERT_TRUE(r.ok()) << r.faults.front().ToString();
    World world;
    GameObject& d1 = world.AddRoot(std::move(r.roots[0]));
    GameObject& d2 = world.AddRoot(std::move(r.roots[1]));
    auto* door1 = d1.GetComponent<Door>();
    EXPECT_EQ(d1.GetComponents<Door>().size(), 1u) << "the entry changes, it does not add";
    EXPECT_FLOAT_EQ(door1->speed, 4.f);
    // The second instance keeps the prefab's speed of 1, so the 4 given to D1 was not written into
    // the shared prefab.
    EXPECT_FLOAT_EQ(d2.GetComponent<Door>()->speed, 1.f);
    // Each door must point at the Panel of its own copy, neither the other instance's nor the
    // prefab's.
    EXPECT_EQ(door1->panel.get(), d1.FindChild("Panel"));
    EXPECT_EQ(d2.GetComponent<Door>()->panel.get(), d2.FindChild("Panel"));
    EXPECT_FALSE(d1.FindChild("Frame")->activeSelf());
    EXPECT_TRUE(d2.FindChild("Frame")->activeSelf());
}

TEST_F(SceneFiles, APrefabThatIncludesItselfIsAFaultNotARecursion) {
    Write(
        "Prefabs/Loop",
        R"({"objects": [{"name": "L", "children": [{"name": "In", "prefab": "Prefabs/Loop"}]}]})");
    // Loading gives null, and the reasons are asked for separately under the same resource path.
    EXPECT_EQ(Resources::Load("Prefabs/Loop"), nullptr);
    EXPECT_FALSE(Resources::FaultsOf("Prefabs/Loop").empty());
}

// A scene file names prefabs to read and navigation caches to write over: a name that leaves
// its folder would reach any file the user can read or write.
TEST_F(SceneFiles, NamesThatLeaveTheirFolderAreFaultsNamingTheField) {
    // Moves the root one level down, so that outside.json lies beside it. Prefabs/../../outside
    // goes down one folder and up two, which ends at that file.
    Resources::SetRoot(root / "res");
    root.Write("outside.json", R"({"objects": [{"name": "Stolen"}]})");
    const std::string outside = (root / "outside").string();
    struct Case {
        std::string component;  // the one component of the scene's object
        const char* field;
    };
    const Case cases[] = {
        {R"("prefab": "../outside")", "prefab"},
        {R"("prefab": ")" + outside + R"(")", "prefab"},
        {R"("prefab": "Prefabs/../../outside")", "prefab"},
        {R"("components": [{"type": "NavMeshSurface", "cacheFile": "../../.bashrc"}])",
         "NavMeshSurface.cacheFile"},
        {R"("components": [{"type": "NavMeshSurface", "cacheFile": "/home/p/.bashrc"}])",
         "NavMeshSurface.cacheFile"},
        {R"("components": [{"type": "NavMeshSurface", "cacheFile": "Maps/../../x"}])",
         "NavMeshSurface.cacheFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Keeps a result cached by one case from answering the next.
        Resources::ClearCache();
        World world;
        const LoadResult r = SceneLoader().LoadText(
            R"({"objects": [{"name": "A", )" + c.component + "}]}", "s.json");
        ASSERT_FALSE(r.ok());
        const std::string fault = r.faults.front().ToString();
        EXPECT_NE(fault.find("s.json"), std::string::npos) << fault;
        EXPECT_NE(fault.find(c.field), std::string::npos) << fault;
        // The word may be in any of the faults, so they are joined first. The cacheFile values do
        // not contain it, so there it has to come from the message itself.
        std::string all;
        for (const auto& f : r.faults) all += f.ToString() + "\n";
        EXPECT_NE(all.find("outside"), std::string::npos) << all;
    }
    // The counterpart: a relative name that stays below its folder is accepted, so the faults
    // above are not a refusal of every cacheFile.
    const LoadResult inside = SceneLoader().LoadText(
        R"({"objects": [{"name": "A", "components": [{"type": "NavMeshSurface", "cacheFile": "Maps/A.navmesh"}]}]})",
        "s.json");
    EXPECT_TRUE(inside.ok());
}

// A whole number is read whole or refused: 4294967298 in an int field is not 2.
TEST_F(SceneFiles, WholeNumbersAnIntCannotHoldAreFaultsNotTruncated) {
    // -2147483649 is one below the smallest int, 1e300 is a valid double far past the range, and
    // 2.5 has a fraction.
    for (const char* codes : {"[4294967298]", "[-2147483649]", "[1e300]", "[2.5]"}) {
        SCOPED_TRACE(codes);
        const LoadResult r = SceneLoader().LoadText(
            std::string(R"({"objects": [{"name": "A", "components": [{"type": "Door", "codes": )") +
                codes + "}]}]}",
            "s.json");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.faults.front().message.find("whole number"), std::string::npos)
            << r.faults.front().ToString();
    }
    // 2147483647 is the largest int and must pass. 3.0 is written as a decimal but is whole, so it
    // reads as 3.
    const LoadResult r = SceneLoader().LoadText(
        R"({"objects": [{"name": "A", "components": [{"type": "Door", "codes": [2147483647, -5, 3.0]}]}]})",
        "s.json");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.roots[0]->GetComponent<Door>()->codes, (std::vector<int>{2147483647, -5, 3}));
}

TEST_F(SceneFiles, ABuildListNamingFilesOutsideTheScenesIsRefused) {
    root.Write("outside.json", R"({"objects": [{"name": "Stolen"}]})");
    // One bad entry refuses the whole list: "Start" does not save the list that also holds the
    // number 3.
    for (const char* list : {R"({"scenes": ["../outside"]})", R"({"scenes": ["/etc/passwd"]})",
                             R"({"scenes": ["Start", 3]})", R"({"scenes": [""]})"}) {
        SCOPED_TRACE(list);
        root.Write("scenes/build.json", list);
        // A new world for each list, so nothing read from an earlier one can affect the result.
        World world;
        EXPECT_FALSE(world.scenes().LoadBuildList());
    }
}

TEST_F(SceneFiles, AsyncLoadsHoldActivationUntilReleased) {
    // Scene indices are positions in this list, so 0 is Start and 1 is Next.
    root.Write("scenes/build.json", R"({"scenes": ["Start", "Next"]})");
    root.Write("scenes/Start.json", R"({"objects": [{"name": "Old"}]})");
    root.Write("scenes/Next.json", R"({"objects": [{"name": "New"}]})");
    World world;
    world.scenes().LoadScene(0);
    // The load is requested above, and a step is run before the scene is looked for, even one of
    // zero length.
    world.Step(0.f);
    ASSERT_NE(world.Find("Old"), nullptr);
    auto op = world.scenes().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Several steps give the load time to finish reading. While activation is held, progress rests
    // at 0.9, isDone stays false and the old scene remains in the world.
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(world.Find("Old"), nullptr);
    op->allowSceneActivation = true;
    // A single step after the release completes the swap: the old objects go, the new ones arrive
    // and the active index changes.
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_NE(world.Find("New"), nullptr);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
}

// Components and overrides both write panel and onOpen on the same Door, and the overrides win.
// References are looked up by path, so the earlier D/Panel and its binding must be dropped and not
// applied late over the newer values.
TEST_F(SceneFiles, AFieldWrittenTwiceInOneFileKeepsTheLastValueAndItsReferences) {
    Write("Prefabs/Door", R"({"objects": [{"name": "Door", "components": [{"type": "Door"}],
        "children": [{"name": "Panel"}, {"name": "Frame"}]}]})");
    LoadResult r = SceneLoader().LoadText(R"({"objects": [
        {"name": "D", "prefab": "Prefabs/Door",
         "components": [{"type": "Door", "panel": "D/Panel", "onOpen": [{"target": "D", "component": "Door", "method": "Open"}]}],
         "overrides": {"": {"components": [{"type": "Door", "panel": "D/Frame", "onOpen": []}]}}}]})",
                                          "twice.json");
    ASSERT_TRUE(r.ok()) << r.faults.front().ToString();
    World world;
    GameObject& d = world.AddRoot(std::move(r.roots[0]));
    EXPECT_EQ(d.GetComponent<Door>()->panel.get(), d.FindChild("Frame"));
    EXPECT_TRUE(d.GetComponent<Door>()->onOpen.bindings.empty());
}

TEST_F(SceneFiles, ATreeNestedTooDeepIsAFaultNotAStackOverflow) {
    std::string text = R"({"objects": [)";
    // Each object opens inside the children of the one before, and the second loop closes them
    // all. The text is therefore well-formed JSON, and depth is the only thing to object to.
    for (int i = 0; i < 5000; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < 5000; ++i) text += "]}";
    text += "]}";
    LoadResult r = SceneLoader().LoadText(text, "deep.json");
    EXPECT_TRUE(r.roots.empty());
    ASSERT_FALSE(r.faults.empty());
    EXPECT_NE(r.faults.front().message.find("nested more than"), std::string::npos);
}
