#pragma once
// The root component of map 2's hub template. Registered with MapController when a hub
// checkpoint (3 to 7) loads; the hub's story (rooms, lamps, arrival lift) joins it with the map.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Map2 : public lk::Component {
public:
    std::vector<lk::Ref<lk::GameObject>> Cameras;  // camera slots 2 and up
    std::vector<lk::Ref<lk::Transform>> targets;   // 1: what the camera turns to on arrival,
                                                   // 2: where VelmoBird resumes (SetSave)

    void SetGameMap1();  // registration: the cameras to the game controller
};
