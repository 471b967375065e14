// Tests of the scene side of rendering: virtual cameras and the blender, main-camera rays,
// renderer bounds and materials, and the frame the render system builds from a world.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/io/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBlender.h"
#include "platform/render/Light.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NightVision.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

// Steps small worlds without a window and checks what the camera, the built frame and the loaded
// components end up holding. The camera tests switch virtual cameras on and off and read the main
// camera that the blender moves on each step. The frame tests call BuildFrame directly and look at
// its items, lights, outlines and settings, while the loader tests feed scene text to SceneLoader.
// Screen size and the material registry are static and outlive a test, so tests that depend on
// them set or clear them first.
void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// A main camera with a blender, and three virtual cameras (switched off) at x = 0, 10, 20.
class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the size in pixels, so that (640, 360) is the centre of the screen in the ray
        // test.
        Screen::SetSize(1280, 720);
        world.AddSystem<RenderSystem>(world);
        GameObject& main = world.CreateObject("Main Camera");
        main.SetTag("MainCamera");
        camera = &main.AddComponent<Camera>();
        blender = &main.AddComponent<CameraBlender>();
        // One second, which is ten frames of the default 0.1 s.
        blender->defaultBlend = 1.0f;
        // Position, yaw and field of view all differ (40, 50 and 60 degrees), so a test can tell
        // from the main camera which virtual camera it shows.
        for (int i = 0; i < 3; ++i) {
            GameObject& v = world.CreateObject("Cam" + std::to_string(i));
            v.transform().SetPosition({10.0f * i, 1.0f, 0.0f});
            v.transform().SetEulerAngles({0.0f, 90.0f * i, 0.0f});
            auto& vcam = v.AddComponent<VirtualCamera>();
            vcam.fieldOfView = 40.0f + 10.0f * i;
            // Left off, so that each test decides the order in which they are switched on.
            v.SetActive(false);
            slots.push_back(&v);
        }
    }
    // With the default delta, Frames(10) covers a whole blend.
    void Frames(int n, float delta = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(delta);
    }
    VirtualCamera* Slot(int i) { return slots[i]->GetComponent<VirtualCamera>(); }

    World world;
    Camera* camera = nullptr;
    CameraBlender* blender = nullptr;
    // Plain pointers in creation order; the objects belong to the world.
    std::vector<GameObject*> slots;
};

TEST_F(CameraRig, TheLiveCameraIsTheLastOneSwitchedOn) {
    EXPECT_EQ(VirtualCamera::Live(&world), nullptr);
    // The order 0, 2, 1 matches neither creation order nor its reverse, so the result can only
    // follow the switching.
    slots[0]->SetActive(true);
    slots[2]->SetActive(true);
    slots[1]->SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(&world), Slot(1));
    slots[1]->SetActive(false);  // back to the most recent of those still on
    EXPECT_EQ(VirtualCamera::Live(&world), Slot(2));
    // Slot 0 is still on but is the oldest, so it has to go off and on again to become the latest.
    slots[0]->SetActive(false);
    slots[0]->SetActive(true);  // switching on again makes it the latest
    EXPECT_EQ(VirtualCamera::Live(&world), Slot(0));
    Slot(2)->SetEnabled(false);
    Slot(2)->SetEnabled(true);  // enabling the component counts as switching on
    EXPECT_EQ(VirtualCamera::Live(&world), Slot(2));
    // Live answers at once, whereas the blender takes up the live camera when the world steps.
    Frames(1);
    EXPECT_EQ(blender->liveCamera(), Slot(2));
}

TEST_F(CameraRig, TheFirstLiveCameraCutsAndLaterOnesBlendOverTheBlendTime) {
    slots[0]->SetActive(true);
    // With no earlier view to blend from, a single frame puts the camera in place.
    Frames(1);
    ExpectVecNear(camera->transform().position(), {0, 1, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    slots[1]->SetActive(true);
    Frames(1);  // the switch frame: the blend starts here
    EXPECT_TRUE(blender->isBlending());
    // The switch frame counts as time 0, so these five bring the blend to 0.5 s, and an easing
    // symmetric about the middle gives x = 5.
    Frames(5);  // half the blend time
    const glm::vec3 halfway = camera->transform().position();
    EXPECT_NEAR(halfway.x, 5.0f, 0.01f);  // eased in and out: symmetric about the middle
    // The lens blends along with the position, so its value lies between those of the two cameras.
    EXPECT_GT(camera->fieldOfView, 40.0f);
    EXPECT_LT(camera->fieldOfView, 50.0f);
    Frames(5);
    EXPECT_FALSE(blender->isBlending());
    ExpectVecNear(camera->transform().position(), {10, 1, 0});
    // Slot 1 has a yaw of 90 degrees, which turns forward from +Z to +X.
    ExpectVecNear(camera->transform().forward(), {1, 0, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);

    // After the blend the camera follows the live one as it moves.
    slots[1]->transform().SetPosition({10, 3, 4});
    Frames(1);
    ExpectVecNear(camera->transform().position(), {10, 3, 4});
}

TEST_F(CameraRig, BlendTimeZeroCutsAndPausedTimeHoldsTheBlend) {
    slots[0]->SetActive(true);
    Frames(1);
    // With a zero blend time, the switch frame itself must already show the new camera.
    blender->defaultBlend = 0.0f;
    slots[2]->SetActive(true);
    Frames(1);
    ExpectVecNear(camera->transform().position(), {20, 1, 0});

    blender->defaultBlend = 1.0f;
    // Slot 0 is on but older than slot 2; off and on makes it the latest and starts a new blend.
    slots[0]->SetActive(false);
    slots[0]->SetActive(true);
    // The switch frame and 0.2 s more, which leaves the blend under way when time is stopped.
    Frames(3);
    const glm::vec3 before = camera->transform().position();
    // Step is still called with 0.1 s, but scaled time stands still, and the blend must follow
    // scaled time.
    world.time().timeScale = 0.0f;
    Frames(5);
    ExpectVecNear(camera->transform().position(), before);
    world.time().timeScale = 1.0f;
    // Ten frames are more than the 0.8 s that remained.
    Frames(10);
    ExpectVecNear(camera->transform().position(), {0, 1, 0});
}

TEST_F(CameraRig, ASwitchInTheMiddleOfABlendStartsFromWhereTheCameraIs) {
    slots[0]->SetActive(true);
    Frames(1);
    slots[1]->SetActive(true);
    Frames(6);
    const float x = camera->transform().position().x;
    // Makes sure that the first blend has really left x = 0; otherwise the check for no jump would
    // prove nothing.
    ASSERT_GT(x, 1.0f);
    slots[2]->SetActive(true);
    Frames(1);  // no jump on the switch frame
    EXPECT_NEAR(camera->transform().position().x, x, 1e-3f);
    // The new blend takes its full second, from the place where the old one was interrupted.
    Frames(10);
    ExpectVecNear(camera->transform().position(), {20, 1, 0});
}

TEST_F(CameraRig, AViewportRayThroughTheCentreGoesAlongTheCameraForward) {
    // The camera is posed by hand and the world is not stepped, so the blender gets no chance to
    // move it.
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetEulerAngles({30, 45, 0});  // pitched down, turned right
    EXPECT_EQ(Camera::main(), camera);
    // Viewport coordinates run from 0 to 1, so this is the same point as the pixel (640, 360)
    // below.
    const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f});
    ExpectVecNear(centre.direction, camera->transform().forward());
    const Ray pixel = camera->ScreenPointToRay({640, 360});
    ExpectVecNear(pixel.direction, camera->transform().forward());
    // A point one metre to the camera's right shows right of the centre, at mid height.
    const glm::vec3 p = camera->WorldToViewportPoint(camera->transform().position() +
                                                     camera->transform().forward() * 5.0f +
                                                     camera->transform().right());
    EXPECT_GT(p.x, 0.5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    // z is the depth along the camera's forward, not the straight distance, which would be about
    // 5.1.
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
}

// ---- Renderers and the frame --------------------------------------------------------------

class RenderWorld : public ::testing::Test {
protected:
    void SetUp() override { system = &world.AddSystem<RenderSystem>(world); }
    World world;
    RenderSystem* system = nullptr;
};

TEST_F(RenderWorld, RendererBoundsAreInWorldSpace) {
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({0, 0, 10});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& pillar = world.CreateObject("Pillar", &parent);
    pillar.transform().SetLocalPosition({1, 0, 0});
    auto& renderer = pillar.AddComponent<MeshRenderer>();
    renderer.mesh = MeshKind::Cylinder;
    const Bounds b = renderer.bounds();
    // The parent's scale also stretches the local offset: 10 along Z from the parent, and 2 * 1
    // along X.
    ExpectVecNear(b.center(), {2, 0, 10});
    // Halved by the parent's scale of 2, this is a cylinder with radius 0.5 and height 2 in its
    // own space.
    ExpectVecNear(b.extents(), {1, 2, 1});

    GameObject& sign = world.CreateObject("Sign");
    auto& text = sign.AddComponent<TextMesh>();
    text.text = "EXIT";
    text.characterSize = 1.0f;
    // A loose lower bound for four letters of size 1, so the test does not depend on exact glyph
    // widths.
    EXPECT_GT(text.bounds().size().x, 1.5f);
    EXPECT_NEAR(text.bounds().center().y, 0.0f, 1e-3f);
}

TEST_F(RenderWorld, TheFrameHoldsWhatIsSwitchedOnAndTheLastMaterialShows) {
    // The registry is shared by all worlds, so entries from an earlier test must go first.
    Materials::Clear();
    const MaterialRef frame = Materials::Register("Frame", {{0.2f, 0.2f, 0.2f, 1}});
    const MaterialRef armed = Materials::Register("Armed", {{1, 0, 0, 1}});
    GameObject& button = world.CreateObject("Button");
    auto& body = button.AddComponent<MeshRenderer>();
    // The order matters: the last entry is the one that shows, so the item below must be red.
    body.materials = {frame, armed};
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<MeshRenderer>();
    // The two ways of being off, an inactive object here and a disabled component below, must both
    // keep a renderer out of the frame.
    hidden.SetActive(false);
    GameObject& off = world.CreateObject("Off");
    off.AddComponent<MeshRenderer>().SetEnabled(false);

    GameObject& sun = world.CreateObject("Sun");
    auto& main = sun.AddComponent<Light>();
    main.type = LightType::Directional;
    main.intensity = 0.9f;
    // A light shines along its object's forward, and a pitch of 90 degrees turns that to -Y.
    sun.transform().SetEulerAngles({90, 0, 0});  // shining straight down
    GameObject& torch = world.CreateObject("Torch");
    auto& spot = torch.AddComponent<Light>();
    spot.type = LightType::Spot;
    torch.transform().SetPosition({0, 1.5f, 0});

    RenderFrame f = system->BuildFrame();
    // One renderer gives one item even with two materials. The assert also guards the indexing
    // that follows.
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_EQ(f.items[0].material.color, glm::vec4(1, 0, 0, 1));
    ASSERT_TRUE(f.hasMainLight);
    EXPECT_FLOAT_EQ(f.mainLight.intensity, 0.9f);
    ExpectVecNear(f.mainLight.direction, {0, -1, 0});
    // The directional light is held as the main light and not repeated here, so only the torch is
    // listed.
    ASSERT_EQ(f.lights.size(), 1u);
    ExpectVecNear(f.lights[0].position, {0, 1.5f, 0});

    // A shared material changed once shows on every renderer that uses it.
    armed->textureOffset = {0.5f, 0.0f};
    body.materials = {frame, armed};
    f = system->BuildFrame();
    EXPECT_EQ(f.items[0].material.textureOffset, glm::vec2(0.5f, 0.0f));
    // The sun is still on, but being the main light it does not appear in this list.
    torch.SetActive(false);
    EXPECT_TRUE(system->BuildFrame().lights.empty());
}

// The frame leaves out what lies wholly outside the view: behind, beside, beyond the far plane.
// Whatever reaches into it stays, even when its centre is outside, and so do its outlines.
TEST_F(RenderWorld, TheFrameHoldsOnlyWhatTheCameraMaySee) {
    Screen::SetSize(1280, 720);
    GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    // The camera stays at the origin looking along +Z, and the positions below are chosen for that
    // view.
    eye.AddComponent<Camera>().farClipPlane = 100.0f;
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 scale;
        bool drawn;
    };
    // BeyondFar lies past the far plane at 100. LongWallBeside is centred out of view, but its
    // width of 70 reaches back towards the axis: a mesh one unit wide would run from x = 5 to 75.
    // AroundTheEye encloses the camera.
    const Case cases[] = {
        {"Ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"Behind", {0, 0, -10}, {1, 1, 1}, false},
        {"FarRight", {60, 0, 10}, {1, 1, 1}, false},
        {"BeyondFar", {0, 0, 120}, {1, 1, 1}, false},
        {"LongWallBeside", {40, 0, 10}, {70, 1, 1}, true},
        {"AroundTheEye", {0, 0, 0}, {50, 50, 50}, true},
    };
    for (const Case& c : cases) {
        GameObject& object = world.CreateObject(c.name);
        object.transform().SetPosition(c.position);
        object.transform().SetLocalScale(c.scale);
        object.AddComponent<MeshRenderer>();
        // An outline on each object, so that one left behind by a dropped object would upset the
        // count at the end.
        object.AddComponent<Outline>();
    }
    const RenderFrame f = system->BuildFrame();
    std::vector<glm::vec3> drawnAt;
    // Column 3 of the model matrix is the translation. It identifies the object, because no two
    // cases share a position.
    for (const DrawItem& item : f.items) drawnAt.push_back(glm::vec3(item.model[3]));
    for (const Case& c : cases) {
        // Exact comparison works because the objects have no parent and their positions are whole
        // numbers.
        const bool drawn = std::find(drawnAt.begin(), drawnAt.end(), c.position) != drawnAt.end();
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
    EXPECT_EQ(f.effects.outlines.size(), f.items.size());
}

TEST_F(RenderWorld, EffectsAndSettingsReachTheFrame) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>().farClipPlane = 150.0f;
    auto& filter = cameraObject.AddComponent<NightVision>();
    // The component is present but disabled, so the frame must follow its enabled state and not
    // its mere presence.
    filter.SetEnabled(false);

    GameObject& crate = world.CreateObject("Crate");
    GameObject& lid = world.CreateObject("Lid", &crate);
    crate.AddComponent<MeshRenderer>();
    lid.AddComponent<MeshRenderer>();
    // The outline sits on the crate alone, yet covers the lid as its child.
    auto& glow = crate.AddComponent<Outline>();
    glow.innerGlow = 0.4f;

    auto& settings = world.CreateObject("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.ambientColor = {0, 0, 0};

    RenderFrame f = system->BuildFrame();
    EXPECT_FALSE(f.effects.nightVision);
    EXPECT_FLOAT_EQ(f.camera.farClip, 150.0f);
    ASSERT_EQ(f.effects.outlines.size(), 2u);  // the crate and its lid
    // Both entries come from the crate's single Outline, so the second carries its glow too.
    EXPECT_FLOAT_EQ(f.effects.outlines[1].glow, 0.4f);
    EXPECT_TRUE(f.fog.enabled);
    EXPECT_EQ(f.ambient, glm::vec3(0.0f));

    filter.SetEnabled(true);
    // With the lid off, its outline goes as well, which leaves the crate's.
    lid.SetActive(false);
    f = system->BuildFrame();
    EXPECT_TRUE(f.effects.nightVision);
    EXPECT_EQ(f.effects.outlines.size(), 1u);

    int sent = 0;
    // Counts only frames with exactly one item, which is the crate now that the lid is off.
    system->SetFrameSink([&](const RenderFrame& frame) { sent += frame.items.size() == 1; });
    // The source appends to the list it is handed, and one empty entry is enough to show that it
    // was called.
    system->SetOverlaySource([](std::vector<OverlayItem>& overlay) { overlay.emplace_back(); });
    EXPECT_EQ(system->BuildFrame().overlay.size(), 1u);
    world.Step(0.02f);
    // One BuildFrame and one Step have run since the sink was set, so the count of 1 shows that
    // they do not both send.
    EXPECT_EQ(sent, 1);
}

TEST(RenderScene, RenderComponentsLoadFromSceneData) {
    Materials::Clear();
    // Registered before loading, so that the name in the scene text has something to refer to.
    Materials::Register("Belt", {});
    // The Belt object mixes the two forms of material, one given by name and one written in place.
    // The other objects cover enum names, colours with three and four components, and a disabled
    // component.
    const char* scene = R"({"objects": [
        {"name": "Belt", "components": [
            {"type": "MeshRenderer", "mesh": "Plane", "sortingOrder": -1,
             "materials": ["Belt", {"color": [1, 0, 0], "pattern": "Stripes"}]}]},
        {"name": "Torch", "components": [
            {"type": "Light", "lightType": "Spot"}]},
        {"name": "Lamp", "components": [
            {"type": "Light", "intensity": 0.5, "range": 4, "color": [1, 0.5, 0, 1]}]},
        {"name": "Sign", "components": [
            {"type": "TextMesh", "text": "EXIT", "alignment": "Left", "anchor": "Bottom"}]},
        {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 70},
            {"type": "CameraBlender", "defaultBlend": 0.5}, {"type": "NightVision", "enabled": false},
            {"type": "Outline", "innerGlow": 0.2, "color": [0, 1, 0, 1]},
            {"type": "VirtualCamera", "farClipPlane": 200},
            {"type": "RenderSettings", "fog": true, "fogColor": [0.1, 0.1, 0.1]}]}]})";
    const LoadResult result = SceneLoader().LoadText(scene, "test");
    // Adds a failure per fault with its text, so a broken field is named and not merely counted.
    for (const LoadFault& fault : result.faults) ADD_FAILURE() << fault.ToString();
    ASSERT_EQ(result.roots.size(), 5u);
    const auto* belt = result.roots[0]->GetComponent<MeshRenderer>();
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->mesh, MeshKind::Plane);
    EXPECT_EQ(belt->sortingOrder, -1);
    ASSERT_EQ(belt->materials.size(), 2u);
    EXPECT_EQ(belt->materials[0], Materials::Find("Belt"));  // shared by name
    // The scene gives three colour components, and the missing alpha becomes 1.
    EXPECT_EQ(belt->materials[1]->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(belt->materials[1]->pattern, SurfacePattern::Stripes);
    EXPECT_FLOAT_EQ(result.roots[2]->GetComponent<Light>()->range, 4.0f);
    EXPECT_EQ(result.roots[3]->GetComponent<TextMesh>()->anchor, TextAnchorY::Bottom);
    EXPECT_FLOAT_EQ(result.roots[4]->GetComponent<VirtualCamera>()->farClipPlane, 200.0f);

    // Copies share named materials and keep in-place ones.
    const auto copy = CloneDetached(*result.roots[0]);
    // Compares references: the copy must point at the registered material itself, while the
    // in-place one is compared by colour.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->materials[0], Materials::Find("Belt"));
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->materials[1]->color, glm::vec4(1, 0, 0, 1));
}

TEST(RenderScene, BadMaterialsAndEnumsAreReportedWithTheirField) {
    Materials::Clear();
    const char* scene = R"({"objects": [{"name": "Box", "components": [
        {"type": "MeshRenderer", "mesh": "Teapot",
         "materials": ["NoSuchMaterial", {"colour": [1, 0, 0]}, 7]}]}]})";
    const LoadResult result = SceneLoader().LoadText(scene, "bad");
    // The four faults are the unknown mesh, the unknown material name, the unknown key "colour"
    // and the number 7. All are reported in one load, so the first does not end it.
    ASSERT_EQ(result.faults.size(), 4u);
    for (const LoadFault& fault : result.faults) {
        EXPECT_EQ(fault.object, "Box");
        // rfind with position 0 looks only at the start, so this checks that the field begins with
        // the component's name.
        EXPECT_EQ(fault.field.rfind("MeshRenderer.", 0), 0u) << fault.field;
    }
}

}  // namespace
}  // namespace lk

#include "platform/render/RenderTweens.h"

TEST(RenderTweens, LightIntensityAndTextureOffsetReachTheirEndsAndStopWithTheirOwner) {
    lk::World world;
    lk::GameObject& lamp = world.CreateObject("Lamp");
    auto& light = lamp.AddComponent<lk::Light>();
    light.intensity = 0.1f;
    // Linear easing makes the halfway value plain arithmetic: 0.1 + 0.8 / 2 = 0.5.
    lk::RenderTweens::Intensity(light, 0.9f, 1.f).SetEase(lk::Ease::Linear);
    // The test holds its own reference, so the material can still be read after the belt is gone.
    auto material = std::make_shared<lk::Material>();
    lk::GameObject& belt = world.CreateObject("Belt");
    auto& owner = belt.AddComponent<lk::Light>();
    // A material is not part of the scene, so the tween is tied to a component on the belt and
    // ends with it.
    lk::RenderTweens::TextureOffset(owner, material, {0, 2}, 2.f).SetEase(lk::Ease::Linear);
    // Half a second: the light is halfway through its 1 s, and the offset a quarter of the way to
    // 2, which is also 0.5.
    for (int i = 0; i < 30; ++i) world.Step(1.f / 60.f);
    EXPECT_NEAR(light.intensity, 0.5f, 0.02f);
    EXPECT_NEAR(material->textureOffset.y, 0.5f, 0.02f);
    lk::Destroy(&belt);
    // In total 1.5 s. The light's tween has ended and holds 0.9, while a scroll that outlived the
    // belt would have reached 1.5.
    for (int i = 0; i < 60; ++i) world.Step(1.f / 60.f);
    EXPECT_FLOAT_EQ(light.intensity, 0.9f);
    EXPECT_NEAR(material->textureOffset.y, 0.5f, 0.03f) << "the belt is gone: the scroll stops";
}
