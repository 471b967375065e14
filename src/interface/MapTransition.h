#pragma once
// The black map-change transition: the overlay's fades, the reload of the game scene held behind
// it until the screen is black, and direct scene loads.
#include <functional>

#include "platform/runtime/Sequence.h"

class UiManager;

class MapTransition {
public:
    explicit MapTransition(UiManager& ui) : ui_(ui) {}

    // `Color` is the overlay's target alpha (0 fades in from black, 1 out to black); at the end
    // `index` 1 lets the held reload of the game scene take over, 2 shows the finish, anything
    // else only hides the overlay.
    lk::Sequence StartConverMap(float time, float Color, int index);
    // Tweens the overlay's colour to black at `alpha` over `duration` s, then runs `done`.
    void FadeOverlay(float alpha, float duration, std::function<void()> done);
    static void LoadScene(int scene);

private:
    UiManager& ui_;
};
