/*
 * Runs CSeriesDeriver through DeriveValues and DeriveSeries on graphs held in memory. It checks
 * four things: element-wise operator chains over the span all graphs share, average, minimum and
 * maximum merges over the union of spans, the start, interval and category of the result, and
 * lookup tables taken either from a callback or from files in a data folder. Each Deriving builds
 * the deriver on its own recording target, word table and scripted prompts, so a failed derive can
 * be checked through the one error prompt it raises. Elements keep pointers into the Graph
 * helpers, so every graph must outlive the derive calls that read it.
 */
#include "analysis/derive/SeriesDeriver.h"

#include <gtest/gtest.h>

#include "datastore/words/WordTable.h"
#include "analysis/derive/FolderLookupTables.h"
#include "support/DeriveSteps.h"
#include "support/EnglishWords.h"
#include "support/RecordBytes.h"
#include "support/RecordingDerivedTarget.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <filesystem>

#include <cmath>
#include <map>

namespace {

// A shared start time, so the offsets in the cases read as whole multiples of the 900 s interval.
constexpr int32_t kT0 = 900000000;

// count is taken from the sample vector, so a test can later set it apart from what values holds.
struct Graph {
    SeriesValues values;
    ChannelSetup channel;
    Graph(int32_t start, int32_t interval, std::vector<float> samples, int16_t categoryCode = 2,
          const char* categoryName = "Flow")
    {
        values.start = start;
        values.interval = interval;
        values.count = int32_t(samples.size());
        values.values = std::move(samples);
        channel.category.SetCode(categoryCode);
        channel.category.SetName(categoryName);
    }
    // The element points at this Graph's values and channel, so it is only valid while the Graph
    // lives.
    DeriveElement Element(int8_t op) const { return derive_test::GraphElement(values, channel, op); }
};

DeriveElement Constant(int8_t op, float value) { return derive_test::ConstantElement(op, value); }

// An empty category lets element-wise results take the first graph's category, while merges use
// the category given here.
UnitCategoryRecord NoCategory() { return UnitCategoryRecord(); }

// Lookup tables by name: "double" doubles values from 0 up; values below 0 lie outside.
LookupFunction Table(const std::string& name)
{
    // Any other name gives an empty function, which the deriver treats as a table it cannot read,
    // leaving values as they are.
    if (name != "double") return {};
    return [](float x) -> std::optional<float> {
        if (x < 0) return std::nullopt;
        return 2 * x;
    };
}

// A deriver with its target, words and prompts.
struct Deriving {
    // The deriver is built from references to words, prompts and target, which are declared first
    // and so exist before it.
    explicit Deriving(LookupLoader loader = Table) : deriver(std::move(loader), target, words.Table(), prompts) {}
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    RecordingDerivedTarget target;
    CSeriesDeriver deriver;
};

std::vector<float> Derive(const std::vector<DeriveElement>& elements, int32_t mode = combineElementWise)
{
    Deriving d;
    auto result = d.deriver.DeriveValues(elements, mode, NoCategory(), false, "");
    // 999 marks a failed derive, so it cannot be mistaken for an empty result.
    return result ? std::vector<float>(result->values.begin(), result->values.end()) : std::vector<float>{999};
}

}  // namespace

// a covers kT0 to kT0 + 4500 and b starts at kT0 + 1800, so their overlap pairs a's last three
// values with b's first three: 3 - 10, 4 - 20 and 5 - 30. The running value starts at 0, so a
// leading subtract negates and a leading multiply zeroes. The changes of c are 0, -5, 7 and -3, so
// 2^10 = 1024 and (-3)^10 = 59049, and 5 times c gives 10, -15, 20 and 5.
TEST(SeriesDeriver, ElementWiseOperatorsOverTheCommonSpan)
{
    Graph a(kT0, 900, {1, 2, 3, 4, 5});
    Graph b(kT0 + 1800, 900, {10, 20, 30, 40, 50});
    Graph c(kT0, 900, {2, -3, 4, 1});
    struct Case {
        const char* name;
        std::vector<DeriveElement> elements;
        std::vector<float> expected;
    } cases[] = {
        {"A minus B over the overlap", {a.Element(deriveAdd), b.Element(deriveSubtract)}, {-7, -16, -25}},
        {"first operator acts on zero", {a.Element(deriveSubtract)}, {-1, -2, -3, -4, -5}},
        {"multiply as first gives zero", {a.Element(deriveMultiply)}, {0, 0, 0, 0, 0}},
        {"change of a graph", {c.Element(deriveAddChange)}, {0, -5, 7, -3}},
        {"none adds nothing", {a.Element(deriveAdd), c.Element(deriveNone)}, {1, 2, 3, 4}},
        {"power constant after a graph", {c.Element(deriveAdd), Constant(derivePower, 10)},
         {1024, 59049, 1048576, 1}},
        {"constant before the graph", {Constant(deriveAdd, 5), c.Element(deriveMultiply)}, {10, -15, 20, 5}},
        {"constant codes four to nine do nothing", {c.Element(deriveAdd), Constant(7, 3)}, {2, -3, 4, 1}},
        {"subtract change", {a.Element(deriveAdd), c.Element(deriveSubtractChange)}, {1, 7, -4, 7}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The trace names the case that failed.
        EXPECT_EQ(Derive(tc.elements), tc.expected);
    }
}

TEST(SeriesDeriver, DivisionByZeroGivesInfinityAndGoesOn)
{
    Graph a(kT0, 900, {1, 1, 1});
    Graph z(kT0, 900, {1, 1, 2});  // changes 0, then 1
    // The change at the second position is 0, so 1 / 0 gives infinity there, and the third
    // position divides by 1 again: a zero divisor does not stop the rest of the series.
    std::vector<float> r = Derive({a.Element(deriveAdd), z.Element(deriveDivideChange)});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], 1.0f);
    EXPECT_TRUE(std::isinf(r[1]));
    EXPECT_EQ(r[2], 1.0f);
}

// The union runs from kT0 to kT0 + 7200, which is eight 900 s steps. At step 1, a gives 2 and b
// gives 10, so the average is 6, the minimum 2 and the maximum 10. At step 2, (3 + 20) / 2 = 11.5.
// Step 3 holds only b's 30, and step 7 holds only c's -4.
TEST(SeriesDeriver, MergesOverTheUnionOfSpans)
{
    Graph a(kT0, 900, {1, 2, 3});
    Graph b(kT0 + 900, 900, {10, 20, 30});
    Graph c(kT0 + 7 * 900, 900, {-4});
    struct Case {
        const char* name;
        int32_t mode;
        std::vector<float> expected;
    } cases[] = {
        // Positions 4 to 6 lie in no graph and stay 0.
        {"average", combineAverage, {1, 6, 11.5f, 30, 0, 0, 0, -4}},
        {"minimum", combineMinimum, {1, 2, 3, 30, 0, 0, 0, -4}},
        {"maximum", combineMaximum, {1, 10, 20, 30, 0, 0, 0, -4}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Operators and constants are not used when merging.
        EXPECT_EQ(Derive({a.Element(deriveAdd), b.Element(deriveMultiply), Constant(deriveAdd, 100), c.Element(4)},
                         tc.mode),
                  tc.expected);
    }
}

// Element-wise, the result starts where both graphs start, at kT0 + 900, and takes a's category,
// Pressure with code 7, because no category is given. A maximum merge starts at the earliest
// start, kT0, covers kT0 to kT0 + 4500 in 5 steps and keeps the given category.
TEST(SeriesDeriver, ResultTimingAndCategory)
{
    Graph a(kT0, 900, {1, 2, 3, 4}, 7, "Pressure");
    Graph b(kT0 + 900, 900, {1, 2, 3, 4}, 2, "Flow");
    Deriving d;
    const CSeriesDeriver& deriver = d.deriver;

    auto derived = deriver.DeriveValues({a.Element(deriveAdd), b.Element(deriveAdd)}, combineElementWise,
                                        NoCategory(), false, "");
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->start, kT0 + 900);
    EXPECT_EQ(derived->interval, 900);
    EXPECT_EQ(derived->category.Code(), 7);
    EXPECT_EQ(derived->category.Name(), "Pressure");

    UnitCategoryRecord volume;
    volume.SetCode(23);
    volume.SetName("Volume");
    auto merged = deriver.DeriveValues({b.Element(deriveAdd), a.Element(deriveAdd)}, combineMaximum, volume, false,
                                       "");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->start, kT0);
    EXPECT_EQ(merged->values.size(), 5u);
    EXPECT_EQ(merged->category, volume);
}

// Each case fails with exactly one error prompt, and every case shows the same text from the word
// table.
TEST(SeriesDeriver, NoCommonSpanGivesNoResult)
{
    Graph a(kT0, 900, {1, 2});
    Graph b(kT0 + 1800, 900, {1, 2});
    Graph empty(kT0, 900, {});
    struct Case {
        const char* name;
        std::vector<DeriveElement> elements;
        int32_t mode;
    } cases[] = {
        {"disjoint graphs", {a.Element(deriveAdd), b.Element(deriveAdd)}, combineElementWise},
        {"constants only", {Constant(deriveAdd, 1)}, combineElementWise},
        {"empty graph merged", {empty.Element(deriveAdd)}, combineAverage},
        {"no graph chosen", {DeriveElement{}}, combineElementWise},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Deriving d;
        EXPECT_FALSE(d.deriver.DeriveValues(tc.elements, tc.mode, NoCategory(), false, ""));
        ASSERT_EQ(d.prompts.asked.size(), 1u);
        EXPECT_EQ(d.prompts.asked[0].kind, "error");
        // The expected text comes from the same word table the deriver was given, so the case does
        // not depend on its wording.
        EXPECT_EQ(d.prompts.asked[0].text, d.words.Table().GetText(1180));
    }
}

// The "double" table gives nothing for -1, so -1 stays, and 3 becomes 6. With both an element
// table and an output table, 3 is doubled twice to 12. The output table is named by the last
// argument and used only when the output flag is set.
TEST(SeriesDeriver, LookupTablesOnElementsAndOutput)
{
    Graph a(kT0, 900, {-1, 0, 3});
    DeriveElement looked = a.Element(deriveAdd);
    looked.applyLookup = 1;
    looked.lookupName = "double";
    DeriveElement missingTable = looked;
    missingTable.lookupName = "none";

    Deriving d;
    const CSeriesDeriver& deriver = d.deriver;
    struct Case {
        const char* name;
        DeriveElement element;
        bool output;
        std::vector<float> expected;
    } cases[] = {
        {"element table; a value outside stays", looked, false, {-1, 0, 6}},
        {"unreadable table leaves values", missingTable, false, {-1, 0, 3}},
        {"output table", a.Element(deriveAdd), true, {-1, 0, 6}},
        {"both", looked, true, {-1, 0, 12}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto r = deriver.DeriveValues({tc.element}, combineElementWise, NoCategory(), tc.output, "double");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->values, tc.expected);
    }
}

TEST(SeriesDeriver, MixedIntervalsAndOffGridStartsStayInsideTheArrays)
{
    // The first graph sets the grid; others are read step by step on it and contribute
    // nothing once they run out.
    Graph grid(kT0, 900, {1, 1, 1, 1, 1, 1});
    // Three 300 s samples from kT0 + 450 end at kT0 + 1350, which leaves one full 900 s grid step
    // in the overlap, so the result is 1 + 10 = 11.
    Graph fine(kT0 + 450, 300, {10, 20, 30});         // spans to kT0 + 1350
    Graph coarse(kT0 - 1800, 3600, {5, 6, 7});        // off grid, long
    Graph shortArray(kT0, 900, {100, 200});
    // Reading stops at the two values actually held, not at count.
    shortArray.values.count = 6;                      // claims more samples than it holds

    // shortArray adds 100 and 200 to the first two steps; after that only the grid's 1 remains.
    EXPECT_EQ(Derive({grid.Element(deriveAdd), shortArray.Element(deriveAdd)}),
              (std::vector<float>{101, 201, 1, 1, 1, 1}));
    // Coarse starts two grid steps before the grid and runs out after its third value.
    EXPECT_EQ(Derive({grid.Element(deriveAdd), coarse.Element(deriveAdd)}),
              (std::vector<float>{8, 1, 1, 1, 1, 1}));
    // With coarse first, its 3600 s interval sets the grid: one step over the overlap.
    EXPECT_EQ(Derive({coarse.Element(deriveAdd), grid.Element(deriveAdd)}), (std::vector<float>{6}));
    // Intersection of grid and fine: [kT0 + 450, kT0 + 1350) is one 900 s step.
    EXPECT_EQ(Derive({grid.Element(deriveAdd), fine.Element(deriveAdd)}), (std::vector<float>{11}));

    for (int32_t mode : {combineAverage, combineMinimum, combineMaximum}) {
        SCOPED_TRACE(mode);
        // The union runs from coarse's start at kT0 - 1800 to its end at kT0 + 9000, giving 10800
        // / 300 = 36 samples on fine's grid.
        std::vector<float> r = Derive(
            {fine.Element(deriveAdd), coarse.Element(deriveAdd), grid.Element(deriveAdd), shortArray.Element(deriveAdd)},
            mode);
        // The first graph's 300 s interval sets the grid over the union of all spans.
        EXPECT_EQ(r.size(), size_t((kT0 + 9000 - (kT0 - 1800)) / 300));
    }
}

// The table files sit in a LOOKUP folder next to the data, as a header file and a data file
// sharing the table's name.
TEST(SeriesDeriver, TablesOfTheDataFolder)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "LOOKUP");
    // Points (20, 150), (0, 0), (10, 100), stored out of order.
    dir.WriteBytes("LOOKUP/LPUMP001.00H", RecordBytes().Record('D', 1, Concat({F32Bytes(1.0f), F32Bytes(1.0f)})).Bytes());
    dir.WriteBytes("LOOKUP/LPUMP001.00D",
                   RecordBytes()
                       .Record(0x22, 33, Concat({F32Bytes(20), F32Bytes(150), F32Bytes(0), F32Bytes(0), F32Bytes(10),
                                                 F32Bytes(100)}))
                       .Bytes());
    // The points are sorted to (0, 0), (10, 100) and (20, 150). So 5 gives 50 and 15 gives 125. 25
    // goes past the last point along the last segment's slope of 5, giving 150 + 25 = 175. -1 lies
    // below the first point and stays -1.
    Graph a(kT0, 900, {5, 15, 25, -1});
    DeriveElement looked = a.Element(deriveAdd);
    looked.applyLookup = 1;
    looked.lookupName = "PUMP";
    DeriveElement missing = looked;
    missing.lookupName = "NONE";

    Deriving d(FolderLookupTables(dir.path()));
    const CSeriesDeriver& deriver = d.deriver;
    auto r = deriver.DeriveValues({looked}, combineElementWise, NoCategory(), false, "");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->values, (std::vector<float>{50, 125, 175, -1}));
    // A table name with no files in the folder, and an output table that cannot be found, both
    // leave every value unchanged without failing the derive.
    r = deriver.DeriveValues({missing}, combineElementWise, NoCategory(), true, "../x");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->values, (std::vector<float>{5, 15, 25, -1}));
}

// DeriveSeries passes the derived values to its target once, together with the output settings it
// was given, and touches no window.
TEST(SeriesDeriver, HandsTheResultToItsTargetWithWhatItIsMadeInto)
{
    Graph a(kT0, 900, {1, 2, 3, 4, 5}, 2, "Flow");
    Graph b(kT0 + 1800, 900, {10, 20, 30, 40, 50});
    Deriving d;
    UnitCategoryRecord pressure;
    pressure.SetCode(7);
    pressure.SetName("Pressure");

    // Here b is subtracted from a over their overlap, giving 3 - 10, 4 - 20 and 5 - 30.
    ASSERT_TRUE(d.deriver.DeriveSeries({a.Element(deriveAdd), b.Element(deriveSubtract)}, combineElementWise,
                                       "A less B", pressure, "psi", 0x0C, true, 79200, 21600, true, 5400, false, ""));
    ASSERT_EQ(d.target.handed.size(), 1u);
    const RecordingDerivedTarget::Handed& h = d.target.handed[0];
    EXPECT_EQ(h.result.values, (std::vector<float>{-7, -16, -25}));
    EXPECT_EQ(h.result.start, kT0 + 1800);
    EXPECT_EQ(h.result.interval, 900);
    EXPECT_EQ(h.result.category, pressure);
    derive_test::ExpectOutput(h.output, {"A less B", "psi", 0x0C, {true, 79200, 21600}, true, 5400});
    EXPECT_TRUE(d.target.windows.empty()) << "the window is readied by the tool, before the derive";

    // Without a common span nothing is handed over.
    Graph late(kT0 + 9000, 900, {1});
    // late starts after a ends, so nothing is handed over and the single error prompt is the only
    // effect.
    EXPECT_FALSE(d.deriver.DeriveSeries({a.Element(deriveAdd), late.Element(deriveAdd)}, combineElementWise, "",
                                        pressure, "", 0x08, false, 0, 0, false, 0, false, ""));
    EXPECT_EQ(d.target.handed.size(), 1u);
    EXPECT_EQ(d.prompts.asked.size(), 1u);
}
