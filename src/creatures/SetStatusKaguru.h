#pragma once
// A maze volume that sets its pursuer on the player when the player walks in.
#include "platform/scene/Component.h"

class KagaruController;

class SetStatusKaguru : public lk::Component {
public:
    lk::Ref<KagaruController> kagaruController;

    void OnTriggerEnter(lk::Collider& other) override;
};
