#pragma once
// The map registry of the game scene: the map instances the checkpoint loader built for this
// load, and the HUD's maze minimap references handed to mini-level 3. Every load of the game
// scene starts with an empty registry; the maps are built under this object.
//
// Reached through `Ins`, published when it wakes (the most recent instance wins).
#include <vector>

#include "levels/maps/Map1.h"
#include "levels/maps/Map2.h"
#include "levels/maps/Map2Mini1.h"
#include "levels/maps/Map2Mini2.h"
#include "levels/maps/Map2Mini3.h"
#include "levels/maps/Map2Mini4.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

class MapController : public lk::Component {
public:
    static inline lk::Ref<MapController> Ins;

    lk::Ref<::Map1> Map1;
    lk::Ref<::Map2> Map2;
    lk::Ref<Map2Mini1> Mini1;
    lk::Ref<Map2Mini2> Mini2;
    lk::Ref<Map2Mini3> Mini3;
    lk::Ref<Map2Mini4> Mini4;

    // The maze minimap (scene configuration): the player markers, the exit marker, and the 3D
    // frame the markers are placed from.
    std::vector<lk::Ref<lk::ui::RectTransform>> playerInMap;
    lk::Ref<lk::ui::RectTransform> End2D;
    lk::Ref<lk::Transform> map3dParent, map3dEnd;

    void Awake() override;
    // A map placed under the registry in the scene itself (a fixture room) registers as a
    // built one does; maps the checkpoint loader has already registered are left alone.
    void Start() override;

    // The loaded hub and mini-level 1, or null when this load has none (or no registry).
    static ::Map2* Hub() { return Ins ? Ins->Map2.get() : nullptr; }
    static Map2Mini1* Slope() { return Ins ? Ins->Mini1.get() : nullptr; }

    // Stores the map and runs its registration.
    void SetMap(::Map1& map);
    void SetMap(::Map2& map);
    void SetMap(Map2Mini1& map);
    void SetMap(Map2Mini2& map);
    void SetMap(Map2Mini3& map);  // at checkpoint 12 the maze starts with its lamp taken
    void SetMap(Map2Mini4& map);
};
