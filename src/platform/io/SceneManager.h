#pragma once
// Scenes by build index (resources/scenes/build.json lists their names: 0 start-up, 1 menu,
// 2 game). A load ends every object not marked to survive scene loads and builds the new scene.
//
// LoadScene takes effect at the end of the current frame. LoadSceneAsync builds the scene at
// once but holds it until allowSceneActivation is true, as a menu does with the game scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/SceneLoader.h"
#include "platform/scene/WorldPart.h"

namespace lk {

class World;

struct AsyncOperation {
    bool allowSceneActivation = true;
    float progress = 0.f;  // 0.9 while built and held, 1 once active
    bool isDone = false;
    bool failed = false;
};

class SceneManager : public WorldPart {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Scene names by index, from resources/scenes/build.json; false when it does not load.
    bool LoadBuildList();
    const std::vector<std::string>& buildList() const { return buildList_; }

    void LoadScene(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    // Loads a scene file at once (tests, fixtures, the scenario runner). False on faults.
    bool LoadSceneFileNow(const std::filesystem::path& file, int index = -1);

    int activeSceneIndex() const { return activeIndex_; }
    bool loading() const { return pending_ != nullptr; }  // a load waits (held, or this frame)
    const std::string& activeSceneName() const { return activeName_; }

    // Called with the index of each scene that has become active.
    void OnSceneLoaded(std::function<void(int)> listener) {
        loaded_.push_back(std::move(listener));
    }

    // Called by the world at the end of each frame.
    void ApplyPendingLoad();
    void EndOfFrame() override { ApplyPendingLoad(); }

    const std::vector<LoadFault>& lastFaults() const { return lastFaults_; }

private:
    struct Pending {
        int index = -1;
        std::string name;
        LoadResult built;
        std::shared_ptr<AsyncOperation> op;
    };
    std::filesystem::path FileOf(int index) const;
    bool Build(int index, Pending& pending);
    void Activate(Pending& pending);

    World& world_;
    std::vector<std::string> buildList_;
    std::unique_ptr<Pending> pending_;
    int activeIndex_ = -1;
    std::string activeName_;
    std::vector<std::function<void(int)>> loaded_;
    std::vector<LoadFault> lastFaults_;
};

}  // namespace lk
