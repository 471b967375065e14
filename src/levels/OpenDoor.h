#pragma once
// A door driven by its animator's "status" (1 open, 2 closed), opened by its button(s): a single
// button, optionally needing a key card of the button's colour, or two buttons that must both be
// pressed. Opening may show a reward pop-up, switch off a blocker and, for a numbered card door,
// report the door to analytics.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "player/Items.h"

class Btn_OpenDoor;

class OpenDoor : public lk::Component {
public:
    lk::Ref<lk::Animator> animator;
    lk::Ref<::Btn_OpenDoor> Btn_OpenDoor;                // the door's single button, if any
    bool Card = false;                                   // opening needs a key card of `idCard`
    bool DoubleButtonOpen = false;                       // both Btn_OpenDoors must be pressed
    std::vector<lk::Ref<::Btn_OpenDoor>> Btn_OpenDoors;  // the two buttons of such a door
    int idPop = -1;  // reward pop-up shown when the door opens; -1 none
    ::EnumGetGift EnumGetGift = ::EnumGetGift::X2Speed;
    lk::Ref<lk::GameObject> walls;  // blocker switched off when the door opens
    int idCard = 0;                 // card count a card door uses; its button's IdCard
    int idDoor = -1;                // door number reported to analytics; -1 none

    void Start() override;

    void Fn_OpenDoor();  // tries to open: cards, the second button
    void SetAniDoor(int status);
    void Fn_CloseDoor();
    void OpenNow();   // open at once, its button shown pressed
    void CloseNow();  // closed at once, its button armed again

private:
    void Fn_OpenAni();
    void OpenCardDoor();
    lk::Sequence OpenNextFrame();
};
