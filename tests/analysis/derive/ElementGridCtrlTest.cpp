// The derive element table without a window: where rows go, how they read and what the
// engine receives.
#include <gtest/gtest.h>

#include "analysis/derive/ElementGridCtrl.h"
#include "support/EnglishWords.h"

namespace {

struct Graph {
    SeriesValues values;
    ChannelSetup channel;
    Graph(const char* name, const char* unit)
    {
        values.name = name;
        channel.unitName = unit;
    }
    DeriveElementRow Row(int8_t op, const char* windowTitle, int slot) const
    {
        DeriveElementRow row;
        row.element.op = op;
        row.element.values = &values;
        row.element.channel = &channel;
        row.graph.windowTitle = windowTitle;
        row.graph.slot = slot;
        return row;
    }
};

DeriveElementRow ConstantRow(int8_t op, float value)
{
    DeriveElementRow row;
    row.element.kind = deriveConstant;
    row.element.op = op;
    row.element.constant = value;
    return row;
}

std::vector<float> Constants(const CElementGridCtrl& grid)
{
    std::vector<float> values;
    for (const DeriveElement& e : grid.BuildElementList()) values.push_back(e.constant);
    return values;
}

class ElementGridCtrlTest : public ::testing::Test {
protected:
    ScopedEnglishWords words;
    CElementGridCtrl grid{words.Table()};
};

}  // namespace

TEST_F(ElementGridCtrlTest, InsertsAfterTheFocusedRowOrAtTheEnd)
{
    const struct {
        const char* name;
        int focus;  // before the fourth row goes in
        std::vector<float> expected;
    } cases[] = {
        {"after a focused row", 0, {1, 4, 2, 3}},
        {"after the focused middle row", 1, {1, 2, 4, 3}},
        {"the last row focused appends", 2, {1, 2, 3, 4}},
        {"no row focused appends", -1, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CElementGridCtrl g(words.Table());
        for (float v : {1.0f, 2.0f, 3.0f}) {
            const int at = g.Insert(ConstantRow(deriveAdd, v));
            EXPECT_EQ(at, g.RowCount() - 1);
        }
        g.SetFocusedRow(c.focus);
        const int at = g.Insert(ConstantRow(deriveAdd, 4));
        EXPECT_EQ(Constants(g), c.expected);
        EXPECT_EQ(g.FocusedRow(), at);
        EXPECT_EQ(g.Row(at).element.constant, 4.0f);
        for (int row = 0; row < g.RowCount(); ++row) EXPECT_EQ(g.CellText(row, 0), QString::number(row + 1));
    }
}

TEST_F(ElementGridCtrlTest, AnEditedRowKeepsItsPlaceAndDeletingRenumbers)
{
    for (float v : {1.0f, 2.0f, 3.0f}) grid.Insert(ConstantRow(deriveAdd, v));
    grid.Replace(1, ConstantRow(deriveMultiply, 20));
    EXPECT_EQ(Constants(grid), (std::vector<float>{1, 20, 3}));
    EXPECT_EQ(grid.CellText(1, 1), "x");

    grid.SetFocusedRow(2);
    grid.Delete(2);
    EXPECT_EQ(Constants(grid), (std::vector<float>{1, 20}));
    EXPECT_EQ(grid.FocusedRow(), 1) << "the focus moves up to the new last row";
    grid.Delete(0);
    EXPECT_EQ(grid.CellText(0, 0), "1");
    EXPECT_EQ(grid.CellText(0, 2), "20.000000");
    grid.Delete(0);
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.FocusedRow(), -1);
    EXPECT_TRUE(grid.BuildElementList().empty());
    grid.Delete(0);  // nothing left to delete
    grid.SetFocusedRow(3);
    EXPECT_EQ(grid.FocusedRow(), -1);
}

TEST_F(ElementGridCtrlTest, RowTextsAndIcons)
{
    const Graph inlet("Inlet flow", "l/s");
    DeriveElementRow looked = inlet.Row(deriveSubtractChange, "Time Series 2", 3);
    looked.element.applyLookup = 1;
    looked.element.lookupName = "RES1";
    DeriveElementRow lookupOff = inlet.Row(deriveAdd, "Time Series 1", 0);
    lookupOff.element.lookupName = "RES1";
    grid.Insert(lookupOff);
    grid.Insert(looked);
    grid.Insert(ConstantRow(derivePower, 1.0f));

    const std::vector<std::vector<QString>> expected = {
        {"1", "+", "Time Series 1 - 1", "l/s", "", "Inlet flow"},
        {"2", "-change", "Time Series 2 - 4", "l/s", "RES1", "Inlet flow"},
        {"3", "power", "1.000000", "", "", ""},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < CElementGridCtrl::columnCount; ++column)
            EXPECT_EQ(grid.CellText(row, column), expected[size_t(row)][size_t(column)]) << row << ", " << column;
    EXPECT_EQ(grid.CellIcon(0, 2), 25);
    EXPECT_EQ(grid.CellIcon(0, 4), -1);
    EXPECT_EQ(grid.CellIcon(1, 4), 24);
    EXPECT_EQ(grid.CellIcon(2, 2), 116);
    EXPECT_EQ(grid.CellIcon(2, 1), -1);
    EXPECT_EQ(grid.DeleteQuestion(1), "[2]  '-change'  'Time Series 2 - 4'  'l/s'  'RES1'  'Inlet flow' ");
    EXPECT_EQ(grid.DeleteQuestion(2), "[3]  'power'  '1.000000' ");

    const std::vector<QString> headers = {"", "Operator", "Graph or constant", "Unit", "Lookup table", "Graph name"};
    for (int column = 0; column < CElementGridCtrl::columnCount; ++column)
        EXPECT_EQ(grid.HeaderText(column), headers[size_t(column)]);
}

TEST_F(ElementGridCtrlTest, OperatorTexts)
{
    const struct {
        int8_t op;
        const char* text;
    } cases[] = {{0, "+"},       {1, "-"},       {2, "x"},       {3, "/"},      {4, "+"}, {5, "+change"},
                 {6, "-change"}, {7, "xchange"}, {8, "/change"}, {10, "power"}, {9, "+"}, {-3, "+"}};
    for (const auto& c : cases) grid.Insert(ConstantRow(c.op, 2));
    for (int row = 0; row < grid.RowCount(); ++row) EXPECT_EQ(grid.CellText(row, 1), cases[row].text) << int(cases[row].op);
}
