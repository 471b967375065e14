#pragma once
// The root component of mini-level 3 (the maze), registered at checkpoints 10 and 12. It
// receives the HUD's minimap references from the registry; at checkpoint 12 its lamp is gone.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

class Map2Mini3 : public lk::Component {
public:
    lk::Ref<lk::GameObject> Light;  // the maze's lamp, taken at checkpoint 12
    std::vector<lk::Ref<lk::ui::RectTransform>> playerInMap;  // minimap data, from the registry
    lk::Ref<lk::ui::RectTransform> End2D;
    lk::Ref<lk::Transform> map3dParent, map3dEnd;

    void GetDataFromMapMain(const std::vector<lk::Ref<lk::ui::RectTransform>>& playerInMaps,
                            lk::Ref<lk::ui::RectTransform> end2D, lk::Ref<lk::Transform> parent,
                            lk::Ref<lk::Transform> end);
    void SetSavePoint12();  // the lamp has been taken
};
