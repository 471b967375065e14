#pragma once
// Map 1's wiring counter: each wire that reaches its matching socket counts; the fifth finishes
// the panel once (the lit-panel show, the two powered buttons, the win sound, the main light).
#include "platform/scene/Component.h"

class ProccessMap1 : public lk::Component {
public:
    static inline lk::Ref<ProccessMap1> Instance;

    int Drone = 0;  // wires connected so far

    void Awake() override;
    void SetDroneNoiDayDien();
};
