#pragma once
// Footstep effects of a pursuer: the walk animation's events activate the next effect instance
// of the left or the right foot, round the array. The instances end themselves (one-shot
// effects that deactivate their object).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class ProccessEffectBot : public lk::Component {
public:
    std::vector<lk::Ref<lk::GameObject>> ChanTrai, ChanPhai;  // left and right foot
    int idChanTrai = 0, idChanPhai = 0;                       // the next instance of each foot

    void SetChanTraiEffect();
    void SetChanPhaiEffect();
};
