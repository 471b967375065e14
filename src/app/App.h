#pragma once
// Start-up shared by every way the game runs: resources, settings, random seed, engine systems.
#include <vector>
#include "app/CommandLine.h"

#include "platform/input/InputEvents.h"
#include "platform/scene/World.h"

namespace lk::app {

// Prepares the process-wide services; false when the resources cannot be read.
// Fails too when the data folder cannot be written.
bool StartServices(const Options& options);
// False when the preferences could not be written.
bool StopServices();
// Adds the engine systems to a world the game runs in. A run with a data folder of its own
// (--data-dir, or a scenario's temporary one) keeps its navigation caches there too.
void AddRunSystems(World& world);
// Loads the scene the command line asks for; false (logged) when it does not load.
bool LoadStartScene(World& world, const Options& options);
// While alive, the player's settings (PlayerSettings) apply to this world at once: the master
// volume, and the field of view of the main camera of every scene that becomes active.
class PlayerSettingsApplied {
public:
    explicit PlayerSettingsApplied(World& world);
    ~PlayerSettingsApplied();
    PlayerSettingsApplied(const PlayerSettingsApplied&) = delete;
    PlayerSettingsApplied& operator=(const PlayerSettingsApplied&) = delete;

private:
    int listener_;
};
// Hands the window's input events of this frame to the input system.
void FeedInput(const std::vector<InputEvent>& events);

int RunHeadless(const Options& options);
int RunCheck(const Options& options);
int RunWindow(const Options& options);

}  // namespace lk::app
