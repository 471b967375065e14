#pragma once
// The engine systems every world of the game runs with, in their order: input, the HUD and its
// help screen, physics, navigation, rendering (with the HUD as its overlay), animation, audio.
// Headless worlds run them all; only the frame sink and the audio device are missing.
namespace lk {

class World;

void AddEngineSystems(World& world);

}  // namespace lk
