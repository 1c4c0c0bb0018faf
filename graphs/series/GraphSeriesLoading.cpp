/*
 * Loads a graph series from a channel's logger files. LoadFromFiles reads the header, fixes the
 * series' timing and kind, and hands sample reading to LoadSeriesValues, which bounds the count
 * with SamplesToLoad. With the values in place it sets units, copies status flags for the loaded
 * period, builds and fills flagged runs, sets limit and alarm lines and may read annotations.
 * SamplesToLoad reads kind_ and values_.start and interval, so LoadFromFiles sets those before
 * LoadSeriesValues runs.
 */
#include <algorithm>
#include <climits>
#include <cctype>

#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/ChannelSampleReader.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/ChannelReadBound.h"
#include "datastore/channels/SampleConversion.h"
#include "datastore/channels/SampleStatus.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "graphs/series/AnnotationFile.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/series/ShownUnit.h"

namespace {

constexpr size_t kSiteCodeFromEnd = 20;
constexpr size_t kSiteCodeLength = 7;

// Takes kSiteCodeLength characters starting kSiteCodeFromEnd characters before the end of the
// path; a shorter path gives an empty code. Example: a 50-character path gives characters 30 to
// 36.
std::string SiteCodeOfPath(const std::string& dataPath)
{
    if (dataPath.size() < kSiteCodeFromEnd) return {};
    return dataPath.substr(dataPath.size() - kSiteCodeFromEnd, kSiteCodeLength);
}

// The two digits before the last letter of the file name, minus 1; -1 when they are not digits.
int32_t ChannelIndexOfPath(const std::string& dataPath)
{
    // Only the name after the last slash counts. Example: name "x05b" has tens '0' and units '5',
    // giving index 4; digits "00" also give -1, like the case with no digits.
    size_t slash = dataPath.find_last_of('/');
    std::string name = slash == std::string::npos ? dataPath : dataPath.substr(slash + 1);
    if (name.size() < 3) return -1;
    unsigned char tens = name[name.size() - 3], units = name[name.size() - 2];
    if (!std::isdigit(tens) || !std::isdigit(units)) return -1;
    return (tens - '0') * 10 + (units - '0') - 1;
}

}  // namespace

int CGraphSeries::LoadFromFiles(const SeriesSettings& settings, bool readAnnotations, const CUnitTable* units,
                                int expectedKind, int32_t firstSample, int32_t sampleCount)
{
    ChannelSetup& c = channel_;
    SeriesValues& v = values_;
    const ChannelFiles files = ChannelFiles::Resolve(c.dataPath);
    LoggerHeader header;
    // An unusable header returns before any channel state is touched; from here on channel_
    // changes, and later failure returns leave those changes in place.
    if (!ReadLoggerHeader(files.Header(), header)) return loadHeaderUnusable;
    c.origin = SeriesOrigin::loggerDataFile;
    if (header.channel) c.config = *header.channel;
    if (header.category) c.category = *header.category;
    if (header.display) c.display = *header.display;
    c.siteCode = SiteCodeOfPath(c.dataPath);

    HeaderTiming timing;
    switch (ComputeHeaderTiming(header, files.FileLetter(), kSeriesLoaderTiming, expectedKind == 1, timing)) {
    case timingLoaded: break;
    case timingNotHighRate: return loadNotHighRate;
    case timingNotOrdinary: return loadNotOrdinary;
    default: return loadHeaderUnusable;
    }
    const bool highRate = timing.highRate;
    // An expected kind other than 0 or 1 is reported as a mismatch with what the header holds.
    if (expectedKind != 0 && expectedKind != 1) return highRate ? loadNotOrdinary : loadNotHighRate;
    if (highRate) kind_ = seriesHighRate;

    // Only 16-bit channels take a period of their samples; the others load from sample 0, and
    // their start and flags stay with it.
    const int32_t firstLoaded = timing.sampleCode.Element() == SampleElement::int16 ? std::max(firstSample, 0) : 0;
    int64_t h = timing.start;
    v.baseTime = v.start = timing.start;
    v.interval = timing.interval;
    if (highRate) {
        // High-rate intervals are in hundredths of a second. Example: start 1000, interval 250,
        // high-rate start 0 gives first sample 1002 s and 50 hundredths; skipping 4 samples moves
        // h to 1000 + 2 + 10 = 1012.
        v.firstSampleSeconds = int32_t(h + v.interval / 100);
        v.firstSampleHundredths = timing.highRateStart + v.interval % 100;
        if (firstLoaded > 0) {
            h += v.interval / 100 + int64_t(firstLoaded) * v.interval / 100;
            v.firstSampleSeconds = v.baseTime = v.start = int32_t(h);
        }
    } else {
        // An ordinary sample stands at the end of its interval. Example: header start 3600,
        // interval 900 gives start 4500, while baseTime keeps 3600.
        v.start = int32_t(h + v.interval);
    }

    c.rawInterval = v.interval;
    c.channelKind = header.channelKind.value_or(0);
    c.headerGain = timing.gain;
    c.headerOffset = timing.offset;

    // The series then takes the header's channel and category records, so both must be present
    // after completion.
    CompleteChannelRecords(header, c.config, c.category);
    c.config = *header.channel;
    c.category = *header.category;
    if (c.category.Code() <= kLastBuiltInCategory) c.category.SetName(settings.texts.CategoryName(c.category.Code()));

    scaling_.totalFactor = settings.seriesFactor;

    int result = LoadSeriesValues(settings, timing.sampleCode, firstLoaded, sampleCount);
    if (result != 0) return result;

    SetUnits(settings, units, nullptr);
    // A saved graph opens in the unit it was shown in.
    if (const std::optional<UnitRecord> shown = ReadShownUnit(files.Header()))
        ShowInUnit(*this, settings, units, *shown);
    // Only the fill rule from this read is used below, when missing runs are bridged.
    UnitRecord unit;
    UnitFillRule fill;
    ReadUnitConversion(c.category.Code(), settings.unitsFilePath, unit, fill);

    // Flags from the first sample loaded on. A channel whose header names no missing period and
    // which has no status file has none, nor does one whose flags are all clear: an empty
    // status reads as every flag clear.
    if (!header.missingPeriods.empty() || files.HasStatus()) {
        const size_t firstFlag = size_t(firstLoaded);
        // The status is sized to cover the skipped samples plus the loaded ones. Example:
        // firstLoaded 10, count 5 and 12 flags copies flags 10 and 11, and the other three stay
        // clear.
        CSampleStatus status(files, v.interval, int32_t(timing.start), int64_t(firstFlag) + v.count);
        const std::vector<uint16_t>& flags = status.Flags();
        const auto from = flags.begin() + std::ptrdiff_t(std::min(flags.size(), firstFlag));
        const auto to = from + std::ptrdiff_t(std::min(size_t(flags.end() - from), size_t(v.count)));
        if (std::any_of(from, to, [](uint16_t flag) { return flag != 0; })) {
            v.status.assign(size_t(v.count), 0);
            std::copy(from, to, v.status.begin());
        }
    }

    // The runs come from the flags just copied, and the fill then uses the fill switch and value
    // read with the unit.
    BuildFlagRuns();
    FillMissingRuns(settings, FillRule{fill.FillSwitch() != 0, fill.FillValue()});

    SetLimitLine(SeriesValues::upperLine, v.maximum, false, "");
    SetLimitLine(SeriesValues::lowerLine, v.minimum, false, "");
    v.limitLines[SeriesValues::zeroLine].on = settings.zeroLineOn ? 1 : 0;
    for (int n = 0; n < 4; ++n) {
        // Each alarm level is a 4-byte float at kAlarmLevels + 4n and each on flag is one byte at
        // kAlarmOn + n; alarmLinesOff turns all four off.
        LimitLine& alarm = v.limitLines[size_t(SeriesValues::firstAlarmLine + n)];
        alarm.value = c.display.F32(ChannelSetup::kAlarmLevels + 4 * size_t(n));
        alarm.on = settings.alarmLinesOff ? 0 : c.display.U8(ChannelSetup::kAlarmOn + size_t(n));
        alarm.label = settings.texts.alarmLabels[size_t(n)];
    }

    if (readAnnotations) ::ReadAnnotationFile(values_, files);
    return highRate ? loadedHighRate : loadedTimeSeries;
}

// The 16-bit start index and the converter's divisor and offset apply here. Float samples keep a
// divisor of 1 and an offset of 0. A failed read returns loadNoSamples before any value is
// replaced.
int CGraphSeries::LoadSeriesValues(const SeriesSettings& settings, SampleCode sampleCode, int32_t firstSample,
                                   int32_t sampleCount)
{
    ChannelSetup& c = channel_;
    SeriesValues& v = values_;
    c.channelIndex = ChannelIndexOfPath(c.dataPath);

    float divisor = 1.0f, offset = 0.0f;
    if (!sampleCode.IsFloat()) ComputeChannelScaling(c.config, divisor, offset, settings.unitsSystem);
    // Only 16-bit channels take a period of their samples.
    const int64_t first = sampleCode.Element() == SampleElement::int16 ? std::max(firstSample, 0) : 0;
    ChannelSamples samples;
    if (!ReadChannelSamples(c.dataPath, sampleCode, RawSampleConverter(c.config, divisor, offset), first,
                            SamplesToLoad(sampleCode, firstSample, sampleCount), samples)) {
        return loadNoSamples;
    }
    c.sampleKind = sampleCode.IsFloat() ? 3 : 0;
    c.rawF32.clear();
    c.rawI16 = std::move(samples.rawI16);
    c.rawI32 = std::move(samples.rawI32);
    v.values = std::move(samples.values);
    v.count = c.rawCount = int32_t(v.values.size());
    // The end is computed in 64 bits. Example: start 4500, interval 900 and 96 samples gives
    // 90900.
    v.end = int32_t(int64_t(v.start) + int64_t(v.interval) * v.count);
    // With no values, the minimum and maximum keep their earlier values.
    if (!v.values.empty()) {
        v.minimum = samples.minimum;
        v.maximum = samples.maximum;
    }
    return 0;
}

int64_t CGraphSeries::SamplesToLoad(SampleCode sampleCode, int32_t firstSample, int32_t sampleCount) const
{
    const SeriesValues& v = values_;
    // The window runs from the first sample to the last time the 32-bit count holds, which the
    // last sample's interval must end by; high-rate intervals are in hundredths of a second.
    const int64_t perSecond = kind_ == seriesHighRate ? 100 : 1;
    // Example: a high-rate start of 1012 s and an interval of 250 gives a first time of 101450
    // hundredths.
    const int64_t firstTime = int64_t(v.start) * perSecond + (perSecond == 1 ? 0 : v.interval);
    int64_t samples = SamplesWindowHolds(firstTime, int64_t(INT32_MAX) * perSecond - v.interval, v.interval);
    // Only 16-bit channels take a period of their samples.
    if (sampleCode.Element() == SampleElement::int16 && sampleCount > 0)
        samples = std::min(samples, int64_t(std::max(firstSample, 0)) + sampleCount);
    return samples;
}

void CGraphSeries::ReadAnnotationFile(const std::string& dataPath)
{
    ::ReadAnnotationFile(values_, dataPath);
}

int32_t CGraphSeries::TextShiftOfNewStart() const
{
    // The shift in hundredths is that of the first sample from its unshifted value. Example: 75
    // against 25 gives 50; ordinary or unshifted series give 0.
    if (kind_ != seriesHighRate || channel_.startShift == 0) return 0;
    return values_.firstSampleHundredths - channel_.unshiftedFirstHundredths;
}
