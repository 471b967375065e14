#pragma once
// The rating panel: offered once until the player rates, the game paused behind it; five stars
// store the rating and open the store page, fewer offer to close.
#include "platform/runtime/Sequence.h"

class UiManager;

class RatingPrompt {
public:
    explicit RatingPrompt(UiManager& ui) : ui_(ui) {}

    void SetRatePopUpStart();
    void SetPopUpRate(bool status);
    void SetRate(int id);

private:
    lk::Sequence PauseBehind();  // time scale 0 after 0.6 s, if the panel is still up

    UiManager& ui_;
};
