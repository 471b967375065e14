/*
 * Checks that an id, an index plus a second number, finds an entry only until that entry is
 * removed, even when a later Add takes over its index, and that a walk follows slot order and not
 * the order of adding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/IdTable.h"

using namespace lk;

namespace {
struct NameTag;
using NameId = TableId<NameTag>;
using Names = IdTable<NameId, std::string>;

std::vector<std::string> Walk(Names& names) {
    std::vector<std::string> seen;
    names.ForEach([&](std::string& name) { seen.push_back(name); });
    return seen;
}
}  // namespace

TEST(IdTable, AStaleIdNeverReachesTheEntryThatReusesItsSlot) {
    Names names;
    const NameId a = names.Add("a");
    const NameId b = names.Add("b");
    names.Remove(a);
    const NameId c = names.Add("c");
    EXPECT_EQ(c.index, a.index) << "the freed slot is reused";
    EXPECT_NE(c, a);
    EXPECT_EQ(names.Find(a), nullptr);
    names.Remove(a);  // stale: c stays
    ASSERT_NE(names.Find(c), nullptr);
    EXPECT_EQ(*names.Find(c), "c");
    EXPECT_EQ(*names.Find(b), "b");
    EXPECT_EQ(names.size(), 2u);
    EXPECT_FALSE(names.Contains(NameId{})) << "zero means none";
    // Index 99 is far past the two slots in use, so the lookup has to check the range before it
    // reads a slot.
    EXPECT_FALSE(names.Contains(NameId{99, 1})) << "a slot never handed out";
}

TEST(IdTable, ForEachVisitsTheLiveEntriesInSlotOrder) {
    Names names;
    names.Add("a");
    const NameId b = names.Add("b");
    names.Add("c");
    names.Remove(b);
    EXPECT_EQ(Walk(names), (std::vector<std::string>{"a", "c"}));
    names.Add("d");  // takes b's slot
    EXPECT_EQ(Walk(names), (std::vector<std::string>{"a", "d", "c"}));
}
