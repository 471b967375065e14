#pragma once
// A pursuer's sensor volume. An entry sensor (`In`) lets the pursuer turn back and go on when
// the player comes in; an exit sensor makes it stop and watch the player who leaves. After each
// turn it starts, the sensor holds back further turns for 1 s; the pursuer's `checkMove` still
// follows the player meanwhile.
#include "platform/scene/Component.h"

class ProccessSheriff;

class ProccessInteracBot : public lk::Component {
public:
    lk::Ref<ProccessSheriff> ps;
    bool In = false;  // an entry sensor (true) or an exit sensor
    bool checkProccess = true;

    void OnTriggerEnter(lk::Collider& other) override;
    void OnTriggerExit(lk::Collider& other) override;

private:
    void HoldBack(ProccessSheriff& sheriff);  // checkProccess false for 1 s (TimeDelay)
};
