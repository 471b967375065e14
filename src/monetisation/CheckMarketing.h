#pragma once
// The marketing-build flag: no advertising, every rewarded offer granted at once.
#include "platform/scene/Component.h"

class CheckMarketing : public lk::Component {
public:
    static inline lk::Ref<CheckMarketing> instance;
    bool IsMarketing = false;  // the scene's value, or the build's "marketing" setting when set
    void Awake() override;

    static bool Active();  // a marketing build: the instance exists and its flag is set
};
