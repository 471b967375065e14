#pragma once
// The application's own lifecycle requests: quitting (the menu's quit button). The window app
// ends its frame loop once a quit was requested; headless runs ignore it.
namespace lk {

class Application {
public:
    static void Quit();
    static bool quitRequested();
    static void Reset();  // tests
};

}  // namespace lk
