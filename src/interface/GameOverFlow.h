#pragma once
// Game over and the finish: the fade to black, the lost-game sound and panel, the deaths that
// lead to it (blood, warning, the demon bird) and the finish panel.
#include "platform/runtime/Sequence.h"

class UiManager;
class MapTransition;

class GameOverFlow {
public:
    GameOverFlow(UiManager& ui, MapTransition& transition) : ui_(ui), transition_(transition) {}

    void SetConverOver();  // fade to black, then game over
    lk::Sequence SetOver(float time);
    void SetAcGameOver(bool status);
    lk::Sequence SetFinish(float time);
    void SetEffectBlood();
    void SetWarringOver();
    lk::Sequence ChimQuyAttack();  // the demon-bird death

private:
    UiManager& ui_;
    MapTransition& transition_;
};
