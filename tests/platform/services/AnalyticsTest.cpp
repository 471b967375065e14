#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <string>

namespace lk {
namespace {

// The record of events sent serves checks; in a long game it must not grow without end.
TEST(Analytics, TheRecordOfEventsSentStaysBoundedAndKeepsTheNewest) {
    Analytics::ClearSent();
    const std::size_t events = 3 * Analytics::kSentKept + 7;
    for (std::size_t i = 0; i < events; ++i) Analytics::LogEvent("tick_" + std::to_string(i));
    const auto sent = Analytics::Sent();
    EXPECT_LE(sent.size(), Analytics::kSentKept);
    EXPECT_GE(sent.size(), Analytics::kSentKept * 3 / 4);
    EXPECT_EQ(sent.back().name, "tick_" + std::to_string(events - 1));
    EXPECT_EQ(sent.front().name, "tick_" + std::to_string(events - sent.size()));
    Analytics::ClearSent();
}

}  // namespace
}  // namespace lk
