// The one index check: an entry in range, else one warning in the one format and null.
#include "platform/core/EntryAt.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds the warnings logged while it lives. lines stands before capture, so it is built first and
// destroyed last, and the callback cannot write to a dead vector.
struct Warnings {
    std::vector<std::string> lines;
    lk::Log::Capture capture{[this](lk::LogLevel level, std::string_view line) {
        if (level == lk::LogLevel::Warning) lines.emplace_back(line);
    }};
};

TEST(EntryAtTest, AnIndexOutsideTheTableIsOneWarningAndNull) {
    std::array<int, 3> counts{10, 20, 30};
    // -1 lies below the range, 3 is one past the last index of 2, and 2^40 has 32 zero low bits:
    // cut down to a 32-bit int it would turn into 0 and pass.
    for (long long index : {-1LL, 3LL, 1LL << 40}) {
        Warnings warnings;
        EXPECT_EQ(lk::EntryAt(counts, index, "Game.counts"), nullptr) << index;
        ASSERT_EQ(warnings.lines.size(), 1u) << index;
        EXPECT_EQ(warnings.lines[0], "Game.counts: no entry " + std::to_string(index) + " of 3");
    }
    Warnings warnings;
    int* last = lk::EntryAt(counts, 2, "Game.counts");
    ASSERT_NE(last, nullptr);
    *last += 1;  // the entry itself, not a copy
    EXPECT_EQ(counts[2], 31);
    EXPECT_TRUE(warnings.lines.empty());
}

TEST(EntryAtTest, ATableOfReferencesYieldsTheObjectAndAnEmptyReferenceIsMissing) {
    const std::vector<std::shared_ptr<std::string>> names = {std::make_shared<std::string>("a"),
                                                             nullptr};
    Warnings warnings;
    std::string* first = lk::EntryAt(names, 0, "Game.names");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, "a");
    // Index 1 is within the size of 2, but the reference there is null, so it gets the same
    // warning as an index out of range.
    EXPECT_EQ(lk::EntryAt(names, 1, "Game.names"), nullptr);
    EXPECT_EQ(warnings.lines, std::vector<std::string>{"Game.names: no entry 1 of 2"});
}

}  // namespace
