#pragma once
// The root component of map 1's template: the map's scene references.
#include <vector>

#include "creatures/ChimQuy.h"
#include "platform/nav/WaypointPath.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class Map1 : public lk::Component {
public:
    // What the creatures read: the pursuers' paths (entries 0 to 5), where a pursuer restarts
    // its path from, the demon bird and the lift a pursuer boards.
    std::vector<lk::Ref<lk::WaypointPath>> paths;
    lk::Ref<lk::Transform> TargetStart;
    lk::Ref<::ChimQuy> ChimQuy;
    lk::Ref<lk::Transform> Elevator;
};
