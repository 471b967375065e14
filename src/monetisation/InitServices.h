#pragma once
// Prepares the analytics service and the social SDK when created.
#include "platform/scene/Component.h"

class InitServices : public lk::Component {
public:
    void Awake() override;
    void InitAnalytics();
    void InitSocial();
    void InitCallback();
    void OnHideGame(bool isGameShown);
};
