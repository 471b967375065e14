#pragma once
// Starts the mobile attribution service on the first frame.
#include <string>

#include "platform/scene/Component.h"

class AttributionManager : public lk::Component {
public:
    std::string appToken;  // from the service settings when the scene leaves it empty
    void Start() override;
};
