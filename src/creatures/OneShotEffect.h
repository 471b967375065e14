#pragma once
// An effect instance that ends itself: each time its object is activated, it deactivates the
// object again after `lifetime` s (scaled time). The pursuers' footstep puffs are these.
#include "platform/scene/Component.h"

class OneShotEffect : public lk::Component {
public:
    float lifetime = 0.4f;

    void OnEnable() override;
};
