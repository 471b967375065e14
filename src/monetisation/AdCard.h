#pragma once
// The full-screen card of a local ad (platform/services/LocalAds.h): while the bound service
// shows one, `panel` is on with its kind, its count-down and the close button, which calls
// Close. A rewarded card says when its reward is earned: only a card run to its end pays.
#include "platform/scene/Component.h"
#include "platform/services/LocalAds.h"
#include "platform/ui/Text.h"

class AdCard : public lk::Component {
public:
    lk::Ref<lk::GameObject> panel;
    lk::Ref<lk::ui::Text> title, countdown;

    void Bind(lk::LocalAdService* service) { service_ = service; }
    void Update() override;  // after the services' Tick (they run earlier in the frame)
    void Close();            // the close button

private:
    lk::LocalAdService* service_ = nullptr;
};
