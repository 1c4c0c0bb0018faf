/*
 * CDataOpener turns load requests into graph series. LoadSiteData loads a function set and then
 * the site members listed with it. LoadDataFile loads the channels of one site over a chosen
 * period. Both fill SeriesArrays and pass them to Append, which splits them by show set with the
 * free BuildDailySeries and makes each piece a CGraphSeries with CreateGraphFromArrays.
 * LoadSitePeriod loads one site channel between two times and makes one series directly. No-data
 * messages are skipped when the damage-listing loader has already listed damaged files.
 * OpenFileSet instead hands a channel file set to a window after checking that the window's x-axis
 * mode fits the file kind.
 */
#include "shell/opening/DataOpener.h"

#include <algorithm>
#include <cmath>

#include "datastore/channels/LookupTable.h"
#include "datastore/loading/ChannelFileDiagnosis.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/locations/FunctionNames.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationRecord.h"
#include "datastore/services/DamagedFiles.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/ChannelFileSet.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/series/SeriesTitles.h"
#include "libraries/DataRequest.h"
#include "shell/app/AppContext.h"
#include "shell/opening/ChannelPeriods.h"
#include "shell/opening/DailySeries.h"
#include "graphs/view/FileSetWindow.h"
#include "shell/opening/FunctionSetHeader.h"
#include "shell/opening/FunctionSetLoader.h"
#include "shell/opening/SeriesArrays.h"
#include "shell/opening/SiteChannelSeries.h"
#include "shell/settings/GraphSettingsFromConfig.h"
#include "shell/settings/SettingsFromConfig.h"

namespace {

constexpr int kNoDataWord = 1193;
constexpr int kWordKindCaption = 1323;
constexpr int kWordOrdinaryDataInHighRateWindow = 1324;
constexpr int kWordHighRateDataInOrdinaryWindow = 1325;
constexpr int kWordValueWindow = 1326;
constexpr int kWordNewWindowAdvice = 1422;
// This equals the plain-series show-set bit.
constexpr uint8_t kPlainSeries = 0x08;
// 900 seconds splits into 0 seconds, 15 minutes and 0 hours at the SetAveraging call below.
constexpr int32_t kDefaultAveraging = 900;

float DefaultScaleLimit(const CAppConfig& config) { return float(config.GetDefaultScaleLimit()); }

float ConfiguredSeriesFactor(const CAppConfig& config)
{
    return config.GetSystemSettings().F32(SystemSettings::kSeriesFactor);
}

uint8_t StatisticDisplayOption(const CAppConfig& config)
{
    return config.GetDisplaySettings().U8(DisplaySettings::kDailyDisplayByte);
}

PeriodChoice PeriodOf(const PeriodLoad& load)
{
    PeriodChoice period;
    // Period type 9 is passed on as choice 6; every other type stays as it is. The count serves as
    // both the day count and the latest-day count.
    period.choice = uint8_t(load.periodType == 9 ? 6 : load.periodType);
    period.referenceDate = load.referenceDate;
    period.dayCount = int16_t(load.count);
    period.latestDayCount = int16_t(load.count);
    return period;
}

// Drops the samples before the last `kept`; the start moves on by those dropped.
void KeepLast(SeriesArrays& arrays, int64_t kept)
{
    const auto count = int64_t(arrays.values.size());
    if (kept >= count || kept < 0) return;
    // Status is erased by the same count, so it must be at least as long as the values. For
    // example, 10 samples at interval 900 with 4 kept drop 6 samples and move the start by 5400.
    const int64_t dropped = count - kept;
    arrays.values.erase(arrays.values.begin(), arrays.values.begin() + std::ptrdiff_t(dropped));
    arrays.status.erase(arrays.status.begin(), arrays.status.begin() + std::ptrdiff_t(dropped));
    arrays.start = int32_t(arrays.start + dropped * int64_t(arrays.interval));
}

void ApplyOverrides(SeriesArrays& arrays, const LoadOverrides& o)
{
    // The overrides replace the five scaling values, and then the total factor.
    ScalingValues values{o.i1, o.i2, float(o.n1), float(o.n2), float(o.scaleLimit)};
    values.ApplyTo(arrays.scaling);
    arrays.scaling.totalFactor = float(o.seriesFactor);
}

FlowFigureAccumulators AccumulatorsOf(const ScalingValues& v)
{
    // The five scaling values map in order onto the accumulator fields, and ScalingOf maps them
    // back, so a scaling can collect location constants and return.
    return {v.first, v.second, v.third, v.fourth, v.fifth};
}

ScalingValues ScalingOf(const FlowFigureAccumulators& a)
{
    return {a.divisorCount1, a.divisorCount2, a.hourlyAllowance, a.lengthDivisor, a.pipeLength};
}

// A value below the table's first point stays; InterpolateLookup extrapolates above the last.
void ApplyLookupTable(SampleArray& values, const std::string& dataFolder, const std::string& name)
{
    LookupTable table;
    float d4 = 0.0f, d3 = 0.0f;
    ReadLookupTable(table, dataFolder, name, d4, d3);
    for (float& value : values) {
        float y = value;
        // A value changes only when InterpolateLookup returns 0; otherwise it stays as read.
        if (InterpolateLookup(&table, value, y) == 0) value = y;
    }
}

// The location record of a site, when the database holds it; a damaged record is listed.
std::optional<LocationRecord> ReadSite(const CAppConfig& config, const CWordTable& words, const std::string& code,
                                      CDamagedFiles* damaged)
{
    // The location database is opened on every call.
    CLocationDb db(config.GetDataFolder(), CAppConfig::GetLocationDbName(), LocationDefaultsFromConfig(config, words));
    LocationRecord record;
    LocationRecordFault fault;
    if (db.ReadLocationRecord(code, record, &fault) == 0) return record;
    // Only a damaged fault is listed; its kind depends on whether the database was cut short. Any
    // failure gives nullopt.
    if (damaged && fault.Damaged()) {
        const FileDamage damage = fault.kind == LocationRecordFault::cutShort ? FileDamage::locationDatabaseCutShort
                                                                               : FileDamage::locationRecordFails;
        damaged->Add({fault.path, damage, 0, 0, code});
    }
    return std::nullopt;
}

// A site channel's names and scaling from its location record.
void TakeSite(SeriesArrays& arrays, const std::optional<LocationRecord>& site, int channel)
{
    // Without a record the arrays keep their names and scaling.
    if (!site) return;
    arrays.secondName = site->Name();
    // Channel text exists only for channels 0 to 15.
    if (channel >= 0 && channel < 16) arrays.channelText = site->ChannelText(channel);
    arrays.scaling.TakeFromLocation(*site);
}

// The logger file sets of a site channel, whose annotation files keep its texts.
LoggerSetTexts TextSetsOf(const CAppConfig& config, uint16_t kinds, const std::string& dataFolder,
                          const FunctionMember& key)
{
    // A fresh loader with the given data kinds lists the channel's file sets; each keeps its
    // header path and its first and last times.
    CSiteDataLoader loader(kinds, MakeSiteLoaderSettings(config));
    std::vector<LoggerSetTexts::Set> sets;
    for (ChannelSetSpan& set : loader.ChannelFileSets(dataFolder, key))
        sets.push_back({std::move(set.headerPath), set.first, set.last});
    return LoggerSetTexts(std::move(sets));
}

}  // namespace

CDataOpener::CDataOpener(const CAppConfig& config, const CWordTable& words, IPrompts& prompts)
    : config_(config), words_(words), prompts_(prompts)
{
}

CDataOpener::CDataOpener(const AppContext& context) : CDataOpener(context.Config(), context.Words(), context.Prompts())
{
}

void CDataOpener::ShowMemberError(int word, const std::string& code) const
{
    // Shows the word's text with the code as its argument.
    ShowErrorMessage(prompts_, words_.GetText(word), {code});
}

// "No data" would hide why: when the loader left damaged files out, the damage report says so.
void CDataOpener::ShowNoData(const CSiteDataLoader& loader, const std::string& code) const
{
    // Any loader other than a CDamageListingLoader, or one that listed nothing, always shows the
    // message.
    const auto* listing = dynamic_cast<const CDamageListingLoader*>(&loader);
    if (listing && listing->ListedAny()) return;
    ShowMemberError(kNoDataWord, code);
}

int CDataOpener::LoadZoneSeries(CSiteDataLoader& loader, const FunctionMember& member, int32_t start, int32_t interval,
                               SampleArray& values, std::vector<uint16_t>& status, GapList* gaps,
                               FlowFigureAccumulators& accumulators, int64_t& supplied) const
{
    // Reset first, so a caller sees 0 after an early failure.
    supplied = 0;
    const auto count = int64_t(values.size());
    if (interval <= 0 || count <= 0) {
        ShowNoData(loader, member.Code());
        return -1;
    }
    // BuildZoneSeries gets the copy e, so interval itself is kept as passed.
    int32_t e = interval;
    UnitCategoryRecord category;
    // This is the start of the last sample's interval: 96 samples at 900 from 0 give 85500.
    const int32_t last = int32_t(start + (count - 1) * int64_t(interval));
    supplied = loader.BuildZoneSeries(count, values.data(), member, config_.GetDataFolder(), nullptr, start, last, e, category,
                                      false, accumulators, gaps, status.data(), LoadOutput::freshClearStatus);
    // A zero or negative supplied count counts as no data. The result is 0 on success and -1 on
    // failure.
    if (supplied <= 0) {
        ShowNoData(loader, member.Code());
        return -1;
    }
    return 0;
}

OpenedData CDataOpener::LoadSiteData(const PeriodLoad& load, GapList* gaps, const TimeWindowRecord* window)
{
    const CAppConfig& config = config_;
    // The long-site-code setting decides whether the code's prefix is stripped.
    const bool strip = config.GetSystemSettings().U8(SystemSettings::kLongSiteCodeFlag) != 0;
    const std::string code = StripSiteCodePrefix(load.code, strip);
    const std::string folder = GetFunctionFolder(config.GetDataFolder(), load.folder.value_or(std::string()));
    OpenedData opened;
    CDamageListingLoader loader(load.dataKinds, MakeSiteLoaderSettings(config), opened.damaged);
    CFunctionSetLoader sets(loader, config.GetDataFolder(), folder);
    const PeriodChoice period = PeriodOf(load);

    // The requested function set is the list's first entry, with operation 4 and the plain show
    // set.
    FunctionMember requested;
    requested.SetOperation(4);
    requested.SetMemberKind(FunctionMember::kFunctionSet);
    requested.SetCode(code);
    requested.SetShowSet(kPlainSeries);
    std::vector<FunctionMember> showList = {requested};

    int result = 0;
    int32_t start = 0, interval = 0;
    int64_t count = 0;
    // Each pass hands the list and index i to sets.Load, and the size is read again on every pass;
    // entry 0 is the requested set.
    for (size_t i = 0; i < showList.size(); ++i) {
        if (showList[i].MemberKind() != FunctionMember::kFunctionSet) continue;
        const FunctionMember entry = showList[i];
        FunctionSetHeader header = ReadFunctionSetHeader(FunctionHeaderPath(folder, entry.Code()), DefaultScaleLimit(config));
        // Scaling source 0: the site members' location constants join the set's values.
        FlowFigureAccumulators accumulated = AccumulatorsOf(header.scaling);
        FunctionSetData data = sets.Load(entry.Code(), showList, i, period, false, gaps,
                                         header.scalingSource == 0 ? &accumulated : nullptr);
        // The requested set's period fixes the start, interval and count used below for the site
        // members.
        if (i == 0) {
            start = data.periodStart;
            interval = data.interval;
            count = data.periodCount;
        }
        // The first error stops the loop and makes the result -1; series already appended stay.
        if (data.errorWord != 0) {
            if (data.errorWord == kNoDataWord)
                ShowNoData(loader, data.errorCode);
            else
                ShowMemberError(data.errorWord, data.errorCode);
            result = -1;
            break;
        }
        // An entry with no values is skipped without an error.
        if (data.values.empty()) continue;
        // For scaling source 0, the scaling filled with the site constants replaces the header's.
        if (header.scalingSource == 0) header.scaling = ScalingOf(accumulated);

        SeriesArrays arrays;
        arrays.origin = SeriesOrigin::functionSet;
        arrays.fileName = FunctionMemberListPath(folder, entry.Code());
        arrays.name = entry.Code();
        arrays.secondName = header.title;
        arrays.start = data.start;
        arrays.interval = data.interval;
        arrays.values = std::move(data.values);
        arrays.status = std::move(data.status);
        const bool requestedSet = i == 0;
        // The requested set takes its lookup and show set from its header; later entries take them
        // from their member entries.
        const bool lookupOn = requestedSet ? header.lookupOn : entry.UsesLookup();
        const std::string lookupCode = requestedSet ? header.lookupCode : entry.LookupName();
        const uint8_t showSet = requestedSet ? header.showSet : entry.ShowSet();
        header.scaling.ApplyTo(arrays.scaling);
        // The configured factor is set first, so overrides can replace it.
        arrays.scaling.totalFactor = ConfiguredSeriesFactor(config);
        if (load.overrides) ApplyOverrides(arrays, *load.overrides);
        // The lookup table is applied only when its name is valid.
        if (lookupOn && IsValidLookupTableName(lookupCode)) ApplyLookupTable(arrays.values, config.GetDataFolder(), lookupCode);
        // The header's channel wins when its code is nonzero; otherwise the loaded category is
        // used.
        arrays.channelName = header.channel && header.channel->Code() != 0 ? *header.channel : data.category;
        arrays.userUnit = header.userUnit;
        // A window passed in beats the header's window.
        if (window)
            arrays.window = *window;
        else if (header.window)
            arrays.window = *header.window;
        // Averaging that is on with a period of 0 is turned off.
        if (arrays.window.AveragingOn() && arrays.window.AveragingPeriod() == 0)
            arrays.window.SetAveraging(false, 0, 0, 0);
        Append(opened.series, std::move(arrays), showSet);
    }

    // The site members listed to be shown, each alone over the set's period.
    for (const FunctionMember& member : showList) {
        // Site members load only when the requested set gave a count above 0, each over that set's
        // start, interval and count.
        if (member.MemberKind() != FunctionMember::kSiteChannel || count <= 0) continue;
        FunctionSetData data = sets.LoadMemberAlone(member, start, interval, count, gaps);
        if (data.errorWord != 0) {
            if (data.errorWord == kNoDataWord)
                ShowNoData(loader, data.errorCode);
            else
                ShowMemberError(data.errorWord, data.errorCode);
            // A member's error is reported and the other members still load; the result is left as
            // it is.
            continue;
        }
        SeriesArrays arrays;
        arrays.origin = SeriesOrigin::siteOrZone;
        arrays.name = member.Code();
        arrays.channel = member.Channel();
        arrays.textSets = TextSetsOf(config, load.dataKinds, config.GetDataFolder(), member);
        TakeSite(arrays, ReadSite(config, words_, member.Code(), &opened.damaged), arrays.channel);
        arrays.scaling.totalFactor = ConfiguredSeriesFactor(config);
        arrays.start = data.start;
        arrays.interval = data.interval;
        arrays.values = std::move(data.values);
        arrays.status = std::move(data.status);
        arrays.channelName = data.category;
        if (window) arrays.window = *window;
        Append(opened.series, std::move(arrays), member.ShowSet());
    }
    opened.result = result;
    return opened;
}

OpenedData CDataOpener::LoadDataFile(const PeriodLoad& load, GapList* gaps, const TimeWindowRecord* window)
{
    const CAppConfig& config = config_;
    OpenedData opened;
    CDamageListingLoader loader(load.dataKinds, MakeSiteLoaderSettings(config), opened.damaged);
    const PeriodChoice period = PeriodOf(load);
    // A channel of -1 asks for all 16.
    const std::vector<int> asked = AskedChannels(load.channel);

    std::vector<ChannelPeriod> periods;
    // The categories are indexed by channel and kept only for channels 0 to 15.
    std::vector<UnitCategoryRecord> categories(16);
    for (int channel : asked) {
        if (channel < 0 || channel > 255) continue;
        FunctionMember key;
        key.SetCode(load.code);
        key.SetChannel(uint8_t(channel));
        int32_t first = 0, last = 0, interval = -1;
        UnitCategoryRecord category;
        // A channel is accepted only when its read succeeds with a positive interval and last at
        // or after first.
        if (loader.LoadPeriodData(first, last, key, interval, config.GetDataFolder(), category, period) == 0 && interval > 0 &&
            last >= first) {
            periods.push_back({channel, first, last, interval});
            if (channel < 16) categories[size_t(channel)] = category;
        } else if (asked.size() == 1) {
            ShowNoData(loader, load.code);
            opened.result = -1;
            return opened;
        }
    }
    // Choice 7 trims every channel to the last `count` days of the newest data.
    if (period.choice == 7) periods = LimitToCommonLatestDays(periods, load.count);
    if (periods.empty()) {
        ShowNoData(loader, load.code);
        opened.result = -1;
        return opened;
    }

    // The site record is read once and shared by all channels.
    const std::optional<LocationRecord> site = ReadSite(config, words_, load.code, &opened.damaged);
    for (const ChannelPeriod& p : periods) {
        // Both ends count: first 0, last 8100 and interval 900 give 10 samples.
        const int64_t count = (int64_t(p.last) - p.first) / p.interval + 1;
        SeriesArrays arrays;
        arrays.origin = SeriesOrigin::siteOrZone;
        arrays.values.resize(size_t(count));
        arrays.status.resize(size_t(count));
        FunctionMember key;
        key.SetCode(load.code);
        key.SetChannel(uint8_t(p.channel));
        FlowFigureAccumulators accumulators;
        int64_t supplied = 0;
        // A failing channel is skipped; LoadZoneSeries has already shown its message.
        if (LoadZoneSeries(loader, key, p.first, p.interval, arrays.values, arrays.status, gaps, accumulators,
                           supplied) != 0)
            continue;
        arrays.start = p.first;
        arrays.interval = p.interval;
        // Only the last `supplied` samples are kept, and the start moves past the dropped ones.
        KeepLast(arrays, supplied);
        arrays.name = load.code;
        arrays.channel = p.channel;
        arrays.textSets = TextSetsOf(config, load.dataKinds, config.GetDataFolder(), key);
        TakeSite(arrays, site, p.channel);
        arrays.scaling.totalFactor = ConfiguredSeriesFactor(config);
        if (load.overrides) ApplyOverrides(arrays, *load.overrides);
        if (p.channel < 16) arrays.channelName = categories[size_t(p.channel)];
        if (window)
            arrays.window = *window;
        else
            arrays.window.SetAveraging(false, kDefaultAveraging % 60, kDefaultAveraging / 60 % 60, kDefaultAveraging / 3600);
        Append(opened.series, std::move(arrays), kPlainSeries);
    }
    return opened;
}

OpenedData CDataOpener::LoadSitePeriod(const SitePeriodLoad& load)
{
    const CAppConfig& config = config_;
    OpenedData opened;
    CDamageListingLoader loader(load.dataKinds, MakeSiteLoaderSettings(config), opened.damaged);
    FunctionMember key;
    key.SetCode(load.siteCode);
    // The channel is clamped to 0–255 so that it fits the member's byte.
    key.SetChannel(uint8_t(std::clamp(load.channel, 0, 255)));
    PeriodChoice period;
    // Choice 8 uses the explicit first and last times.
    period.choice = 8;
    period.first = load.start;
    period.last = load.end;
    int32_t first = load.start, last = load.end, interval = -1;
    UnitCategoryRecord category;
    if (loader.LoadPeriodData(first, last, key, interval, load.folder, category, period) != 0 || interval <= 0 ||
        load.end - int64_t(interval) < load.start) {
        ShowNoData(loader, load.siteCode);
        opened.result = -1;
        return opened;
    }
    // For example, start 0, end 3600 and interval 900 give 4 samples, whose intervals begin at 0
    // to 2700.
    const int64_t count = (int64_t(load.end) - interval - load.start) / interval + 1;
    SeriesArrays arrays;
    arrays.origin = SeriesOrigin::siteOrZone;
    arrays.values.resize(size_t(count));
    arrays.status.resize(size_t(count));
    // The site's location constants accumulate into these, as for a set of scaling source 0.
    FlowFigureAccumulators accumulators = AccumulatorsOf({0, 0, 0.0f, 1.0f, DefaultScaleLimit(config)});
    // The gaps go to a local list that is not returned.
    GapList gaps;
    int64_t supplied = 0;
    if (LoadZoneSeries(loader, key, load.start, interval, arrays.values, arrays.status, &gaps, accumulators, supplied) != 0) {
        opened.result = -1;
        return opened;
    }
    arrays.start = load.start;
    arrays.interval = interval;
    arrays.name = load.siteCode;
    arrays.channel = key.Channel();
    arrays.textSets = TextSetsOf(config, load.dataKinds, load.folder, key);
    const std::optional<LocationRecord> site = ReadSite(config, words_, load.siteCode, &opened.damaged);
    if (site) {
        arrays.secondName = site->Name();
        if (arrays.channel < LocationRecord::kChannels) arrays.channelText = site->ChannelText(arrays.channel);
    }
    // The accumulated scaling applies here, with a total factor of 1 rather than the configured
    // factor.
    ScalingOf(accumulators).ApplyTo(arrays.scaling);
    arrays.scaling.totalFactor = 1.0f;
    arrays.channelName = category;
    const SeriesSettings settings = MakeSeriesSettings(config, words_);
    // The title is built from the site code, the literal "zone name" and the site name when there
    // is one.
    arrays.title = ComposeSeriesTitle(words_, settings.siteTitleParts, load.siteCode, "zone name",
                                      arrays.secondName.empty() ? nullptr : arrays.secondName.c_str(), nullptr,
                                      arrays.channel, arrays.channelText.c_str(), nullptr, nullptr,
                                      config.GetSiteCodeWidth1());
    // This makes one plain series, without a show-set split.
    opened.series.push_back(CreateGraphFromArrays(std::move(arrays)));
    return opened;
}

void CDataOpener::Append(std::vector<OpenedSeries>& to, SeriesArrays arrays, uint8_t showSet) const
{
    for (OpenedSeries& series : BuildDailySeries(std::move(arrays), showSet)) to.push_back(std::move(series));
}

std::vector<OpenedSeries> CDataOpener::BuildDailySeries(SeriesArrays arrays, uint8_t showSet) const
{
    std::vector<OpenedSeries> built;
    DailySeriesInput input;
    input.fileName = arrays.fileName;
    input.start = arrays.start;
    input.interval = arrays.interval;
    // The values and status move into the input; the remaining fields of arrays are copied into
    // each piece.
    input.values = std::move(arrays.values);
    input.status = std::move(arrays.status);
    input.showSet = showSet;
    // The type code comes from the channel name's code, so a flow channel's totals become volumes.
    input.typeCode = uint16_t(arrays.channelName.Code());
    input.window = arrays.window.Window();
    const SeriesSettings settings = MakeSeriesSettings(config_, words_);
    const int width1 = config_.GetSiteCodeWidth1();
    for (DailySeriesPiece& piece : ::BuildDailySeries(std::move(input))) {
        SeriesArrays series = arrays;
        series.fileName = piece.fileName;
        series.start = piece.start;
        series.interval = piece.interval;
        series.values = std::move(piece.values);
        series.status = std::move(piece.status);
        series.channelName.SetCode(int16_t(piece.typeCode));
        // A piece that does not take the user unit loses it.
        if (!piece.takesUserUnit) series.userUnit.reset();
        // Only daily pieces carry the statistic option; the plain series and the running total get
        // 0.
        series.statisticOption = piece.carriesStatisticOption ? StatisticDisplayOption(config_) : 0;
        // Every piece except the plain one loses the time window and the texts.
        if (piece.bit != kPlainSeries) {
            series.window = TimeWindowRecord();
            series.textSets = LoggerSetTexts();  // a daily figure's texts are not the channel's
        }
        series.title = ComposeStatisticTitle(words_, settings.siteTitleParts, settings.functionTitleParts,
                                             arrays.name,
                                             arrays.secondName.empty() ? nullptr : arrays.secondName.c_str(),
                                             arrays.channel, arrays.channelText.c_str(), piece.bit, nullptr, width1);
        built.push_back(CreateGraphFromArrays(std::move(series)));
    }
    return built;
}

OpenedSeries CDataOpener::CreateGraphFromArrays(SeriesArrays arrays) const
{
    const SeriesSettings settings = MakeSeriesSettings(config_, words_);
    auto series = std::make_unique<CGraphSeries>(seriesTime, settings);
    SeriesValues& v = series->Values();
    ChannelSetup& c = series->Channel();
    const auto count = int32_t(arrays.values.size());
    v.values = std::move(arrays.values);
    v.status = std::move(arrays.status);
    // A non-empty status is padded with zeros to the value count; an empty status stays empty.
    if (!v.status.empty()) v.status.resize(size_t(count), 0);
    v.count = count;
    // Sample i of the array stands at s + (i + 1) d.
    v.baseTime = arrays.start;
    v.interval = arrays.interval;
    // For example, start 0, interval 900 and 4 samples give v.start 900 and v.end 4500.
    v.start = int32_t(int64_t(arrays.start) + arrays.interval);
    v.end = int32_t(int64_t(v.start) + int64_t(arrays.interval) * count);
    v.name = arrays.title;

    c.origin = arrays.origin;
    c.dataPath = arrays.fileName;
    c.textSets = std::move(arrays.textSets);
    c.channelIndex = arrays.channel;
    // A site channel takes its code from the name; a function set, with a negative channel, takes
    // it from the file name.
    c.siteCode = arrays.channel >= 0 ? arrays.name : FunctionCodeFromFileName(arrays.fileName);
    c.category = arrays.channelName;
    const int16_t typeCode = c.category.Code();
    // Built-in categories 1 to kLastBuiltInCategory take their names from the configured texts.
    if (typeCode > 0 && typeCode <= kLastBuiltInCategory) c.category.SetName(settings.texts.CategoryName(typeCode));
    series->Scaling() = arrays.scaling;

    // With no values, the minimum and maximum are left as they were.
    if (!v.values.empty()) {
        const auto [low, high] = std::minmax_element(v.values.begin(), v.values.end());
        v.minimum = *low;
        v.maximum = *high;
    }
    // The limit lines sit at the extremes and start off.
    series->SetLimitLine(SeriesValues::upperLine, v.maximum, false, "");
    series->SetLimitLine(SeriesValues::lowerLine, v.minimum, false, "");
    v.limitLines[SeriesValues::zeroLine].on = settings.zeroLineOn ? 1 : 0;
    // The statistic option also turns step drawing on.
    v.stepDrawing = arrays.statisticOption;
    // A series with a file name reads its annotation file; otherwise its texts come from the
    // logger file sets.
    if (!arrays.fileName.empty())
        series->ReadAnnotationFile(arrays.fileName);
    else
        c.textSets.ReadTexts(v);
    // For a site channel the location record is read again to apply the channel settings and meter
    // readings; nothing is listed as damaged here.
    if (arrays.channel >= 0) {
        if (const std::optional<LocationRecord> site = ReadSite(config_, words_, arrays.name, nullptr)) {
            ApplySiteChannel(*series, *site, arrays.channel);
            series->MeterReadings() = ReadChannelTimeValues(TimeValueSettingsFromConfig(config_), *site, arrays.channel);
        }
    }

    c.averagingOn = arrays.window.AveragingOn() ? 1 : 0;
    // The averaging interval is the averaging period when averaging is on, and the sample interval
    // otherwise.
    c.averagingInterval = arrays.window.AveragingOn() ? arrays.window.AveragingPeriod() : arrays.interval;
    c.dailyWindowOn = arrays.window.WindowOn() ? 1 : 0;
    c.dailyWindowStart = arrays.window.WindowStart();
    c.dailyWindowEnd = arrays.window.WindowEnd();

    return {std::move(series), std::move(arrays.userUnit)};
}

int CDataOpener::OpenFileSet(IFileSetWindow& window, const std::string& path, int32_t fileKind, bool watch,
                             const DataRequest* request, bool readAnnotations) const
{
    // Only a requested channel within range sets the mask; otherwise the mask stays unset.
    uint8_t mask[kFileSetChannels] = {};
    FileSetRequest load;
    load.basePath = path;
    load.watch = watch;
    load.readAnnotations = readAnnotations;
    if (request) {
        const int32_t channel = request->Channel();
        if (channel >= 0 && channel < kFileSetChannels) {
            mask[channel] = 1;
            load.mask = mask;
        }
        load.processing = TimeWindowRecord::FromRequest(*request).Processing();
    }
    const bool highRate = fileKind == DataRequestResult::kHighRateData;
    // A window with no active slot takes the x-axis mode of the file's kind.
    if (window.ActiveSlot() < 0) window.SetXAxisMode(highRate ? 1 : 0);
    const int mode = window.XAxisMode();
    // Mode 0 takes ordinary data and mode 1 takes high-rate data; a match loads the set.
    if ((mode == 0 && !highRate) || (mode == 1 && highRate)) return window.LoadChannelFileSet(load);
    // A mismatch in mode 0 or 1 shows an error with advice to use a new window; any other mode
    // asks a yes/no question. Both end with the set refused.
    if (mode == 0 || mode == 1) {
        const int word = mode == 0 ? kWordHighRateDataInOrdinaryWindow : kWordOrdinaryDataInHighRateWindow;
        prompts_.Error(std::string(words_.GetText(word)) + "\n" + words_.GetText(kWordNewWindowAdvice),
                       words_.GetText(kWordKindCaption));
    } else {
        prompts_.YesNo(words_.GetText(kWordValueWindow), words_.GetText(kWordKindCaption));
    }
    return kFileRefused;
}
