#pragma once
// The broken stair of map 1 (item kind NapThang), repaired step by step with the hammer: each
// stop of the timing bar (WheelLucky) strikes. The middle zone (2) fixes the next step with one
// stair piece, the right zone (3) breaks the piece and closes repair mode, the left zone (1)
// misses and costs nothing.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"

class WheelLucky;

class SetThang : public lk::Component {
public:
    lk::Ref<lk::Animator> Bua;      // the hammer: "status" 0 idle, 1/2/3 the strike of that result
    lk::Ref<lk::Transform> BuaDap;  // the hammer, shown only in repair mode
    std::vector<lk::Ref<lk::Transform>> BacThangs;  // the steps, in repair order
    std::vector<lk::Ref<lk::GameObject>> Thangs;    // a loose piece on each step while repairing
    lk::Ref<lk::GameObject> Thang;                  // a broken piece, copied by a breaking strike
    lk::Ref<::WheelLucky> wheel;
    lk::Ref<lk::GameObject> CollThang;  // the blocker of the unrepaired stair
    int IdThang = 0;                    // the next step to repair

    void OnEnable() override;

    void Exit(bool status);  // true enters repair mode, false leaves it
    lk::Sequence DongThang(int index);
    void SetBuaAni(int status);

private:
    int Steps() const { return static_cast<int>(BacThangs.size()); }
    void ShowPieces(bool shown, int count);
};
