#pragma once
// Opening a web address in the device's browser (the store page after a five-star rating).
//
// By default (headless runs, tests) an address is only logged and recorded. The window app
// switches to the system browser: xdg-open started with an argument vector (no shell, so the
// address is never interpreted), reaped by a helper thread. Only http and https addresses
// without spaces or control characters are accepted; anything else is refused and logged.
#include <string>
#include <vector>

namespace lk {

class Browser {
public:
    static bool OpenUrl(const std::string& url);  // false when the address is refused
    static void UseSystemBrowser(bool use);
    static std::vector<std::string> Opened();  // addresses accepted in this run, in order
    static void Reset();                       // forgets them (tests)
};

}  // namespace lk
