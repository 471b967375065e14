/*
 * Checks which addresses Browser::OpenUrl accepts and how an address reaches the program that
 * opens it. The first test reads back the recorded list and counts logged errors; the second turns
 * on the system browser, with a script in its place that saves its arguments to a file.
 */
#include "platform/services/Browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "support/SavedEnvironment.h"
#include "support/TempFolder.h"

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
    int errors = 0;
    // Eight cases less two accepted leave six errors. The counter is declared before the capture,
    // so it outlives the callback that writes to it.
    lk::Log::Capture capture(
        [&](lk::LogLevel level, std::string_view) { errors += level == lk::LogLevel::Error; });
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(Browser::OpenUrl(c.url), c.accepted) << c.url;
        if (c.accepted) expected.push_back(c.url);
    }
    EXPECT_EQ(Browser::Opened(), expected);
    EXPECT_EQ(errors, static_cast<int>(std::size(cases) - expected.size()))
        << "each refusal logged";
}

TEST(Browser, TheSystemBrowserGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open that records its arguments, first on the PATH.
    const lk::test::TempFolder dir("lk-browser");
    const auto record = dir / "args";
    // The rename makes the record appear complete, so the wait below cannot read half of it.
    // printf repeats its format per argument, giving the count, then the address.
    const auto script = dir.Write(
        "xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record.string() + ".tmp'\nmv '" +
                        record.string() + ".tmp' '" + record.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // A shell would expand or split on these characters, so the address arriving unchanged shows
    // that none handled it.
    const std::string url = "https://example.invalid/a?b=$(touch%20x);c=`id`&d='e'";
    {
        const lk::test::SavedEnvironment saved({"PATH"});
        const char* path = std::getenv("PATH");
        setenv("PATH", (dir.path().string() + ":" + (path ? path : "")).c_str(), 1);
        Browser::UseSystemBrowser(true);
        EXPECT_TRUE(Browser::OpenUrl(url));
        Browser::UseSystemBrowser(false);
    }

    // Another process writes the record, so wait up to 200 x 10 ms, about 2 s; without a file the
    // comparison fails instead of hanging.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, "1|" + url + "|");
}
