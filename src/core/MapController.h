#pragma once
// The map registry of the game scene: the map instances the checkpoint loader built for this
// load. Reached through `Ins`, published when it wakes (the most recent instance wins).
#include "levels/maps/Map1.h"
#include "levels/maps/Map2.h"
#include "platform/scene/Component.h"

class MapController : public lk::Component {
public:
    static inline lk::Ref<MapController> Ins;

    lk::Ref<::Map1> Map1;
    lk::Ref<::Map2> Map2;

    void Awake() override;
};
