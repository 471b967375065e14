/*
 * Keeps two lists of component pointers it does not own: surfaces waiting to be built, and agents
 * in the crowd. Enabling a component adds it and disabling takes it out. Surfaces wait until
 * navigation() drains their queue, while agents join at once. Update drains the queue first, then
 * calls BeforeStep on every listed agent, steps the crowd once, and calls AfterStep on every one.
 */
#include "platform/nav/NavigationSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/DataFile.h"
#include "platform/io/UserFolders.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk {

template <class T>
void InNavigation<T>::OnEnable() {
    if (NavigationSystem* system = NavigationSystem::Of(world())) {
        system->Add(static_cast<T&>(*this));
    } else {
        Log::Warning(TypeRegistry::Of(*this)->name() + " on " + gameObject().path() +
                     ": the world has no NavigationSystem; " + T::kWithoutNavigation);
    }
}

template <class T>
void InNavigation<T>::OnDisable() {
    if (NavigationSystem* system = NavigationSystem::Of(world()))
        system->Remove(static_cast<T&>(*this));
}

// The template bodies live in this file, so each component type deriving from InNavigation needs
// its instantiation here to link.
template class InNavigation<NavMeshSurface>;
template class InNavigation<NavMeshAgent>;

NavigationSystem* NavigationSystem::Of(const World* world) {
    return world ? world->GetSystem<NavigationSystem>() : nullptr;
}

Navigation& NavigationSystem::navigation() {
    while (!unbuilt_.empty()) {
        NavMeshSurface* surface = unbuilt_.front();
        // Leaves the queue before Build runs, so a nested call to navigation() would not build the
        // same surface twice.
        unbuilt_.erase(unbuilt_.begin());
        surface->Build(navigation_, CachePath(surface->cacheFile.path));
    }
    return navigation_;
}

std::filesystem::path NavigationSystem::CachePath(const std::string& cacheFile) const {
    if (cacheFile.empty() || !StaysInsideFolder(cacheFile)) return {};
    const std::filesystem::path folder =
        cacheDirectory_.empty() ? UserFolderPath(UserFolder::Cache) : cacheDirectory_;
    // With no folder the result stays empty; joining would give a bare relative name, resolved
    // against the working directory.
    return folder.empty() ? folder : folder / cacheFile;
}

void NavigationSystem::Update(float delta) {
    Navigation& nav = navigation();
    for (NavMeshAgent* agent : agents_) agent->BeforeStep(nav);
    nav.Update(delta);
    for (NavMeshAgent* agent : agents_) agent->AfterStep(nav, delta);
}

void NavigationSystem::Add(NavMeshSurface& surface) {
    unbuilt_.push_back(&surface);
}

void NavigationSystem::Remove(NavMeshSurface& surface) {
    std::erase(unbuilt_, &surface);
    // Uses navigation_ directly, since navigation() would build the other waiting surfaces just to
    // release this one.
    surface.Release(navigation_);
}

void NavigationSystem::Add(NavMeshAgent& agent) {
    const glm::vec3 at = agent.transform().position();
    agent.id_ = navigation_.AddAgent(at, agent.params());
    agent.pushed_ = agent.params();
    agent.placedAt_ = at;
    // An agent refused by a full crowd keeps an empty id and is never stepped.
    if (agent.id_) agents_.push_back(&agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    navigation_.RemoveAgent(agent.id_);
    agent.id_ = {};
    std::erase(agents_, &agent);
}

}  // namespace lk
