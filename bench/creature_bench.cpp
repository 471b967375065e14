// Cost of the creatures against their number: the creature room (resources/scenes/CreatureRoom)
// with map 1's pursuers walking patrol paths (their sensors, near volume and kill volume around
// the player, turning round at each end) and ground birds following a lure that circles the
// room on the navigation mesh, in the proportion of map 1 (two pursuers to one bird).
//
//   BM_Creatures/N  one 60 fps frame of the whole world, nothing drawn, with N creatures
//                   (N = 0 is the empty room)
//
// The frame cost of N creatures less that of the empty room, divided by N, is the cost of one.
//   ./build/bench/creature_bench
// (instruction counts, steadier on a busy machine: see StepFrame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "creatures/ChimCon.h"
#include "creatures/ProccessSheriff.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/DataFile.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"

namespace {

using namespace lk;
using nlohmann::json;


// Circles the room's middle; the ground birds follow it.
class BenchLure : public Component {
public:
    float radius = 12.f;
    void Update() override {
        angle_ += 0.6f * Time::deltaTime();
        transform().SetPosition({radius * std::sin(angle_), 0.f, 20.f + radius * std::cos(angle_)});
    }

private:
    float angle_ = 0.f;
};

json Pursuer(int index) {
    const std::string name = "Pursuer" + std::to_string(index);
    return {{"name", name},
            {"prefab", "Prefabs/Sheriff"},
            {"components",
             {{{"type", "PathFollower"},
               {"path", "Paths/" + name},
               {"onPathEnd",
                {{{"target", name},
                  {"component", "ProccessSheriff"},
                  {"method", "RotationSheriff"}}}}}}}};
}

json PatrolPath(int index) {
    const float z = 6.f + 4.f * float(index % 8);
    const float x = index % 2 ? 14.f : -14.f;
    return {{"name", "Pursuer" + std::to_string(index)},
            {"components", {{{"type", "WaypointPath"}}}},
            {"children",
             {{{"name", "A"}, {"position", {x, 0, z}}},
              {{"name", "B"}, {"position", {-x, 0, z + 2}}}}}};
}

json Bird(int index) {
    return {{"name", "Bird" + std::to_string(index)},
            {"prefab", "Prefabs/ChimCon"},
            {"position", {-6.f + 3.f * float(index), 0, 2}}};
}

// The creature room without its own creatures and their volumes, with `creatures` of ours:
// two pursuers to one bird, pursuers first.
std::string LevelText(int creatures) {
    json scene = json::parse(*ReadTextFile(Resources::Root() / "scenes" / "CreatureRoom.json"));
    json objects = json::array();
    for (json object : scene["objects"]) {
        const std::string name = object.value("name", "");
        if (name == "Sheriff" || name == "ChimCon") continue;
        if (name == "Room") {
            json kept = json::array();
            for (const json& child : object["children"])
                if (child.value("prefab", "") != "Prefabs/BirdVolume") kept.push_back(child);
            object["children"] = kept;
        }
        objects.push_back(object);
    }
    json paths = {{"name", "Paths"}, {"children", json::array()}};
    objects.push_back({{"name", "Lure"}, {"components", {{{"type", "BenchLure"}}}}});
    for (int i = 0; i < creatures; ++i) {
        if (i % 3 == 2) {
            objects.push_back(Bird(i / 3));
        } else {
            paths["children"].push_back(PatrolPath(i));
            objects.push_back(Pursuer(i));
        }
    }
    objects.push_back(paths);
    scene["objects"] = objects;
    return scene.dump();
}

void BM_Creatures(benchmark::State& state) {
    StartBenchServices("lampkeeper-creature-bench");
    Random::Seed(7);
    World world;
    AddEngineSystems(world);
    if (!LoadGeneratedScene(world, "lampkeeper-creatures", LevelText(int(state.range(0)))))
        return state.SkipWithError("the level did not load");
    world.Step(kFrame);
    // Released as the map releases them: the pursuers on patrol, the birds following.
    int moving = 0;
    for (int i = 0; i < int(state.range(0)); ++i) {
        if (i % 3 == 2) {
            ChimCon* bird = world.Find("Bird" + std::to_string(i / 3))->GetComponent<ChimCon>();
            bird->SetAgent(true);
            bird->Move = world.Find("Lure")->transform();
        } else {
            world.Find("Pursuer" + std::to_string(i))->GetComponent<ProccessSheriff>()->StartMove();
        }
        ++moving;
    }
    for (int frame = 0; frame < 120; ++frame) world.Step(kFrame);
    GameObject* first = world.Find("Pursuer0");
    const glm::vec3 start = first ? first->transform().position() : glm::vec3(0.f);
    for (auto _ : state) StepFrame(world);
    if (first && glm::distance(first->transform().position(), start) < 0.01f)
        return state.SkipWithError("the first pursuer did not walk");
    state.counters["creatures"] = double(moving);
}
BENCHMARK(BM_Creatures)->Arg(0)->Arg(2)->Arg(3)->Arg(6)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

LK_REGISTER_COMPONENT(BenchLure) {
    type.Field("radius", &BenchLure::radius);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lk::Resources::ClearCache();
    lk::Prefs::Close();
    return 0;
}
