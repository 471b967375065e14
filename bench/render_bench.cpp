// Frame cost of a demo room: floor, walls, a ceiling lamp, the torch, a dozen objects, a sign and
// a HUD. Building the frame from the scene runs anywhere; drawing it needs a display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench/render_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchWindow.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/World.h"
#include "platform/window/Window.h"

namespace {

using namespace lk;

// Despite the name, any mesh kind can be placed. Each call makes a material of its own, so
// recolouring one object later leaves the others alone, and twelve props mean twelve separate
// materials.
void AddBox(World& world, const char* name, MeshKind mesh, glm::vec3 at, glm::vec3 scale,
            glm::vec4 color) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    Material m;
    m.color = color;
    r.materials = {std::make_shared<Material>(m)};
}

// Fills an empty world with the fixed content that both benchmarks measure, and gives the system
// its HUD. Changing anything here shifts the figures of both, so results from before and after
// can't be compared.
void BuildDemoRoom(World& world, RenderSystem& system) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 1.6f, -4});
    cameraObject.transform().SetEulerAngles({10, 0, 0});
    cameraObject.AddComponent<Camera>();
    // The torch sits on the camera's own object, so it shares the camera's position and its 10
    // degree tilt.
    auto& torch = cameraObject.AddComponent<Light>();
    torch.type = LightType::Spot;
    torch.spotAngle = 50;
    torch.range = 12;

    auto& settings = world.CreateObject("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.ambientColor = glm::vec3(0.05f);

    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    auto& main = sun.AddComponent<Light>();
    main.type = LightType::Directional;
    main.intensity = 0.4f;
    GameObject& lamp = world.CreateObject("Lamp");
    lamp.transform().SetPosition({0, 3.5f, 2});
    lamp.AddComponent<Light>().range = 8;

    // The side walls are centred on z = 2 and 10 deep, so they run from z = -3 to 7. The side
    // towards the camera, at z = -4, has no wall, which leaves the view into the room open.
    AddBox(world, "Floor", MeshKind::Plane, {0, 0, 2}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    AddBox(world, "Ceiling", MeshKind::Box, {0, 4, 2}, {10, 0.1f, 10}, {0.4f, 0.4f, 0.4f, 1});
    AddBox(world, "WallN", MeshKind::Box, {0, 2, 7}, {10, 4, 0.2f}, {0.6f, 0.55f, 0.5f, 1});
    AddBox(world, "WallW", MeshKind::Box, {-5, 2, 2}, {0.2f, 4, 10}, {0.5f, 0.55f, 0.6f, 1});
    AddBox(world, "WallE", MeshKind::Box, {5, 2, 2}, {0.2f, 4, 10}, {0.5f, 0.55f, 0.6f, 1});
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule};
    for (int i = 0; i < 12; ++i) {
        // Kinds repeat every 4 props and depths every 3, so all twelve pairings occur once. The
        // row runs from x = -3.5 at i = 0 to 4.2 at i = 11, while red rises from 0.2 to 0.75 and
        // blue falls from 0.8 to 0.25.
        AddBox(world, "Prop", kinds[i % 4], {-3.5f + 0.7f * i, 0.5f, 1.0f + (i % 3)},
               {0.5f, 0.5f, 0.5f}, {0.2f + 0.05f * i, 0.5f, 0.8f - 0.05f * i, 1});
    }
    GameObject& sign = world.CreateObject("Sign");
    sign.transform().SetPosition({0, 3, 6.8f});
    auto& text = sign.AddComponent<TextMesh>();
    text.text = "EXIT";
    text.characterSize = 0.5f;
    // All the props share one name, so this outlines a single one of them. It must come after the
    // loop, as the lookup result is used without a check.
    world.Find("Prop")->AddComponent<Outline>().innerGlow = 0.5f;

    // The lambda captures nothing, so it stays valid after this function returns. Positions are
    // absolute and laid out for 1280 x 720.
    system.SetOverlaySource([](std::vector<OverlayItem>& overlay) {
        OverlayItem panel;
        panel.position = {20, 20};
        panel.size = {220, 48};
        panel.shape = OverlayShape::Rounded;
        panel.cornerRadius = 12;
        panel.color = {0, 0, 0, 0.5f};
        OverlayItem label;
        label.kind = OverlayKind::Text;
        label.text = "Tìm chìa khóa — 1/3";
        label.position = {20, 20};
        label.size = {220, 48};
        label.align = TextAlign::Center;
        label.anchor = TextAnchorY::Middle;
        OverlayItem stick;
        stick.shape = OverlayShape::Circle;
        stick.position = {60, 480};
        stick.size = {180, 180};
        stick.color = {1, 1, 1, 0.25f};
        OverlayItem hand;
        hand.kind = OverlayKind::Icon;
        hand.icon = "hand";
        hand.position = {1120, 540};
        hand.size = {120, 120};
        // The label has the panel's rectangle and follows it in the list, so its text is centred
        // on the panel.
        overlay.insert(overlay.end(), {panel, label, stick, hand});
    });
}

void BM_BuildFrameFromScene(benchmark::State& state) {
    // No window is opened here, so the size is set by hand.
    Screen::SetSize(1280, 720);
    World world;
    auto& system = world.AddSystem<RenderSystem>(world);
    BuildDemoRoom(world, system);
    for (auto _ : state) benchmark::DoNotOptimize(system.BuildFrame());
}
BENCHMARK(BM_BuildFrameFromScene);

// Arg 0: the plain room; 1: with night vision and the outline (the extra passes).
void BM_DrawFrame1280x720(benchmark::State& state) {
    std::unique_ptr<Window> window = OpenBenchWindow(state);
    if (!window) return;
    World world;
    auto& system = world.AddSystem<RenderSystem>(world);
    BuildDemoRoom(world, system);
    // Built once, outside the loop, so the timing covers only rendering and swapping.
    RenderFrame frame = system.BuildFrame();
    frame.effects.nightVision = state.range(0) == 1;
    // Both runs build the same scene with its outlined prop; arg 0 drops the outline from the
    // finished frame.
    if (state.range(0) == 0) frame.effects.outlines.clear();
    for (auto _ : state) {
        window->Render(frame);
        window->Swap();
    }
}
BENCHMARK(BM_DrawFrame1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

LK_DRAWN_BENCHMARK_MAIN()
