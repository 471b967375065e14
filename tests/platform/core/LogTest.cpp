/*
 * Logs one error for each message and compares the captured line with the expected escaped text.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace lk {
namespace {

// Log lines quote bad files byte for byte; what reaches the terminal is escaped.
TEST(Log, EscapesControlCharactersAndBytesThatAreNotUtf8) {
    struct Case {
        std::string message;
        std::string written;
    };
    // Well-formed characters of two, three and four bytes pass unchanged. Otherwise each offending
    // byte is written as \x and two hex digits, so the pair c0 af gives \xc0\xaf; c2 9b is
    // well-formed but encodes a control character and is escaped too.
    const Case cases[] = {
        {"plain text, caf\xc3\xa9, \xe2\x80\x94 \xf0\x9f\x94\xa6",
         "plain text, caf\xc3\xa9, \xe2\x80\x94 \xf0\x9f\x94\xa6"},
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {"line\n[error] forged", "line\\x0a[error] forged"},
        {"tab\there\r", "tab\\x09here\\x0d"},
        {"latin-1 caf\xe9", "latin-1 caf\\xe9"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"cut short \xe2\x80", "cut short \\xe2\\x80"},
        {"c1 control \xc2\x9b", "c1 control \\xc2\\x9b"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
    };
    for (const Case& c : cases) {
        std::string seen;
        {
            Log::Capture capture([&](LogLevel, std::string_view line) { seen = line; });
            Log::Error(c.message);
        }
        EXPECT_EQ(seen, c.written);
    }
}

}  // namespace
}  // namespace lk
