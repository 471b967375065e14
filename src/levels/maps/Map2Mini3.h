#pragma once
// The root component of mini-level 3 (the maze), registered at checkpoints 10 and 12. It
// receives the HUD's minimap references from the registry and, 0.5 s later, starts its trackers
// (tracker i drives marker i). A template cannot name the player, who lives in the game scene:
// an empty slot 0 of `Maps` stands for the player's tracker (GameController.miniMapPlayer). Taking
// its lamp wakes the pursuers (RunKagarus); at checkpoint 12 they are running from the start and
// the lamp is gone.
#include <vector>

#include "creatures/KagaruController.h"
#include "interface/Minimap.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

class Map2Mini3 : public lk::Component {
public:
    std::vector<lk::Ref<KagaruController>> Kagarus;
    std::vector<lk::Ref<Minimap>> Maps;  // tracker i drives playerInMap[i]
    lk::Ref<lk::GameObject> Light;       // the maze's lamp, taken at checkpoint 12
    std::vector<lk::Ref<lk::ui::RectTransform>> playerInMap;  // minimap data, from the registry
    lk::Ref<lk::ui::RectTransform> End2D;
    lk::Ref<lk::Transform> map3dParent, map3dEnd;

    void GetDataFromMapMain(const std::vector<lk::Ref<lk::ui::RectTransform>>& playerInMaps,
                            lk::Ref<lk::ui::RectTransform> end2D, lk::Ref<lk::Transform> parent,
                            lk::Ref<lk::Transform> end);
    void SetSavePoint12();  // the lamp has been taken
    void RunKagarus();      // every pursuer runs; the HUD shows them running

private:
    lk::Sequence StartMinimap();
};
