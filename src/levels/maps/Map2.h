#pragma once
// The root component of map 2's hub template: the map's scene references.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class Map2 : public lk::Component {
public:
    std::vector<lk::Ref<lk::Transform>> targets;  // 2: where VelmoBird resumes (SetSave)
};
