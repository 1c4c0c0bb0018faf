// Saving the edited span of a logger channel as its next file set, against headers and data
// laid out byte by byte on a hand-built site.
#include "analysis/saving/SaveEditedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using recordbytes::Bytes;

// Builds a site folder of logger files byte by byte, loads channel 01 of set A0003 through the
// series loader, edits or reshapes the loaded series, and checks what SaveEditedData writes as set
// A0004. Site writes the files and reads them back, the helpers lay values out as bytes, and kSpan
// picks samples 2 to 5 of the eight. Each test checks either the exact bytes of the new header and
// data, or that a refused or failed save leaves the folder's names and contents unchanged.
// Injected StagedWriteCalls make a rename fail or damage the source header midway.
const Bytes kStartStamp = {0, 0, 0, 1, 3, 25};  // 1 March 2025, 00:00
const Bytes kSavedStart = {0, 30, 0, 1, 3, 25};  // one interval before the first saved sample
constexpr int32_t kStart = 1740787200;
const std::string kMark = "Edited: ";

// Lays each value out low byte first, two bytes apiece; the cast to uint16_t keeps the
// two's-complement bits before the shift, so -2 becomes 0xFE, 0xFF.
Bytes I16s(std::initializer_list<int16_t> values)
{
    Bytes out;
    for (int16_t v : values) out.insert(out.end(), {uint8_t(v), uint8_t(uint16_t(v) >> 8)});
    return out;
}
// Same little-endian layout over four bytes: 100000, which is 0x000186A0, gives 0xA0, 0x86, 0x01,
// 0x00.
Bytes I32s(std::initializer_list<int32_t> values)
{
    Bytes out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return out;
}
// Concatenates the bytes F32Bytes gives for each float, in argument order.
Bytes F32s(std::initializer_list<float> values)
{
    Bytes out;
    for (float v : values) {
        const Bytes le = F32Bytes(v);
        out.insert(out.end(), le.begin(), le.end());
    }
    return out;
}

// The header of the source set, with the records the save changes given.
RecordBytes Header(const std::optional<std::string>& comment, const Bytes& start, int count, int code)
{
    // Record order is part of the expected bytes: the comment record, when there is one, comes
    // first and the rest follow in a fixed order; with no comment the header simply lacks record
    // 4/0.
    RecordBytes h;
    if (comment) h.Record(4, 0, recordbytes::Text(*comment, 41));
    // The count goes into one byte followed by three zero bytes, so only counts below 256 are laid
    // out as given; the sample code is a single byte too.
    h.Record('A', 18, {'1', '2', '3', '4', '5', '6', '7'})
        .Record('B', 0, start)
        .Record('A', 31, {0, 15, 0})
        .Record('A', 16, start)
        .Record('A', 0, {uint8_t(count), 0, 0, 0})
        .Record('A', 64, {uint8_t(code)});
    return h;
}

// Site R1234567 with set A0003 channel 01 (eight samples from 00:15) and its status and
// annotation files, beside an older set A0001.
struct Site {
    // dir is declared first, so it is already constructed when the member initializers of folder
    // and dataPath build paths from it; members are initialized in declaration order.
    TempDir dir;
    std::string folder = dir / "R1234567";
    std::string dataPath = folder + "/A0003001.01D";
    // Writes an older header-only set A0001 with one sample, then set A0003 with header, data,
    // status and annotation files; the data record's tag is the sample code, so header and data
    // agree on it.
    Site(const std::optional<std::string>& comment, int code, const Bytes& samples,
         const Bytes& status = I16s({0, 0, 0, 0, 0, 0, 0, 4}))
    {
        std::filesystem::create_directories(folder);
        Write("A0001001.01H", Header(std::nullopt, kStartStamp, 1, 4).Bytes());
        Write("A0003001.01H", Header(comment, kStartStamp, 8, code).Bytes());
        Write("A0003001.01D", RecordBytes().Record(0x22, uint8_t(code), samples).Bytes());
        Write("A0003001.01S", RecordBytes().Record(0x22, 4, status).Bytes());
        Write("A0003001.01T", RecordBytes().Record('G', 34, recordbytes::Text("Inlet", 150)).Bytes());
    }
    void Write(const std::string& name, const Bytes& bytes) const { dir.WriteBytes("R1234567/" + name, bytes); }
    Bytes Read(const std::string& name) const { return dir.ReadBytes("R1234567/" + name); }
    // The sorted listing lets a test compare the folder before and after a save as plain vectors.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::unique_ptr<CGraphSeries> Load() const
    {
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        series->Channel().dataPath = dataPath;
        // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that
        // returns a value; a failed load still hands back the series.
        EXPECT_EQ(series->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries);
        return series;
    }
};

// A channel's samples in one sample code and the span a save writes of them.
struct SavedSpanCase {
    const char* what;
    int code;
    Bytes samples;
    // The payload the new data record must hold, in the same encoding as samples.
    Bytes saved;
};

// From just after 00:31 to 01:30: the samples of 00:45, 01:00, 01:15 and 01:30 (indexes 2 to 5).
const VisibleSpan kSpan{kStart + 1860, kStart + 5400, false, 0};

TEST(SaveEditedDataTest, TheSpanIsSavedInTheHeadersSampleCodeUnderTheNextNumber)
{
    // Samples lie 15 minutes apart from 00:15, so index i sits at kStart + 900 * (i + 1); kSpan,
    // kStart + 1860 to kStart + 5400, takes 2700, 3600, 4500 and 5400, indexes 2 to 5, with the
    // edit at index 3.
    const SavedSpanCase cases[] = {
        {"16-bit counts", 4, I16s({10, 20, 30, 40, 50, 60, 70, 80}), I16s({30, 41, 50, 60})},
        {"32-bit counts", 85, I32s({100000, 2, 3, 4, 5, 6, 7, 8}), I32s({3, 41, 5, 6})},
        {"floats", 113, F32s({1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f}), F32s({3.5f, 41.0f, 5.5f, 6.5f})},
    };
    for (const SavedSpanCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh site for each case, so every save finds A0003 as the highest set and writes
        // A0004.
        Site site("Pump station", c.code, c.samples);
        auto series = site.Load();
        // The edit of sample 3, as the table writes it: the value and the raw count.
        ChannelSetup& channel = series->Channel();
        series->Values().values[3] = 41.0f;
        // Only the integer codes get a raw count here; the float case changes the value alone.
        if (c.code == 4) channel.rawI16[3] = 41;
        if (c.code == 85) channel.rawI32[3] = 41;

        const SaveEditedResult result = SaveEditedData(*series, kSpan, kMark);
        // failedPath and the strerror text of error are printed only to explain a failed
        // assertion.
        ASSERT_EQ(result.result, SaveEditedResult::saved) << result.failedPath << " " << std::strerror(result.error);
        EXPECT_EQ(result.headerPath, site.folder + "/A0004001.01H");
        // The new header keeps the source's records, with the comment marked, the start moved to
        // 00:30, one interval before the first saved sample, and the count cut to 4; the sample
        // code stays the source's.
        EXPECT_EQ(site.Read("A0004001.01H"), Header("Edited: Pump station", kSavedStart, 4, c.code).Bytes());
        // Checking the parsed payload first gives a readable difference of the samples before the
        // whole-file comparison.
        const auto data = recordbytes::RecordsOf(site.Read("A0004001.01D"));
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0].payload, c.saved);
        EXPECT_EQ(site.Read("A0004001.01D"), RecordBytes().Record(0x22, uint8_t(c.code), c.saved).Bytes());
        EXPECT_EQ(site.Names(), (std::vector<std::string>{"A0001001.01H", "A0003001.01D", "A0003001.01H",
                                                          "A0003001.01S", "A0003001.01T", "A0004001.01D",
                                                          "A0004001.01H"}))
            << "the status and annotation files are not copied";
    }
}

// Loading fills flagged samples with the next sample for drawing; a save keeps the readings the
// file holds there, beside the user's edit of another sample.
TEST(SaveEditedDataTest, FlaggedSamplesTheUserLeftAloneKeepTheFilesReadings)
{
    // The expected payloads keep the file's readings at the flagged indexes 2 and 3, such as 30
    // and 40, not the value of index 4 that loading fills in.
    const SavedSpanCase cases[] = {
        {"16-bit counts", 4, I16s({10, 20, 30, 40, 50, 60, 70, 80}), I16s({30, 40, 50, 61})},
        {"32-bit counts", 85, I32s({100000, 2, 3, 4, 5, 6, 7, 8}), I32s({3, 4, 5, 61})},
        {"floats", 113, F32s({1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f}), F32s({3.5f, 4.5f, 5.5f, 61.0f})},
    };
    for (const SavedSpanCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Samples 2 and 3 (00:45 and 01:00) flagged bad.
        Site site("Pump station", c.code, c.samples, I16s({0, 0, 2, 2, 0, 0, 0, 0}));
        auto series = site.Load();
        // Filled means each flagged sample is drawn with the value of index 4, the next unflagged
        // one.
        ASSERT_EQ(series->Values().values[2], series->Values().values[4]) << "the flagged samples are drawn filled";
        ASSERT_EQ(series->Values().values[3], series->Values().values[4]);
        ChannelSetup& channel = series->Channel();
        // The edit is at index 5, the span's last sample, so the save must join file readings at 2
        // and 3 with the edited value at 5.
        series->Values().values[5] = 61.0f;
        if (c.code == 4) channel.rawI16[5] = 61;
        if (c.code == 85) channel.rawI32[5] = 61;

        ASSERT_EQ(SaveEditedData(*series, kSpan, kMark).result, SaveEditedResult::saved);
        EXPECT_EQ(site.Read("A0004001.01D"), RecordBytes().Record(0x22, uint8_t(c.code), c.saved).Bytes());
    }
}

TEST(SaveEditedDataTest, TheCommentIsMarkedAsEditedWithinItsFortyCharacters)
{
    // saved is the text expected in the new header's 41-byte comment record.
    struct Case {
        const char* what;
        std::optional<std::string> comment;
        std::string saved;
    };
    const std::string forty(40, 'x');
    // Forty x characters leave room for 32 after the eight-character mark, 8 + 32 = 40, with the
    // NUL as byte 41; a comment already starting with the mark is not marked twice, and a missing
    // or empty comment still gets a record holding only the mark.
    const Case cases[] = {
        {"none", std::nullopt, "Edited: "},
        {"empty", "", "Edited: "},
        {"plain", "Pump station", "Edited: Pump station"},
        {"marked", "Edited: Pump station", "Edited: Pump station"},
        {"forty characters", forty, "Edited: " + std::string(32, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site site(c.comment, 4, I16s({1, 2, 3, 4, 5, 6, 7, 8}));
        ASSERT_EQ(SaveEditedData(*site.Load(), kSpan, kMark).result, SaveEditedResult::saved);
        const auto records = recordbytes::RecordsOf(site.Read("A0004001.01H"));
        // Finds the comment record by its type 4, wherever it sits in the header.
        const auto comment = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.type == 4; });
        ASSERT_NE(comment, records.end());
        EXPECT_EQ(comment->payload, recordbytes::Text(c.saved, 41));
        EXPECT_EQ(comment->payload.back(), 0) << "the comment ends with a NUL";
    }
}

TEST(SaveEditedDataTest, WhatCannotBeSavedWritesNothing)
{
    struct Case {
        const char* what;
        // prepare alters the loaded series or the folder before the save; span and result are the
        // call and the outcome expected.
        std::function<void(CGraphSeries&, const Site&)> prepare;
        VisibleSpan span;
        SaveEditedResult::Result result;
    };
    // The first four cases make the series differ from the file's own samples and expect
    // generated, pop_back leaving one raw count fewer than values; a span a day later holds no
    // samples; A9999 on channel 02 uses up the numbers; a lowercase name starting with
    // a0004001.01d, even with a suffix, already takes the next number.
    const Case cases[] = {
        {"a series a tool made", [](CGraphSeries& s, const Site&) { s.Channel().origin = SeriesOrigin::madeByTool; },
         kSpan, SaveEditedResult::generated},
        {"an averaged series", [](CGraphSeries& s, const Site&) { s.Channel().averagingOn = 1; }, kSpan,
         SaveEditedResult::generated},
        {"a series in a daily window", [](CGraphSeries& s, const Site&) { s.Channel().dailyWindowOn = 1; }, kSpan,
         SaveEditedResult::generated},
        {"counts that no longer match the values", [](CGraphSeries& s, const Site&) { s.Channel().rawI16.pop_back(); },
         kSpan, SaveEditedResult::generated},
        {"a span beside the data", [](CGraphSeries&, const Site&) {}, VisibleSpan{kStart + 86400, kStart + 90000},
         SaveEditedResult::noData},
        {"file numbers used up", [](CGraphSeries&, const Site& site) { site.Write("A9999001.02H", {1}); }, kSpan,
         SaveEditedResult::usedUp},
        {"a stray file of the next number",
         [](CGraphSeries&, const Site& site) { site.Write("a0004001.01d.old", {1}); }, kSpan, SaveEditedResult::taken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site site("Pump station", 4, I16s({1, 2, 3, 4, 5, 6, 7, 8}));
        auto series = site.Load();
        c.prepare(*series, site);
        const std::vector<std::string> before = site.Names();
        EXPECT_EQ(SaveEditedData(*series, c.span, kMark).result, c.result);
        // Equal sorted listings show that no file was added to or removed from the site folder.
        EXPECT_EQ(site.Names(), before);
    }
}

TEST(SaveEditedDataTest, ASummaryCopyOfAFloatChannelIsRefused)
{
    Site site("Pump station", 113, F32s({1, 2, 3, 4, 5, 6, 7, 8}));
    auto source = site.Load();
    CGraphSeries copy(seriesTime, SeriesSettings{});
    // CopyFrom with true makes the summary copy; marked as made by a tool yet given the source's
    // dataPath, it points at real files and is still refused.
    copy.CopyFrom(*source, true);
    copy.Channel().origin = SeriesOrigin::madeByTool;
    copy.Channel().dataPath = source->Channel().dataPath;
    EXPECT_EQ(SaveEditedData(copy, kSpan, kMark).result, SaveEditedResult::generated);
    EXPECT_FALSE(std::filesystem::exists(site.folder + "/A0004001.01H"));
}

TEST(SaveEditedDataTest, AnOrphanPieceOfTheNextNumberIsPassedOverNotOverwritten)
{
    Site site("Pump station", 4, I16s({1, 2, 3, 4, 5, 6, 7, 8}));
    const Bytes orphan = RecordBytes().Record(0x22, 4, I16s({9})).Bytes();
    // Piece 2 of number 4 with no header; it alone makes number 4 count as used, so the save goes
    // to A0005 and leaves the orphan's bytes as they were.
    site.Write("A0004002.01D", orphan);
    const SaveEditedResult result = SaveEditedData(*site.Load(), kSpan, kMark);
    ASSERT_EQ(result.result, SaveEditedResult::saved);
    EXPECT_EQ(result.headerPath, site.folder + "/A0005001.01H");
    EXPECT_EQ(site.Read("A0004002.01D"), orphan);
}

TEST(SaveEditedDataTest, AFailedStepLeavesTheSiteAsItWas)
{
    // failing picks which rename call, the first or the second, returns -1 with errno set to
    // EACCES; every other call goes to std::rename.
    for (int failing = 1; failing <= 2; ++failing) {
        SCOPED_TRACE(failing);
        Site site("Pump station", 4, I16s({1, 2, 3, 4, 5, 6, 7, 8}));
        const std::vector<std::string> before = site.Names();
        StagedWriteCalls calls;
        int renames = 0;
        calls.rename = [&](const char* from, const char* to) {
            if (++renames == failing) {
                errno = EACCES;
                return -1;
            }
            return std::rename(from, to);
        };
        const SaveEditedResult result = SaveEditedData(*site.Load(), kSpan, kMark, calls);
        EXPECT_EQ(result.result, SaveEditedResult::notWritten);
        EXPECT_EQ(result.error, EACCES);
        // Whichever rename fails, the listing afterwards matches the one before.
        EXPECT_EQ(site.Names(), before);
    }
}

// A source header that goes bad between its reading and its copy makes the copy fail its check:
// the save names the source header as the damaged file, and the site stays as it was.
TEST(SaveEditedDataTest, ASourceHeaderDamagedAsItIsCopiedIsTheFileNamed)
{
    Site site("Pump station", 4, I16s({1, 2, 3, 4, 5, 6, 7, 8}));
    const auto series = site.Load();
    const std::vector<std::string> before = site.Names();
    Bytes damaged = site.Read("A0003001.01H");
    damaged[12] ^= 0x20;  // one letter of the head's identification text: the byte sum no longer holds
    StagedWriteCalls calls;
    // makeFolder runs between the save's reading of the source header and its copy: the hook
    // damages the file then, and makes the staging folder with mkdtemp, which needs a template
    // ending in six X characters and replaces them.
    calls.makeFolder = [&](char* nameTemplate) {
        site.Write("A0003001.01H", damaged);
        return ::mkdtemp(nameTemplate);
    };
    const SaveEditedResult result = SaveEditedData(*series, kSpan, kMark, calls);
    EXPECT_EQ(result.result, SaveEditedResult::headerUnreadable);
    EXPECT_EQ(result.failedPath, site.folder + "/A0003001.01H");
    // EBADMSG is the error the save reports for a header that fails its byte-sum check.
    EXPECT_EQ(result.error, EBADMSG);
    EXPECT_EQ(site.Names(), before);
    // The source stays damaged: the save names the file and neither repairs nor replaces it.
    EXPECT_EQ(site.Read("A0003001.01H"), damaged);
}

TEST(SaveEditedDataTest, ADaylightShiftedSeriesSavesTheSamplesWhereItsFilesHoldThem)
{
    Site site("Pump station", 113, F32s({1, 2, 3, 4, 5, 6, 7, 8}));
    auto series = site.Load();
    series->Channel().daylightSavingOn = 1;
    // The clock went on an hour on the data's day: the samples from 01:00 on move four places.
    series->BuildDaylightSavingSegments({{kStart, 60}});
    ASSERT_TRUE(series->DaylightSavingApplied());
    ASSERT_NE(series->Values().values[4], 5.0f) << "the shown samples moved";
    series->Values().values[2] = 3.25f;  // an edit before the change
    ASSERT_EQ(SaveEditedData(*series, kSpan, kMark).result, SaveEditedResult::saved);
    // Indexes 2 to 5 are saved as the files place them: index 2 with its edit, 3.25, then 4, 5 and
    // 6 from the file, not the shifted values the window shows.
    EXPECT_EQ(site.Read("A0004001.01D"), RecordBytes().Record(0x22, 113, F32s({3.25f, 4, 5, 6})).Bytes())
        << "samples the shift pushed out of the series keep their file values";
    EXPECT_TRUE(series->DaylightSavingApplied()) << "the window's series keeps its shift";
}

TEST(SaveEditedDataTest, AHighRateSpanLoadsBackAtItsFirstSamplesHundredth)
{
    TempDir dir;
    const std::string folder = dir / "R1234567";
    std::filesystem::create_directories(folder);
    // Twenty samples 0.07 s apart, the first 0.43 s after 00:01:00.
    dir.WriteBytes("R1234567/A0001001.01H", RecordBytes()
                                                .Record('B', 0, {0, 1, 0, 1, 3, 25})
                                                .Record('A', 32, {70, 0})
                                                .Record('A', 33, {36, 0, 0, 0})
                                                .Record('A', 64, {4})
                                                .Bytes());
    Bytes samples;
    // Sample i holds the count i, so the saved counts name the samples they came from.
    for (int i = 0; i < 20; ++i) samples.insert(samples.end(), {uint8_t(i), 0});
    dir.WriteBytes("R1234567/A0001001.01D", RecordBytes().Record(0x22, 4, samples).Bytes());
    CGraphSeries series(seriesHighRate, SeriesSettings{});
    series.Channel().dataPath = folder + "/A0001001.01D";
    ASSERT_EQ(series.LoadFromFiles(SeriesSettings{}, false, nullptr, 1, 0, -1), loadedHighRate);
    const SeriesValues& v = series.Values();
    // Time stamps are compared as whole hundredths in 64 bits, since kStart * 100, about 1.7e11,
    // is beyond int32_t.
    ASSERT_EQ(int64_t(v.firstSampleSeconds) * 100 + v.firstSampleHundredths, int64_t(kStart + 60) * 100 + 43);
    // The window counts hundredths from its base, the first sample's second.
    SeriesValues& shown = series.Values();
    // Sample i then sits at 43 + 7 * i hundredths after the base second: sample 8 at 99 falls
    // before 100 and sample 14 at 141 after 135, leaving 9 to 13.
    shown.start = v.firstSampleHundredths;
    const VisibleSpan span{100, 135, true, v.firstSampleSeconds};  // samples 9 (1.06 s) to 13 (1.34 s)
    ASSERT_EQ(SaveEditedData(series, span, kMark).result, SaveEditedResult::saved);

    CGraphSeries back(seriesHighRate, SeriesSettings{});
    // The save took the next number, A0002, as A0001 is the only set in the folder.
    back.Channel().dataPath = folder + "/A0002001.01D";
    ASSERT_EQ(back.LoadFromFiles(SeriesSettings{}, false, nullptr, 1, 0, -1), loadedHighRate);
    EXPECT_EQ(back.Values().count, 5);
    // The first saved sample lies 9 intervals of 7 hundredths after the first one: 43 + 63 = 106
    // hundredths past the base second.
    EXPECT_EQ(int64_t(back.Values().firstSampleSeconds) * 100 + back.Values().firstSampleHundredths,
              int64_t(kStart + 60) * 100 + 43 + 9 * 7);
    EXPECT_EQ(back.Channel().rawI16, (std::vector<int16_t>{9, 10, 11, 12, 13}));
}

}  // namespace
