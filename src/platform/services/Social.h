#pragma once
// The social SDK, as a local stand-in: initialise (completing at once), the app-activation
// signal, and a callback when the SDK's own screens hide or show the game.
#include <functional>

namespace lk {

class Social {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame);
    static void ActivateApp();
    static int activations();  // app-activation signals sent in this run
    static void Reset();       // tests
};

}  // namespace lk
