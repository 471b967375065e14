/*
 * Adds the engine systems to a world one after another and hands the renderer a callback that
 * collects its overlay: the HUD's items first, then the help screen's.
 */
#include "platform/engine/EngineSystems.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/HelpScreen.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace lk {

void AddEngineSystems(World& world) {
    world.AddSystem<InputSystem>();  // before the HUD, which reads this frame's pointers
    world.AddSystem<ui::UiSystem>(world);
    auto& help = world.AddSystem<ui::HelpScreen>();
    world.AddSystem<PhysicsSystem>();
    world.AddSystem<NavigationSystem>();
    auto& render = world.AddSystem<RenderSystem>(world);
    // The callback holds references, so the world and the help screen must still exist whenever
    // the renderer calls it.
    render.SetOverlaySource([&world, &help](std::vector<OverlayItem>& items) {
        ui::AppendOverlay(world, Screen::size(), items);
        help.Append(Screen::size(), items);
    });
    world.AddSystem<AnimationSystem>();
    world.AddSystem<AudioSystem>();
}

}  // namespace lk
