/*
 * Loads scenes in two steps: the file is parsed and built into detached objects at the call, and
 * ApplyPendingLoad later swaps them into the world. A caller inside the running scene is therefore
 * not destroyed in the middle of its own call; LoadSceneFileNow does both steps at once. There is
 * one pending slot, which a later successful load takes over. A load with faults leaves the active
 * scene and the pending one as they were.
 */
#include "platform/io/SceneManager.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/io/DataFile.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk {

bool SceneManager::LoadBuildList() {
    const auto file = Resources::Root() / "scenes" / "build.json";
    std::ifstream in(file);
    Json doc = in ? Json::parse(in, nullptr, false) : Json();
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error(file.string() + ": expected {\"scenes\": [names...]}");
        return false;
    }
    buildList_.clear();
    for (const auto& name : doc["scenes"]) {
        if (!name.is_string() || !StaysInsideFolder(name.get<std::string>())) {
            Log::Error(file.string() + ": scene names are names of files in scenes/");
            return false;
        }
        buildList_.push_back(name.get<std::string>());
    }
    return true;
}

std::filesystem::path SceneManager::FileOf(int index) const {
    // Does no range check; Build tests the index first.
    return Resources::Root() / "scenes" / (buildList_[index] + ".json");
}

bool SceneManager::Build(int index, Pending& pending) {
    // The list is read on first use and tried again while it is empty.
    if (buildList_.empty()) LoadBuildList();
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        Log::Error("LoadScene: no scene has index " + std::to_string(index));
        return false;
    }
    pending.index = index;
    pending.name = buildList_[index];
    pending.built = SceneLoader().LoadFile(FileOf(index));
    lastFaults_ = pending.built.faults;
    for (const auto& f : pending.built.faults) Log::Error(f.ToString());
    return pending.built.ok();
}

void SceneManager::LoadScene(int index) {
    auto pending = std::make_unique<Pending>();
    if (!Build(index, *pending)) return;
    pending_ = std::move(pending);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    auto pending = std::make_unique<Pending>();
    if (!Build(index, *pending)) {
        op->failed = true;
        op->isDone = true;
        return op;
    }
    // Built but not active; Activate moves it to 1.
    op->progress = 0.9f;
    pending->op = op;
    pending_ = std::move(pending);
    return op;
}

bool SceneManager::LoadSceneFileNow(const std::filesystem::path& file, int index) {
    Pending pending;
    pending.index = index;
    pending.name = file.stem().string();
    pending.built = SceneLoader().LoadFile(file);
    lastFaults_ = pending.built.faults;
    for (const auto& f : pending.built.faults) Log::Error(f.ToString());
    if (!pending.built.ok()) return false;
    // Drops a queued scene, which would otherwise replace this one at the next ApplyPendingLoad.
    pending_.reset();
    Activate(pending);
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    // Stays queued until activation is allowed.
    if (pending_->op && !pending_->op->allowSceneActivation) return;
    // Empties the slot first, so a listener that calls LoadScene during Activate queues a new
    // scene.
    std::unique_ptr<Pending> pending = std::move(pending_);
    Activate(*pending);
}

void SceneManager::Activate(Pending& pending) {
    world_.DestroyAllButSurvivors();
    activeIndex_ = pending.index;
    activeName_ = pending.name;
    for (auto& root : pending.built.roots) world_.AddRoot(std::move(root));
    if (pending.op) {
        pending.op->progress = 1.f;
        pending.op->isDone = true;
    }
    Log::Info("scene '" + activeName_ + "' loaded");
    // Iterates over a copy, so a listener may change the list.
    const auto listeners = loaded_;
    for (const auto& l : listeners) l(activeIndex_);
}

}  // namespace lk
