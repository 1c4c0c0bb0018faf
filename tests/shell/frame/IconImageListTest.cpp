// The icon list: the resource of each index and the pictures of slots.
#include <gtest/gtest.h>

#include <QImage>

#include "shell/frame/IconImageList.h"
#include "shell/frame/ItemIcons.h"
#include "support/QtApp.h"

namespace {

TEST(GetItemIconId, IndexesOfTheTable)
{
    const std::pair<int, int> cases[] = {
        {0, 168},   {1, 176},   {7, 193},   {34, 193},  {60, 131},  {84, 219}, {85, 229},  {100, 244},
        {101, 253}, {104, 168}, {117, 168}, {118, 335}, {133, 333}, {136, 257}, {137, 258}, {143, 362},
        {147, 365}, {148, 168}, {152, 168}, {153, 159}, {154, 174}, {155, 168}, {-1, 168},
    };
    for (const auto& [index, id] : cases) EXPECT_EQ(GetItemIconId(index), id) << index;
}

TEST(IconImageList, HoldsEveryIconAtItsIndex)
{
    TestApp();
    CIconImageList list;
    ASSERT_EQ(list.Count(), CIconImageList::kCount);
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.Pixmap(i).size(), QSize(16, 16)) << i;
        EXPECT_EQ(list.Pixmap(i).toImage(), PaintItemIcon(GetItemIconId(i)).toImage()) << i;
    }
    EXPECT_TRUE(list.Pixmap(155).isNull());
}

// The frame makes the list at start-up and most icons are never shown: each is painted when
// first asked for, once, and is the same picture whichever way it is asked for.
TEST(IconImageList, PaintsAnIconWhenFirstAskedForAndOnlyThen)
{
    TestApp();
    CIconImageList list;
    EXPECT_EQ(list.PaintedCount(), 0);
    EXPECT_EQ(list.GetImageCount(), CIconImageList::kCount) << "counted without painting";
    EXPECT_EQ(list.PaintedCount(), 0);
    const QImage first = list.Pixmap(60).toImage();
    EXPECT_EQ(list.PaintedCount(), 1);
    EXPECT_EQ(list.Pixmap(60).toImage(), first);
    EXPECT_FALSE(list.GetIcon(60).isNull());
    EXPECT_EQ(list.PaintedCount(), 1);
    EXPECT_TRUE(list.Icon(-1).isNull());
    EXPECT_TRUE(list.Pixmap(CIconImageList::kCount).isNull());
    EXPECT_EQ(list.PaintedCount(), 1);
}

TEST(IconImageList, SlotIconsShowTheSlotColour)
{
    TestApp();
    CIconImageList list;
    for (int colour = 0; colour < 16; ++colour) {
        const QImage plain = list.Pixmap(85 + colour).toImage();
        const QImage growing = list.Pixmap(118 + colour).toImage();
        EXPECT_EQ(QColor(plain.pixel(4, 4)), PaletteColour(colour)) << colour;
        EXPECT_EQ(QColor(growing.pixel(4, 4)), PaletteColour(colour)) << colour;
        EXPECT_NE(plain, growing) << colour;
    }
}

}  // namespace
