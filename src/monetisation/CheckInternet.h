#pragma once
// Records once, on the first frame, whether the device had a network.
#include "platform/scene/Component.h"

class CheckInternet : public lk::Component {
public:
    static inline lk::Ref<CheckInternet> instance;
    bool checkInternet = false;
    void Awake() override;
    void Start() override;
};
