#pragma once
// An item of the conveyor game's pool, riding a waypoint path along the belt. A lever's arm
// (tagged "DungCu", its name ending in its basket's number) knocks it off: it jumps into that
// basket; a bomb (kind 3) explodes when it lands. At the belt's end it vanishes after 1 s.
#include <vector>

#include "platform/nav/PathFollower.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class ProccesConveyor : public lk::Component {
public:
    int Id = 0;                                  // the kind, 0 to 3 (3 the bomb)
    std::vector<lk::Ref<lk::GameObject>> Items;  // the look of each kind
    lk::Ref<lk::PathFollower> sm;
    bool SetRun = true;  // still riding

    void OnCollisionEnter(lk::Collision& collision) override;
    void OnDisable() override;

    void StartRun(int id);
    void FinishPath();

private:
    void Landed();
};
