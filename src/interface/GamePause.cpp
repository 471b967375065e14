/*
 * Sets the global time scale at once or after a wait; the last write wins, so a delayed change
 * replaces a direct one made meanwhile.
 */
#include "interface/GamePause.h"

#include "platform/runtime/Time.h"

void GamePause::SetPause(int status) {
    lk::Time::SetTimeScale(static_cast<float>(status));
}

lk::Sequence GamePause::PauseGame() {
    co_await lk::Wait(0.3f);
    lk::Time::SetTimeScale(0);
}

lk::Sequence GamePause::PauseGame(int id) {
    co_await lk::Wait(id == 1 ? 0.f : 0.6f);
    lk::Time::SetTimeScale(static_cast<float>(id));
}
