/*
 * Keeps an initialised flag, an activation count and the hide callback in one process-wide state.
 * Init runs its completion callback before it returns, and activations are counted whether or not
 * Init came first.
 */
#include "platform/services/Social.h"

#include "platform/core/Log.h"

namespace lk {
namespace {
struct State {
    bool initialised = false;
    int activations = 0;
    std::function<void(bool)> onHideGame;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

bool Social::IsInitialized() {
    return S().initialised;
}

void Social::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    State& s = S();
    s.onHideGame = std::move(onHideGame);
    // Set before the completion callback, which may ask IsInitialized.
    s.initialised = true;
    Log::Info("social: initialised");
    if (onInitComplete) onInitComplete();
}

void Social::ActivateApp() {
    ++S().activations;
    Log::Info("social: app activated");
}

int Social::activations() {
    return S().activations;
}

void Social::Reset() {
    S() = State{};
}

}  // namespace lk
