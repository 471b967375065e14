#pragma once
// A basket of the conveyor game: it holds three items knocked off the belt, is carried to the
// scanner and emptied there. Basket k collects shape kind k. After a run it moves to its pick-up
// place (targets[2]), before one back under the belt (targets[1]); an empty basket stays put.
#include <vector>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class MasketItem : public lk::Component {
public:
    int IdBasket = 0;
    std::vector<int> CountItems = std::vector<int>(3);  // items of each shape kind inside
    int CountChild = 3;                                 // free places
    std::vector<lk::Ref<lk::Transform>> targets;        // 0 landing point, 1 home, 2 pick-up place
    std::vector<lk::Ref<lk::Transform>> ListItems;

    // Takes the item `child` of kind `id`; returns where it lands. A bomb (3) or a full basket
    // counts nothing and the item vanishes 1.1 s later.
    lk::Transform* SetChild(lk::Transform& child, int id);
    void StartMoveAgain(bool status);
    int GetId();  // picked up: switched off when no basket is carried; the carried basket's id
    int GetItem(int id) const;
    void ResertMasket();

private:
    lk::Sequence MoveAgain(bool status);
};
