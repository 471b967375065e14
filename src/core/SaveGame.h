#pragma once
// The checkpoint loader of the game scene. The scene holds no level of its own: on every load
// `LoadSave` reads the stored checkpoint (0 to 12), places the player at its start point, builds
// the map templates that belong to it under the map registry (MapController), registers them,
// and restores the progress the checkpoint implies.
//
// Templates are loaded by resource path ("Maps/Map1" ...). A template that does not load is a
// logged fault naming the path; the game goes on without that piece.
//
// Reached through `instance`, published when it wakes (the most recent instance wins).
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class SaveGame : public lk::Component {
public:
    static inline lk::Ref<SaveGame> instance;

    static constexpr int kLastPoint = 12;

    int Point = 0;                                         // the checkpoint loaded
    lk::Ref<lk::Transform> Player;                         // the player's root
    std::vector<lk::Ref<lk::Transform>> PointSavesPlayer;  // start points, by checkpoint
    std::vector<lk::Ref<lk::GameObject>> ResumeObjects;    // map 1's resume list (Map1 fills it)
    // The two templates to build; GetMap sets them (for checkpoints 8 to 12 `Map` keeps its scene
    // value, which checkpoint 9 builds beside the mini-level).
    std::string Map, MapNew;

    void Awake() override;

    void LoadSave();
    // The template table: `map` is left as it is where the table says "unchanged".
    static void GetMap(int point, std::string& map, std::string& mapNew);
    void SetActive(int index);  // hides ResumeObjects 0 to `index`, skipping empty entries
    void SetSave2();            // the drone controller restored, without the unlock show
    void SetPoin1();            // door button 1 of map 1 already pressed

private:
    int StoredPoint() const;
    // The template's copy under the registry, or null (logged) when it does not load.
    lk::GameObject* Build(const std::string& path);
    // Builds the template and registers its root component `M` (named `kind`) with the registry.
    template <class M>
    void BuildAndRegister(const std::string& path, const char* kind);
    void BuildMap1();
    void BuildMap2();
    void SetDronePoint(int point);
};
