#pragma once
// The game's time scale: paused (0) behind a panel, running (1) again after it.
#include "platform/runtime/Sequence.h"

class GamePause {
public:
    static void SetPause(int status);       // time scale `status`, now
    static lk::Sequence PauseGame();        // time scale 0 after 0.3 s
    static lk::Sequence PauseGame(int id);  // time scale id, after 0 s for 1 and 0.6 s otherwise
};
