// Numbering of open graph windows per window type.
#include <gtest/gtest.h>

#include "shell/frame/OpenWindowRegistry.h"

namespace {

// An empty type is enough because the registry only stores pointers to it.
struct Window {};
using Registry = OpenWindowRegistryOf<Window>;

TEST(OpenWindowRegistry, AFreedNumberIsTheNextOneTaken)
{
    Registry registry;
    Window a, b, c, d;
    // Window a takes 0, b takes 1 and c takes 2. Releasing 1 makes it the lowest free number
    // again.
    EXPECT_EQ(registry.Register(&a, childEmpty), 0);
    EXPECT_EQ(registry.Register(&b, childEmpty), 1);
    EXPECT_EQ(registry.Register(&c, childEmpty), 2);
    registry.Release(childEmpty, 1);
    // A null pointer only asks which number is next and takes none, so d is then given 1. The next
    // free number is 3, and three numbers (0, 1, 2) are in use.
    EXPECT_EQ(registry.Register(nullptr, childEmpty), 1);
    EXPECT_EQ(registry.Register(&d, childEmpty), 1);
    EXPECT_EQ(registry.Register(nullptr, childEmpty), 3);
    EXPECT_EQ(registry.UsedCount(), 3);
}

TEST(OpenWindowRegistry, TheQueryTakesNoNumber)
{
    Registry registry;
    Window a;
    EXPECT_EQ(registry.Register(nullptr, childData), 0);
    // The query does not even create a block for its type.
    EXPECT_TRUE(registry.Blocks().empty());
    EXPECT_EQ(registry.Register(&a, childData), 0);
    EXPECT_EQ(registry.Register(nullptr, childData), 1);
    EXPECT_EQ(registry.Register(nullptr, childData), 1);
}

TEST(OpenWindowRegistry, TypesNumberApartInOrderOfFirstUse)
{
    Registry registry;
    Window a, b, c;
    // Each type numbers on its own, so the first empty window also gets 0.
    EXPECT_EQ(registry.Register(&a, childData), 0);
    EXPECT_EQ(registry.Register(&b, childEmpty), 0);
    EXPECT_EQ(registry.Register(&c, childData), 1);
    ASSERT_EQ(registry.Blocks().size(), 2u);
    EXPECT_EQ(registry.Blocks()[0]->type, childData);
    EXPECT_EQ(registry.Blocks()[1]->type, childEmpty);
    std::vector<Window*> order;
    // ForEachOpen walks block by block in order of first use, so both data windows come before the
    // empty one.
    registry.ForEachOpen([&](Window* w, ChildWindowType, int) { order.push_back(w); });
    EXPECT_EQ(order, (std::vector<Window*>{&a, &c, &b}));
}

TEST(OpenWindowRegistry, RenamingMovesAWindowToTheLowestFreeNumberOfItsNewType)
{
    Registry registry;
    Window a, b, c;
    registry.Register(&a, childData);
    registry.Register(&b, childEmpty);
    registry.Register(&c, childEmpty);
    // A type change is a Release of the old number followed by a Register under the new type.
    registry.Release(childData, 0);
    // Window c gets its first series.
    registry.Release(childEmpty, 1);
    // c leaves empty number 1 and takes data number 0, which a freed earlier.
    EXPECT_EQ(registry.Register(&c, childData), 0);
    // And loses it again.
    registry.Release(childData, 0);
    // Going back, c takes empty number 1 again, since it is still the lowest free number.
    EXPECT_EQ(registry.Register(&c, childEmpty), 1);
}

TEST(OpenWindowRegistry, AFullTypeGivesMinusOneAndReleasingItChangesNothing)
{
    Registry registry;
    Window w;
    for (int n = 0; n < Registry::kNumbersPerType; ++n) ASSERT_EQ(registry.Register(&w, childBands), n);
    // Once a type is full, both a registration and a query give -1.
    EXPECT_EQ(registry.Register(&w, childBands), -1);
    EXPECT_EQ(registry.Register(nullptr, childBands), -1);
    // Releasing -1 or kNumbersPerType is ignored and frees nothing, as the count below shows.
    registry.Release(childBands, -1);
    registry.Release(childBands, Registry::kNumbersPerType);
    EXPECT_EQ(registry.UsedCount(), Registry::kNumbersPerType);
    registry.Release(childBands, 9998);
    EXPECT_EQ(registry.Register(nullptr, childBands), 9998);
    // A full type does not affect other types.
    EXPECT_EQ(registry.Register(&w, childPipeTest), 0);
}

TEST(OpenWindowRegistry, ReleasedEntriesKeepTheirStaleWindow)
{
    Registry registry;
    Window a;
    registry.Register(&a, childData);
    registry.Release(childData, 0);
    // The slot keeps its old pointer after Release; only the used count drops.
    EXPECT_EQ(registry.Blocks()[0]->windows[0], &a);
    EXPECT_EQ(registry.UsedCount(), 0);
}

TEST(WindowTitleWord, TypesAndOthers)
{
    EXPECT_EQ(WindowTitleWord(childEmpty), 1257);
    EXPECT_EQ(WindowTitleWord(childData), 1258);
    EXPECT_EQ(WindowTitleWord(childHighRate), 1259);
    EXPECT_EQ(WindowTitleWord(childFourWeeklyOverlay), 1266);
    // The values 10 and -1 both give 1267.
    EXPECT_EQ(WindowTitleWord(10), 1267);
    EXPECT_EQ(WindowTitleWord(-1), 1267);
}

}  // namespace
