#pragma once
// When to offer the rating panel: after a play-time timer (game time) or after a number of
// granted rewards, whichever comes first, until the player has rated. The first time in a run of
// the app: 300 s or the 4th reward; after the panel has been shown: 480 s or the 5th.
// Published as `ins`; starts over with every load of the game scene.
#include "platform/scene/Component.h"

class ShowRate : public lk::Component {
public:
    static inline lk::Ref<ShowRate> ins;

    int showReWard = 5;  // rewards still to go before the panel is offered

    void Awake() override;
    void Start() override;

    void SetReward();  // one reward granted
    void StartTimeRate(float time, bool checkFirst);
    void StopTimeRate();
    void ResetData();

private:
    lk::Sequence TimeRate(float time);
};
