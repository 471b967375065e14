#include "platform/services/Browser.h"

#include <gtest/gtest.h>

using lk::Browser;

TEST(Browser, RecordsWebAddressesAndRefusesEverythingElse) {
    Browser::Reset();
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.invalid/store/lampkeeper", true},
        {"http://example.invalid/a?b=c&d=e", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.invalid/ x", false},
        {"https://example.invalid/\nrm", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(Browser::OpenUrl(c.url), c.accepted) << c.url;
        if (c.accepted) expected.push_back(c.url);
    }
    EXPECT_EQ(Browser::Opened(), expected);
}
