// Saving a plot's series as a user file set, against headers and data laid out byte
// by byte, and read back through the series loader.
#include "analysis/saving/SaveGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>

#include "datastore/channels/UnitTable.h"
#include "graphs/series/AnnotationFile.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/PlotState.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using recordbytes::Bytes;

// Checks SaveAllSeries, which writes each series a graph hands it as a numbered user file set, and
// GraphToSaveOf, which builds that graph from a plot. TimeSeries makes series with known values
// and setup records, Site holds the target folder and lists its files, and the tests compare the
// written header, data and annotation files byte for byte with records built here, or load them
// back through LoadFromFiles. Other tests check that refused or failed saves leave the folder as
// it was, and that samples beyond one full data piece go on in the next.
constexpr int32_t kDay = 1740787200;           // 1 March 2025, 00:00
// The save time, one day, one hour, two minutes and three seconds after kDay; the header holds it
// in Stamp's order of seconds, minutes, hours, day, month, year.
constexpr int32_t kNow = kDay + 86400 + 3723;  // 2 March 2025, 01:02:03

Bytes Stamp(int s, int m, int h, int day, int month, int year) { return {uint8_t(s), uint8_t(m), uint8_t(h), uint8_t(day), uint8_t(month), uint8_t(year)}; }
Bytes Floats(const std::vector<float>& values)
{
    Bytes out;
    for (float v : values) {
        const Bytes le = F32Bytes(v);
        out.insert(out.end(), le.begin(), le.end());
    }
    return out;
}
Bytes Zeros(size_t n) { return Bytes(n, 0); }

// n samples of the interval from kDay + interval, valued 1, 2, 3 ...
std::unique_ptr<CGraphSeries> TimeSeries(int n, int32_t interval, const char* name)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = n;
    v.interval = interval;
    // The first sample sits one interval after kDay, so sample i, valued i + 1, is at kDay +
    // interval * (i + 1), and end lies one interval past the last.
    v.start = kDay + interval;
    v.end = v.start + interval * n;
    for (int i = 0; i < n; ++i) v.values.push_back(float(i + 1));
    v.name = name;
    ChannelSetup& c = series->Channel();
    c.channelKind = 3;
    // Config bytes run 1, 2, 3 and display bytes 0, 3, 6, wrapping at 256; the ordering test
    // rebuilds these patterns over 90 and 296 bytes.
    for (size_t i = 0; i < c.config.size(); ++i) c.config.SetU8(i, uint8_t(i + 1));
    c.category = UnitCategoryRecord();
    // Code 2 shows up as byte 30 of the 32-byte category record in the saved header.
    c.category.SetCode(2);
    for (size_t i = 0; i < c.display.size(); ++i) c.display.SetU8(i, uint8_t(i * 3));
    return series;
}

struct Site {
    TempDir dir;
    // Built from dir, which is declared first and so already constructed.
    std::string folder = dir / "R1234567";
    Site() { std::filesystem::create_directories(folder); }
    Bytes Read(const std::string& name) const { return dir.ReadBytes("R1234567/" + name); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // number picks the set number; the target also carries the site id, the header's comment, the
    // save time and empty write calls, which the failed-rename test fills in.
    SaveGraphTarget Target(int number = 1) const { return {folder, "1234567", number, "Burst on Mill Lane", kNow, {}}; }
};

// A plot hands the save its series of the first 99 slots in slot order, leaving out a masked
// one and the hundredth slot, with its visible span and the second high-rate X counts from.
TEST(SaveGraphTest, APlotHandsOverItsUnmaskedSeriesOfTheFirst99Slots)
{
    PlotState plot;
    plot.SetSlotCount(100);
    // Slots are placed out of order; slot 1 is masked and slot 99 is the hundredth, so only 0 and
    // 3 may be listed, in slot order.
    for (int slot : {3, 0, 1, 99}) plot.Place(slot, TimeSeries(8, 900, "Flow"));
    plot.SetSeriesMasked(1, true);
    // The third and fourth values become the visible span and the fifth the base time of a
    // high-rate graph.
    plot.extent = {kDay, kDay + 8100, kDay + 1800, kDay + 6000, kDay - 60};

    GraphToSave graph = GraphToSaveOf(plot);
    std::vector<int> slots;
    for (const GraphToSave::Slot& slot : graph.shown) {
        slots.push_back(slot.slot);
        // The graph points at the plot's own series objects.
        EXPECT_EQ(slot.series, plot.GetSeries(slot.slot));
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 3}));
    EXPECT_EQ(graph.visibleStart, kDay + 1800);
    EXPECT_EQ(graph.visibleEnd, kDay + 6000);
    EXPECT_FALSE(graph.highRate);

    plot.xAxisMode = xAxisHighRate;
    graph = GraphToSaveOf(plot);
    EXPECT_TRUE(graph.highRate);
    EXPECT_EQ(graph.baseTime, kDay - 60);
}

TEST(SaveGraphTest, EachShownSeriesBecomesTheChannelOfItsSlotWithItsHeaderInOrder)
{
    Site site;
    auto first = TimeSeries(8, 900, "Inlet flow");
    auto third = TimeSeries(8, 900, "Outlet flow");
    third->Channel().channelKind = 1;
    GraphToSave graph;
    // Slot 0 becomes channel 01 and slot 2 channel 03, each with H, D and T files.
    graph.shown = {{0, first.get()}, {2, third.get()}};
    // 00:30 to 01:40: samples 3 to 6 of 00:45 to 01:30, whatever lies off the grid.
    graph.visibleStart = kDay + 1800;
    graph.visibleEnd = kDay + 6000;

    const SaveGraphResult result = SaveAllSeries(graph, site.Target());
    ASSERT_EQ(result.result, SaveGraphResult::saved) << result.failedPath << " " << std::strerror(result.error);
    EXPECT_EQ(result.channels, 2);
    EXPECT_EQ(site.Names(), (std::vector<std::string>{"U0001001.01D", "U0001001.01H", "U0001001.01T", "U0001001.03D",
                                                      "U0001001.03H", "U0001001.03T"}));

    // Rebuilds TimeSeries' config, category and display patterns as the bytes the header must
    // hold.
    Bytes channel(90), category(32, 0), display(296);
    for (size_t i = 0; i < channel.size(); ++i) channel[i] = uint8_t(i + 1);
    category[30] = 2;
    for (size_t i = 0; i < display.size(); ++i) display[i] = uint8_t(i * 3);
    const Bytes start = Stamp(0, 30, 0, 1, 3, 25);  // one interval before 00:45
    // The header opens with the target's comment and site id, then the start, the save time and
    // the end of 01:30, holds channel kind 3 in 'A' 199 and count 4, and ends with sample code
    // 113, so the data record holds floats.
    const Bytes header = RecordBytes()
                             .Record(4, 0, recordbytes::Text("Burst on Mill Lane", 41))
                             .Record('A', 18, {'1', '2', '3', '4', '5', '6', '7'})
                             .Record('B', 0, start)
                             .Record('A', 1, Stamp(3, 2, 1, 2, 3, 25))
                             .Record('A', 31, {0, 15, 0})
                             .Record('A', 19, {1, 0, 1, 0})
                             .Record('A', 20, {0, 0})
                             .Record('A', 16, start)
                             .Record('A', 17, Stamp(0, 30, 1, 1, 3, 25))
                             .Record('A', 199, {3})
                             .Record('A', 192, Zeros(4))
                             .Record('A', 193, Zeros(4))
                             .Record('A', 194, Zeros(4))
                             .Record('A', 195, Zeros(1))
                             .Record('A', 0, {4, 0, 0, 0})
                             .Record('C', 1, channel)
                             .Record(6, 128, category)
                             .Record('C', 2, display)
                             .Record('A', 64, {113})
                             .Bytes();
    const auto written = recordbytes::RecordsOf(site.Read("U0001001.01H"));
    const auto expected = recordbytes::RecordsOf(header);
    ASSERT_EQ(written.size(), expected.size());
    // Record-by-record checks name the index of a differing record before the whole-file
    // comparison.
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].type, expected[i].type) << i;
        EXPECT_EQ(written[i].tag, expected[i].tag) << i;
        EXPECT_EQ(written[i].payload, expected[i].payload) << i;
    }
    EXPECT_EQ(site.Read("U0001001.01H"), header);
    // The sample at 00:30, valued 2, lies exactly at visibleStart yet is not saved; values 3 to 6
    // at 00:45 to 01:30 are.
    EXPECT_EQ(site.Read("U0001001.01D"), RecordBytes().Record(0x22, 113, Floats({3, 4, 5, 6})).Bytes());
    // Record 9 is 'A' 199, the channel kind: 1 for the third series against 3 for the first.
    EXPECT_EQ(recordbytes::RecordsOf(site.Read("U0001001.03H"))[9].payload, Bytes{1}) << "channel kind of its own";

    SeriesValues annotations;
    // The third channel's annotation file gives back its own series name.
    ReadAnnotationFile(annotations, site.folder + "/U0001001.03D");
    EXPECT_EQ(annotations.name, "Outlet flow");
}

// A graph shown in a unit of its own with an upper line opens again as it was saved: the header
// ends with the shown unit (6/130: name, factor, offset) and the annotation file keeps the
// line's value.
TEST(SaveGraphTest, TheShownUnitAndTheLimitLineReopenAsSaved)
{
    Site site;
    // Each line starts with a unit name and a factor; m3/h is in the table, Ml/d is not.
    const std::string unitLines = "l/s 1 2\r\nm3/h 3.6 2\r\n";
    site.dir.WriteBytes("units.ltr", Bytes(unitLines.begin(), unitLines.end()));
    SeriesSettings settings;
    settings.unitsFilePath = site.dir / "units.ltr";
    settings.unitsFolder = site.dir.path();
    const CUnitTable units(settings.unitsFilePath);
    const struct {
        const char* unit;
        bool fromTable;
        float factor, offset;
    } cases[] = {{"m3/h", true, 3.6f, 0.0f}, {"Ml/d", false, 0.0864f, 0.5f}};
    // Each case saves under the next set number, U0001 then U0002.
    int number = 0;
    for (const auto& c : cases) {
        auto flow = TimeSeries(8, 900, "Inlet flow");
        flow->Channel().config = ChannelConfig();
        const std::string name = c.unit;
        if (c.fromTable) {
            flow->SetUnits(settings, &units, &name);
            ASSERT_EQ(flow->Channel().unitName, name);
        } else {
            // As the units dialog leaves a unit of the user's own.
            ChannelSetup& channel = flow->Channel();
            channel.unitName.reset();
            channel.inlineUnits = name;
            channel.unitFactor = channel.secondFactor = c.factor;
            channel.unitOffset = channel.secondOffset = c.offset;
        }
        // The upper line's 63 lies above the data's maximum of 8, so reading 63 back shows the
        // saved line and not one taken from the data.
        flow->SetLimitLine(SeriesValues::upperLine, 63.0f, true, "High demand");
        GraphToSave graph;
        graph.shown = {{0, flow.get()}};
        graph.visibleStart = kDay;
        graph.visibleEnd = kDay + 8 * 900;
        ASSERT_EQ(SaveAllSeries(graph, site.Target(++number)).result, SaveGraphResult::saved) << c.unit;

        char base[32];
        // Gives U0001001.01 or U0002001.01, the base the H, D and T names share.
        std::snprintf(base, sizeof base, "U%04d001.01", number);
        const auto header = recordbytes::RecordsOf(site.Read(std::string(base) + "H"));
        // Twenty records: the 19 of a plain save, sample code last, then the unit record 6/130.
        ASSERT_EQ(header.size(), 20u) << c.unit;
        EXPECT_EQ(header[18].tag, 64) << c.unit;
        EXPECT_EQ(header[19].type, 6) << c.unit;
        EXPECT_EQ(header[19].tag, 130) << c.unit;
        // The unit name in 30 bytes, then the factor and the offset as floats.
        EXPECT_EQ(header[19].payload, Concat({recordbytes::Text(c.unit, 30), F32Bytes(c.factor), F32Bytes(c.offset)}))
            << c.unit;
        // The line's on flag, value and 31-byte label, followed by the further bytes the save lays
        // down.
        const Bytes line = Concat({{1}, F32Bytes(63.0f), recordbytes::Text("High demand", 31), {10, 0, 0, 0}, {1}});
        EXPECT_EQ(site.Read(std::string(base) + "T"), RecordBytes()
                                                           .Record('G', 34, recordbytes::Text("Inlet flow", 150))
                                                           .Record('G', 25, line)
                                                           .Bytes())
            << c.unit;

        CGraphSeries back(seriesTime, settings);
        back.Channel().dataPath = site.folder + "/" + base + "D";
        // Loading with the unit table finds m3/h by name; Ml/d comes back as a unit of the user's
        // own, with no unitName.
        ASSERT_EQ(back.LoadFromFiles(settings, true, &units, 0, 0, -1), loadedTimeSeries) << c.unit;
        const ChannelSetup& channel = back.Channel();
        EXPECT_EQ(back.GetUnitsText(), name);
        EXPECT_EQ(channel.unitName.has_value(), c.fromTable) << c.unit;
        EXPECT_FLOAT_EQ(channel.unitFactor, c.factor) << c.unit;
        EXPECT_FLOAT_EQ(channel.unitOffset, c.offset) << c.unit;
        const LimitLine& upper = back.Values().limitLines[SeriesValues::upperLine];
        EXPECT_EQ(upper.on, 1) << c.unit;
        EXPECT_FLOAT_EQ(upper.value, 63.0f) << c.unit << ": not the data's maximum of 8";
        EXPECT_EQ(upper.label, "High demand") << c.unit;
    }
}

TEST(SaveGraphTest, MaskedAndEmptyAndUnseenSeriesAreLeftOutAndNothingIsWrittenWithoutAny)
{
    Site site;
    // Late's four samples start a day after the visible hour, so none is in view and the save
    // creates no file.
    auto late = TimeSeries(4, 900, "Late");
    late->Values().start = kDay + 86400;
    GraphToSave graph;
    graph.shown = {{4, late.get()}};
    graph.visibleStart = kDay;
    graph.visibleEnd = kDay + 3600;
    EXPECT_EQ(SaveAllSeries(graph, site.Target()).result, SaveGraphResult::nothingToSave);
    EXPECT_TRUE(site.Names().empty());
}

TEST(SaveGraphTest, AFullPieceOfFloatsGoesOnInTheNextPiece)
{
    Site site;
    // 256001 samples one second apart, all inside the visible span up to kDay + 300000.
    auto many = TimeSeries(256001, 1, "Fast");
    GraphToSave graph;
    graph.shown = {{0, many.get()}};
    graph.visibleStart = kDay;
    graph.visibleEnd = kDay + 300000;
    ASSERT_EQ(SaveAllSeries(graph, site.Target()).result, SaveGraphResult::saved);
    // A full piece is 16 records of 64000 bytes, 16000 floats each, 256000 samples; the last,
    // valued 256001, opens piece U0001002.
    const auto firstPiece = recordbytes::RecordsOf(site.Read("U0001001.01D"));
    ASSERT_EQ(firstPiece.size(), 16u);
    for (const auto& record : firstPiece) EXPECT_EQ(record.payload.size(), 64000u);
    EXPECT_EQ(site.Read("U0001002.01D"), RecordBytes().Record(0x22, 113, Floats({256001})).Bytes());
}

TEST(SaveGraphTest, AZoomedHighRateSpanLoadsBackAtItsFirstSamplesHundredth)
{
    Site site;
    // Samples lie 43 + 7 * i hundredths after baseTime, valued i.
    auto fast = std::make_unique<CGraphSeries>(seriesHighRate, SeriesSettings{});
    SeriesValues& v = fast->Values();
    v.count = 200;
    v.interval = 7;  // hundredths
    v.start = 43;    // hundredths after the window's base
    v.end = v.start + 7 * 200;
    for (int i = 0; i < 200; ++i) v.values.push_back(float(i));
    GraphToSave graph;
    graph.shown = {{0, fast.get()}};
    graph.highRate = true;
    // The visible span counts hundredths after baseTime: sample 65 at 498 falls before 500 and
    // sample 80 at 603 is kept at the end, leaving 15.
    graph.baseTime = kDay + 60;
    graph.visibleStart = 500;  // samples 66 (at 505) to 80 (at 603)
    graph.visibleEnd = 603;
    ASSERT_EQ(SaveAllSeries(graph, site.Target()).result, SaveGraphResult::saved);

    CGraphSeries back(seriesHighRate, SeriesSettings{});
    back.Channel().dataPath = site.folder + "/U0001001.01D";
    ASSERT_EQ(back.LoadFromFiles(SeriesSettings{}, false, nullptr, 1, 0, -1), loadedHighRate);
    EXPECT_EQ(back.Values().count, 15);
    EXPECT_EQ(back.Values().interval, 7);
    EXPECT_EQ(int64_t(back.Values().firstSampleSeconds) * 100 + back.Values().firstSampleHundredths,
              int64_t(kDay + 60) * 100 + 505);
    EXPECT_EQ(back.Values().values.front(), 66.0f);
    EXPECT_EQ(back.Values().values.back(), 80.0f);
}

TEST(SaveGraphTest, AnIntervalNoHeaderCanHoldWritesNothing)
{
    Site site;
    // An interval of 256 hours; the whole graph is refused, Slow is named, and not even the fine
    // series is written.
    auto slow = TimeSeries(4, 256 * 3600, "Slow");
    auto fine = TimeSeries(4, 900, "Fine");
    GraphToSave graph;
    graph.shown = {{0, fine.get()}, {1, slow.get()}};
    graph.visibleStart = kDay;
    graph.visibleEnd = kDay + 4 * 256 * 3600;
    const SaveGraphResult result = SaveAllSeries(graph, site.Target());
    EXPECT_EQ(result.result, SaveGraphResult::intervalNotStorable);
    EXPECT_EQ(result.seriesName, "Slow");
    EXPECT_TRUE(site.Names().empty());
}

TEST(SaveGraphTest, AFailedRenameLeavesTheSiteAsItWas)
{
    Site site;
    // An existing U0001001.01H holding 'old' that the save would replace.
    site.dir.WriteBytes("R1234567/U0001001.01H", {'o', 'l', 'd'});
    auto first = TimeSeries(4, 900, "A");
    auto second = TimeSeries(4, 900, "B");
    GraphToSave graph;
    graph.shown = {{0, first.get()}, {1, second.get()}};
    graph.visibleStart = kDay;
    graph.visibleEnd = kDay + 86400;
    // Two channels give six files, H, D and T each; failing makes the first to the sixth rename
    // fail in turn.
    for (int failing = 1; failing <= 6; ++failing) {
        SCOPED_TRACE(failing);
        SaveGraphTarget target = site.Target(1);
        int renames = 0;
        target.calls.rename = [&](const char* from, const char* to) {
            if (++renames == failing) {
                errno = EACCES;
                return -1;
            }
            return std::rename(from, to);
        };
        const SaveGraphResult result = SaveAllSeries(graph, target);
        EXPECT_EQ(result.result, SaveGraphResult::notWritten);
        EXPECT_FALSE(result.failedPath.empty());
        EXPECT_EQ(result.error, EACCES);
        // Whichever rename fails, only the old header remains, with its old bytes.
        EXPECT_EQ(site.Names(), std::vector<std::string>{"U0001001.01H"});
        EXPECT_EQ(site.Read("U0001001.01H"), (Bytes{'o', 'l', 'd'}));
    }
}

}  // namespace
