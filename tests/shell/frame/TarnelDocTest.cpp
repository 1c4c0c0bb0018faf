// A graph window's document: its unit table and the default volume unit.
#include <gtest/gtest.h>

#include <fstream>

#include "shell/frame/TarnelDoc.h"
#include "support/TempDir.h"

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    // Written in binary so the "\r\n" line ends reach the file unchanged.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class TarnelDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each line is a name, a factor and a category number; in these files the units in
        // category 23 are the volume units.
        WriteText(folder_ / "units.ltr", "l/s 1 2\r\nm3/h 3.6 2\r\nm3 0.001 23\r\nl 1 23\r\n");
        WriteText(folder_ / "units.usg", "USgpm 15.85 2\r\nUSgal 1 23\r\nacre_ft 0.00000307 23\r\n");
    }
    TempDir folder_;
};

TEST_F(TarnelDocTest, TheUnitTableComesFromTheConfiguredUnitsSystem)
{
    // The second argument picks the units system: 0 reads units.ltr, 1 units.usg and 2 units.img.
    CTarnelDoc litres(folder_.path(), 0);
    CTarnelDoc gallons(folder_.path(), 1);
    // GetUnit takes an index within a category: index 1 of category 2 in units.ltr is "m3/h".
    EXPECT_EQ(litres.GetUnitTable()->GetUnit(1, 2).name, "m3/h");
    EXPECT_EQ(gallons.GetUnitTable()->GetUnit(0, 2).name, "USgpm");
    EXPECT_EQ(gallons.GetUnitsFilePath(), folder_ / "units.usg");
}

TEST_F(TarnelDocTest, AWindowKeepsTheTableOfTheUnitsSystemItWasMadeWith)
{
    CTarnelDoc before(folder_.path(), 0);
    // Rewriting the file after the first document is made changes only documents made afterwards.
    WriteText(folder_ / "units.ltr", "ml/s 1000 2\r\n");
    CTarnelDoc after(folder_.path(), 0);
    EXPECT_EQ(before.GetUnitTable()->GetUnit(0, 2).name, "l/s");
    EXPECT_EQ(after.GetUnitTable()->GetUnit(0, 2).name, "ml/s");
}

TEST_F(TarnelDocTest, TheDefaultVolumeUnitIsCachedUntilCleared)
{
    CTarnelDoc doc(folder_.path(), 0);
    EXPECT_EQ(doc.GetDefaultVolumeUnit().name, "m3");
    // The new file puts "l" before "m3", so only a recomputed default would change.
    WriteText(folder_ / "units.ltr", "l/s 1 2\r\nl 1 23\r\nm3 0.001 23\r\n");
    EXPECT_EQ(doc.GetDefaultVolumeUnit().name, "m3");
    doc.ClearDefaultVolumeUnit();
    // The file's first volume unit now is "l", which the window's table holds.
    EXPECT_EQ(doc.GetDefaultVolumeUnit().name, "l");
    EXPECT_FLOAT_EQ(doc.GetDefaultVolumeUnit().factor, 1.0f);
}

TEST_F(TarnelDocTest, AUnitsFileWithoutVolumeGivesTheFirstVolumeUnitOfTheTable)
{
    // units.img holds only a category 2 unit, so the file itself names no volume unit.
    WriteText(folder_ / "units.img", "gpm 13.2 2\r\n");
    CTarnelDoc doc(folder_.path(), 2);
    const UnitNode& unit = doc.GetDefaultVolumeUnit();
    EXPECT_EQ(unit.category, CTarnelDoc::kVolumeCategory);
    EXPECT_EQ(unit.name, doc.GetUnitTable()->GetUnit(0, CTarnelDoc::kVolumeCategory).name);
}

}  // namespace
