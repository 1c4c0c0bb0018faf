/*
 * Tests the walk that flattens a set's member tree into the members it counts. It reads member
 * lists through a callback, and the tests check the operation each counted member ends up with
 * under nesting, plus error word 1184 with the code of a set met again on its own path or without
 * a list. It also tests how the show list gains shown sets and site members, with equal entries
 * merging their show bits instead of being listed twice. Sets maps codes to lists and hands the
 * walk its reader, and Describe reduces counted members to the four fields compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "shell/opening/FunctionSetWalk.h"

namespace {

enum : uint8_t { kSite = 0, kSet = 1, kConstant = 2 };

// A 24-byte member entry laid out by hand: operation, kind, code (8), channel, lookup code
// (5), lookup flag, spare, f32 constant, show set, spare.
FunctionMember Entry(uint8_t operation, uint8_t kind, const char* code, uint8_t channel = 0, uint8_t show = 0,
                     const uint8_t* constant = nullptr)
{
    // Layout per the comment above: channel at byte 10, show set at 22, and the lookup flag at 16,
    // which one test sets by hand.
    uint8_t b[24] = {};
    b[0] = operation;
    b[1] = kind;
    std::memcpy(b + 2, code, std::strlen(code));
    b[10] = channel;
    if (constant) std::memcpy(b + 18, constant, 4);
    b[22] = show;
    FunctionMember m;
    std::memcpy(m.data(), b, sizeof b);
    return m;
}

// Member lists by set code; a code without a list has no member file.
struct Sets {
    std::map<std::string, std::vector<FunctionMember>> lists;
    // The reader captures this, so the Sets must outlive every walk that calls it. A code not in
    // the map reads as having no member file.
    MemberListReader Reader() const
    {
        return [this](const std::string& code) -> std::optional<std::vector<FunctionMember>> {
            auto it = lists.find(code);
            if (it == lists.end()) return std::nullopt;
            return it->second;
        };
    }
};

struct Loaded {
    uint8_t operation;
    uint8_t kind;
    std::string code;
    uint8_t channel;
};

std::vector<Loaded> Describe(const std::vector<FunctionMember>& members)
{
    std::vector<Loaded> out;
    for (const FunctionMember& m : members) out.push_back({m.Operation(), m.MemberKind(), m.Code(), m.Channel()});
    return out;
}

bool operator==(const Loaded& a, const Loaded& b)
{
    return a.operation == b.operation && a.kind == b.kind && a.code == b.code && a.channel == b.channel;
}

// A show list holding only the set itself, with operation 4 and show bits 0x08.
std::vector<FunctionMember> ShowListOf(const char* code) { return {Entry(4, kSet, code, 0, 8)}; }

TEST(FunctionSetWalkTest, MembersLoadedInOrderWithTheirOperations)
{
    const uint8_t two[4] = {0x00, 0x00, 0x00, 0x40};  // 2.0f
    struct Case {
        const char* name;
        std::map<std::string, std::vector<FunctionMember>> lists;
        std::vector<Loaded> loaded;
    } cases[] = {
        {"first member divides",
         {{"TOP", {Entry(3, kSite, "SITEA01", 1), Entry(0, kSite, "SITEB01", 2)}}},
         {{0, kSite, "SITEA01", 1}, {0, kSite, "SITEB01", 2}}},
        {"nested set under subtract",
         {{"TOP", {Entry(0, kSite, "SITEA01", 0), Entry(1, kSet, "OUT")}},
          {"OUT", {Entry(0, kSite, "SITEB01", 0), Entry(1, kSite, "SITEC01", 0), Entry(5, kSite, "SITED01", 0)}}},
         {{0, kSite, "SITEA01", 0}, {1, kSite, "SITEB01", 0}, {0, kSite, "SITEC01", 0}, {6, kSite, "SITED01", 0}}},
        {"nested set under multiply",
         {{"TOP", {Entry(0, kSite, "SITEA01", 0), Entry(2, kSet, "MUL")}},
          {"MUL", {Entry(0, kConstant, "", 0, 0, two), Entry(0, kSite, "SITEB01", 0)}}},
         {{0, kSite, "SITEA01", 0}, {2, kConstant, "", 0}, {0, kSite, "SITEB01", 0}}},
        {"two levels deep under subtract",
         {{"TOP", {Entry(1, kSet, "MID")}}, {"MID", {Entry(1, kSet, "LOW")}}, {"LOW", {Entry(0, kSite, "SITEA01", 3)}}},
         {{0, kSite, "SITEA01", 3}}},
        {"listed only and missing sets",
         {{"TOP", {Entry(4, kSite, "SITEA01", 0), Entry(0, kSet, "GONE"), Entry(9, kSet, "TOP"),
                   Entry(0, kSite, "SITEB01", 0)}}},
         {{0, kSite, "SITEB01", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sets sets{c.lists};
        std::vector<FunctionMember> show = ShowListOf("TOP");
        FunctionSetWalk walk = WalkFunctionSet("TOP", show, 0, sets.Reader());
        EXPECT_EQ(walk.errorWord, 0);
        EXPECT_EQ(Describe(CountedMembers(walk)), c.loaded);
    }
}

TEST(FunctionSetWalkTest, SetsThatContainThemselvesEndWithTheirCode)
{
    struct Case {
        const char* name;
        std::map<std::string, std::vector<FunctionMember>> lists;
        std::string failed;
    } cases[] = {
        {"directly", {{"TOP", {Entry(0, kSite, "SITEA01", 0), Entry(0, kSet, "TOP")}}}, "TOP"},
        {"through another",
         {{"TOP", {Entry(0, kSet, "MID")}}, {"MID", {Entry(1, kSet, "LOW")}}, {"LOW", {Entry(0, kSet, "MID")}}},
         "MID"},
        {"no member list", {}, "TOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sets sets{c.lists};
        std::vector<FunctionMember> show = ShowListOf("TOP");
        FunctionSetWalk walk = WalkFunctionSet("TOP", show, 0, sets.Reader());
        EXPECT_EQ(walk.errorWord, 1184);
        // Each failure leaves the counted members empty.
        EXPECT_EQ(walk.errorCode, c.failed);
        EXPECT_TRUE(CountedMembers(walk).empty());
    }
}

// PAIR appears twice but not on one path, so it is no loop: the first copy counts with 0 and the
// second with 1.
TEST(FunctionSetWalkTest, ASetUsedTwiceSideBySideIsNoLoop)
{
    Sets sets{{{"TOP", {Entry(0, kSet, "PAIR"), Entry(1, kSet, "PAIR")}},
               {"PAIR", {Entry(0, kSite, "SITEA01", 0)}}}};
    std::vector<FunctionMember> show = ShowListOf("TOP");
    FunctionSetWalk walk = WalkFunctionSet("TOP", show, 0, sets.Reader());
    EXPECT_EQ(walk.errorWord, 0);
    EXPECT_EQ(Describe(CountedMembers(walk)),
              (std::vector<Loaded>{{0, kSite, "SITEA01", 0}, {1, kSite, "SITEA01", 0}}));
}

TEST(FunctionSetWalkTest, ShownSetsAndSiteMembersJoinTheShowListOnce)
{
    // Two SUB entries and two SITEA01 channel 1 entries share operation, channel and lookup, so
    // their show bits merge: 0x08 | 0x40 = 0x48 and 0x04 | 0x01 = 0x05. Channel 2 stays separate,
    // which gives TOP plus three entries.
    Sets sets{{{"TOP", {Entry(4, kSet, "SUB", 0, 0x08), Entry(0, kSite, "SITEA01", 1, 0x04),
                        Entry(0, kSite, "SITEA01", 1, 0x01), Entry(0, kSite, "SITEA01", 2, 0x08),
                        Entry(4, kSet, "SUB", 0, 0x40)}}}};
    std::vector<FunctionMember> show = ShowListOf("TOP");
    FunctionSetWalk walk = WalkFunctionSet("TOP", show, 0, sets.Reader());
    ListShownSiteMembers(walk, show);
    ASSERT_EQ(show.size(), 4u);
    EXPECT_EQ(show[1].Code(), "SUB");
    EXPECT_EQ(show[1].ShowSet(), 0x48);
    EXPECT_EQ(show[2].Channel(), 1);
    EXPECT_EQ(show[2].ShowSet(), 0x05);
    EXPECT_EQ(show[3].Channel(), 2);
}

TEST(FunctionSetWalkTest, MergeAgainstBuiltAndWaitingEntries)
{
    struct Case {
        const char* name;
        uint8_t entryBits;
        size_t current;
        bool duplicate;
        uint8_t entryAfter, builtAfter, waitingAfter;
    } cases[] = {
        // "SUB" is listed twice: built at 1 with 0x08, waiting at 2 with 0x04.
        {"all shown already", 0x08, 2, true, 0x00, 0x08, 0x04},
        {"the rest joins the waiting entry", 0x09, 2, true, 0x01, 0x08, 0x05},
        {"current entry takes the bits", 0x40, 1, true, 0x40, 0x48, 0x04},
        {"nothing equal after the current one", 0x03, 3, false, 0x03, 0x08, 0x04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FunctionMember> show = {Entry(4, kSet, "TOP", 0, 8), Entry(4, kSet, "SUB", 0, 0x08),
                                            Entry(4, kSet, "SUB", 0, 0x04)};
        FunctionMember entry = Entry(4, kSet, "SUB", 0, c.entryBits);
        EXPECT_EQ(MergeShownMember(entry, show, c.current), c.duplicate);
        EXPECT_EQ(entry.ShowSet(), c.entryAfter);
        EXPECT_EQ(show[1].ShowSet(), c.builtAfter);
        EXPECT_EQ(show[2].ShowSet(), c.waitingAfter);
    }
}

TEST(FunctionSetWalkTest, EntriesDifferByOperationChannelAndLookup)
{
    std::vector<FunctionMember> show = {Entry(0, kSite, "SITEA01", 1, 0x08)};
    FunctionMember otherOperation = Entry(1, kSite, "SITEA01", 1, 0x04);
    FunctionMember otherChannel = Entry(0, kSite, "SITEA01", 2, 0x04);
    FunctionMember withLookup = Entry(0, kSite, "SITEA01", 1, 0x04);
    withLookup.data()[16] = 1;
    // Operation, channel and byte 16 each keep an entry distinct, so none merges and the show bits
    // stay 0x08.
    EXPECT_FALSE(MergeShownMember(otherOperation, show, std::nullopt));
    EXPECT_FALSE(MergeShownMember(otherChannel, show, std::nullopt));
    EXPECT_FALSE(MergeShownMember(withLookup, show, std::nullopt));
    EXPECT_EQ(show[0].ShowSet(), 0x08);
}

}  // namespace
