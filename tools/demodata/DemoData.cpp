/*
 * Builds a fixed plan of zones, sites, channels and file sets, then writes it out as two keyed
 * databases, logger file sets, annotations, a lookup table and a function data set. Every sample
 * comes from closed-form signals plus noise hashed from the site seed, a stream tag and a time or
 * sample index, so no value depends on the order of calls or on earlier output. RawSamples turns a
 * channel's signal into raw 16-bit values, and WriteFileSet writes them with their header and
 * status files. WriteDemoDataFolder drives the whole run and returns false with a message at the
 * first step that reports failure.
 */
#include "tools/demodata/DemoData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/locations/FunctionMember.h"
#include "datastore/locations/FunctionNames.h"
#include "datastore/records/LittleEndian.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationRecord.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/RecordFile.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/channels/Units.h"
#include "graphs/series/AnnotationFile.h"
#include "graphs/series/SeriesValues.h"

namespace demo {
namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kQuarterHour = 900;
// 96 quarter-hour samples per day.
constexpr int64_t kPerDay = kDay / kQuarterHour;
constexpr double kPi = 3.14159265358979323846;

// ---- Deterministic noise ----

uint64_t Mix(uint64_t x)
{
    // Scrambles all 64 bits so that neighbouring inputs give unrelated outputs; the result depends
    // only on x.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double Uniform(uint64_t seed, uint64_t a, uint64_t b)
{
    // The top 53 bits divided by 2^53 give a value in [0, 1). The second argument works as a
    // stream tag: 1 pressure, 2 flow, 3 transient, 30 to 32 storms, so the signals never share
    // draws.
    return double(Mix(seed ^ Mix(a ^ Mix(b))) >> 11) / double(1ull << 53);
}

// Roughly normal, mean 0 and deviation 1.
double Noise(uint64_t seed, uint64_t a, uint64_t b)
{
    double sum = 0.0;
    // Each of the four terms uses its own seed (seed + k) so they are independent draws.
    for (uint64_t k = 0; k < 4; ++k) sum += Uniform(seed + k, a, b);
    // Four uniforms sum to a mean of 2 and a variance of 4/12; subtracting 2 and scaling by
    // sqrt(3) gives variance 1, with values bounded by about ±3.46.
    return (sum - 2.0) * std::sqrt(3.0);
}

// ---- Signals at the end of a sampling interval ----

double DemandCurve(double hour)
{
    auto bump = [](double h, double centre, double width) { return std::exp(-std::pow((h - centre) / width, 2.0)); };
    // A base of 0.32 plus bell-shaped peaks at 7:30, 12:30 and 19:00. At hour 7.5 the morning bump
    // is 1 and the others are almost 0, so the curve is about 0.32 + 0.95 + 0.006 = 1.28.
    return 0.32 + 0.95 * bump(hour, 7.5, 1.6) + 0.35 * bump(hour, 12.5, 2.5) + 0.75 * bump(hour, 19.0, 2.2);
}

double Flow(const Site& site, int64_t t)
{
    const int64_t days = t / kDay;
    const double hour = double(t % kDay) / 3600.0;
    // Two of every seven day numbers, where (days + 4) % 7 is 0 or 6, run 8% lower.
    const bool weekend = (days + 4) % 7 == 0 || (days + 4) % 7 == 6;
    // Up to ±12% over the year, highest where days % 365 is 196.
    const double season = 1.0 + 0.12 * std::cos(2.0 * kPi * (double(days % 365) - 196.0) / 365.25);
    const double flow = site.baseFlow * DemandCurve(hour) * season * (weekend ? 0.92 : 1.0) *
                        (1.0 + 0.04 * Noise(site.seed, 2, uint64_t(t)));
    return std::max(0.0, flow);
}

double Pressure(const Site& site, int64_t t)
{
    // The load is measured against 1.6 times the usual flow.
    const double load = Flow(site, t) / (site.baseFlow * 1.6);
    // The head loss grows with the square of the load. For a head of 62 m and a flow of 1.6 times
    // the base flow, the load is 1 and the pressure is 62 - 15.5 = 46.5 m, with noise of 0.15 m
    // deviation.
    return site.staticHead - 0.25 * site.staticHead * load * load + 0.15 * Noise(site.seed, 1, uint64_t(t));
}

// One rain event with a triangular intensity profile that peaks at peak halfway through.
struct Storm {
    int64_t start;
    int64_t length;  // seconds
    double peak;     // mm per hour
};

std::vector<Storm> Storms(const Site& site, int64_t from, int64_t to)
{
    std::vector<Storm> storms;
    int64_t t = from;
    for (uint64_t k = 0; t < to; ++k) {
        // The gaps between storms are exponential with a mean of 4.5 days. 1 - Uniform lies in (0,
        // 1], so the log stays finite.
        t += int64_t(-std::log(1.0 - Uniform(site.seed, 30, k)) * 4.5 * kDay);
        // The length is a whole number of hours, 2 to 13.
        const int64_t length = (2 + int64_t(Uniform(site.seed, 31, k) * 12.0)) * 3600;
        // The draws depend only on the seed and k, so every call returns the same storms at the
        // same offsets from from.
        storms.push_back({t, length, 0.5 + 5.5 * Uniform(site.seed, 32, k)});
        t += length;
    }
    return storms;
}

double Rainfall(const std::vector<Storm>& storms, int64_t intervalStart, int64_t interval)
{
    double mm = 0.0;
    const double mid = double(intervalStart) + double(interval) / 2.0;
    for (const Storm& storm : storms) {
        // Only the interval midpoint is tested, so a storm counts for an interval when that
        // midpoint falls inside it.
        if (mid < storm.start || mid >= storm.start + storm.length) continue;
        const double x = (mid - double(storm.start)) / double(storm.length);
        // The intensity at the midpoint times the interval in hours. A 4 mm/h storm at its middle
        // over 900 s gives 4 × 1 × 0.25 = 1 mm. Overlapping storms add up.
        mm += storm.peak * (1.0 - std::fabs(2.0 * x - 1.0)) * double(interval) / 3600.0;
    }
    return mm;
}

// A pump trip 20 minutes into the hour: the pressure falls, surges and settles lower.
double Transient(const Site& site, int64_t k)
{
    // k is a sample index at 0.1 s per sample, so s is in seconds and 1200 s is the 20-minute
    // mark.
    const double s = double(k) / 10.0;
    const double noise = 0.05 * Noise(site.seed, 3, uint64_t(k));
    // Before the trip the pressure sits at 45 m with a ripple of 0.3 m and a 7-second period.
    if (s < 1200.0) return 45.0 + 0.3 * std::sin(2.0 * kPi * s / 7.0) + noise;
    const double x = s - 1200.0;
    const double level = 30.0 + 15.0 * std::exp(-x / 300.0);
    // The base level decays from 45 to 30 m with a 300-second time constant, while a 2.4-second
    // oscillation starting 33 m deep dies away over about 25 s. At x = 0 this gives 45 - 33 = 12
    // m.
    return level - 33.0 * std::exp(-x / 25.0) * std::cos(2.0 * kPi * x / 2.4) + noise;
}

int16_t ToRaw(double value, float factor)
{
    // The value is scaled to raw units, rounded and then clamped to the int16 range. For example,
    // 46.5 m with factor 0.1 gives 465.
    return int16_t(std::clamp(std::lround(value / factor), -32768L, 32767L));
}

// ---- The plan ----

// Band limits as a utility sets them up: pressure in 10 m steps, flow in parts of the site's
// usual flow, rain in mm per quarter hour.
Channel PressureChannel()
{
    // Fields follow Channel in order: number, signal, category, sensorType, factor, text and band
    // limits. The pressure is always channel 1.
    return {1, Signal::Pressure, categoryPressure, 2, 0.1f, "Pressure", {20, 30, 40, 50, 60, 70}};
}
Channel FlowChannel(double baseFlow)
{
    std::vector<float> limits;
    // With a base flow of 42 the limits are 11, 21, 32, 42, 53, 63 and 84, since std::round takes
    // halves away from zero.
    for (double part : {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0}) limits.push_back(float(std::round(baseFlow * part)));
    // With factor 0.01 a raw sample tops out at 327.67.
    return {2, Signal::Flow, categoryFlow, 0, 0.01f, "Flow", limits};
}
// Rain is stored in steps of 0.2 mm, so 1 mm is stored as raw 5.
Channel RainChannel() { return {1, Signal::Rainfall, categoryRainfall, 0, 0.2f, "Rainfall", {0.2f, 0.4f, 1, 2}}; }
Channel TransientChannel()
{
    // The transient channel is number 3, so it never collides with the pressure and flow channels
    // of the same site.
    return {3, Signal::Transient, categoryPressure, 2, 0.1f, "Transient pressure", {10, 20, 30, 40, 50}};
}

std::vector<FileSet> YearOfSets(int siteIndex, const std::vector<int>& channels)
{
    const int32_t yearStart = DateToSeconds(25, 1, 1);
    // Each site index shifts its sets by 45 minutes.
    const int32_t offset = siteIndex * 3 * kQuarterHour;
    std::vector<FileSet> sets(4);
    // Four quarters that add up to 370 days, with counts given in samples.
    const int64_t counts[4] = {90 * kPerDay, 91 * kPerDay, 88 * kPerDay, 101 * kPerDay};
    int64_t start = yearStart + offset;
    for (int k = 0; k < 4; ++k) {
        // File set numbers start at 1, so sets[k] is set number k + 1.
        sets[size_t(k)].number = k + 1;
        sets[size_t(k)].start = int32_t(start);
        sets[size_t(k)].count = counts[k];
        sets[size_t(k)].channels = channels;
        start += counts[k] * kQuarterHour;
        if (k == 1) start += (2 * kPerDay + 36) * kQuarterHour;  // the logger was away for a while
    }
    // Set 2 has 6 hours (24 samples) missing from 02:00 on its day 40 + siteIndex, and set 3 has 3
    // hours flagged from 10:00 on day 48 + siteIndex.
    sets[1].missing = {(40 + siteIndex) * kPerDay + 8, 24};
    sets[2].flagged = {(48 + siteIndex) * kPerDay + 40, 12};
    // Only site index 3 has its first 2 hours of set 4 missing.
    if (siteIndex == 3) sets[3].missing = {0, 8};
    return sets;
}

Plan MakePlan()
{
    Plan plan;
    plan.zones = {{"1001", "North Hill"}, {"1002", "Riverside"}, {"1003", "East Park"}};
    struct Row {
        const char* code;
        const char* name;
        double baseFlow, head;
        bool rain;
    } rows[] = {
        {"1001001", "Hill Reservoir Outlet", 42.0, 62.0, false}, {"1001002", "Church Lane", 18.0, 48.0, false},
        {"1001003", "Hill Road PRV", 9.0, 38.0, false},          {"1002001", "Bridge Street", 25.0, 55.0, false},
        {"1002002", "Mill Lane", 12.0, 44.0, false},             {"1003001", "Park Rain Gauge", 0.0, 0.0, true},
        {"1003002", "Station Road", 15.0, 51.0, false},
    };
    // A row's position sets both its seed and its set offset, so reordering or inserting rows
    // changes the data of every later site.
    int index = 0;
    for (const Row& row : rows) {
        Site site;
        site.code = row.code;
        site.name = row.name;
        // The first four characters of the site code, which match a zone code.
        site.zone = site.code.substr(0, 4);
        // Seeds differ by 7919 for each index.
        site.seed = 20250101ull * 131 + uint64_t(index) * 7919;
        site.baseFlow = row.baseFlow;
        site.staticHead = row.head;
        if (row.rain) {
            site.channels = {RainChannel()};
            // The rain gauge has only channel 1, and its base flow and head are 0.
            site.sets = YearOfSets(index, {1});
        } else {
            site.channels = {PressureChannel(), FlowChannel(row.baseFlow)};
            site.sets = YearOfSets(index, {1, 2});
        }
        if (site.code == "1002002") {
            site.channels.push_back(TransientChannel());
            FileSet burst;
            burst.number = 5;
            // The high-rate set covers 36000 samples of 100 thousandths of a second, one hour from
            // 14:00. This places the trip at 1200 s, at 14:20.
            burst.start = DateToSeconds(25, 9, 17) + 14 * 3600;
            burst.interval = 100;
            burst.count = 36000;
            burst.highRate = true;
            burst.channels = {3};
            site.sets.push_back(burst);
        }
        plan.sites.push_back(std::move(site));
        ++index;
    }
    plan.lookupName = "RES1";
    plan.functionCode = "NHILL";
    plan.functionTitle = "North Hill inflow";
    return plan;
}

// ---- Writers ----

UnitCategoryRecord CategoryOf(const Channel& channel)
{
    UnitCategoryRecord category;
    // The name is cut to its first 29 characters.
    category.SetName(channel.text.substr(0, 29));
    category.SetCode(channel.category);
    return category;
}

// The display record of a channel's header: its band limits first, the rest zero.
DisplayRecord DisplayOf(const Channel& channel)
{
    DisplayRecord display;
    // Band limit i goes at byte 4 * i.
    for (size_t i = 0; i < channel.bandLimits.size(); ++i) display.SetF32(4 * i, channel.bandLimits[i]);
    return display;
}

ChannelConfig ConfigOf(const Channel& channel)
{
    ChannelConfig config;
    // The defaults for the sensor type are set first, so the factor and text written next take
    // their place.
    SetChannelRecordDefaults(config, channel.sensorType);
    config.SetF32(ChannelConfig::Factor::kFactor, channel.factor);
    config.SetChannelText(channel.text);
    return config;
}

LoggerTimeStamp Stamp(int64_t seconds)
{
    LoggerTimeStamp stamp;
    // The seconds are narrowed to int32 before conversion.
    CTimeStampConverter().FromSeconds(int32_t(seconds), stamp);
    return stamp;
}

std::string SiteFolder(const std::string& dataFolder, const Site& site)
{
    std::string path, unused;
    // A null pointer and the default code widths are passed, and the second output is thrown away.
    MakeSiteFilePath(dataFolder, nullptr, unused, site.code, path, SiteCodeWidths{});
    return path;
}

bool WriteFileSet(const std::string& folder, const Site& site, const FileSet& set)
{
    CRecordFile files;
    // Each channel in the set gets its own header, data file and, when needed, status file, all
    // named from one header name.
    for (int number : set.channels) {
        const Channel* channel = FindChannel(site, number);
        // A channel number missing from the site stops the whole set with false.
        if (!channel) return false;
        LoggerFileName name{'A', set.number, 1, number, 'H'};
        const std::string headerPath = FormatLoggerFileName(folder, name);
        LoggerHeaderContent content;
        content.comment = "Demo data";
        content.siteCode = site.code;
        content.start = Stamp(set.start);
        // For high-rate sets the interval is in thousandths, so count × interval is not seconds;
        // the hour is written directly instead. A normal quarter of 8640 samples ends 7 776 000 s
        // after its start.
        content.writtenAt = Stamp(set.highRate ? set.start + 3600 : set.start + set.count * set.interval);
        content.highRate = set.highRate;
        if (set.highRate) content.highRateInterval = uint16_t(set.interval);
        else content.intervalSeconds = set.interval;
        // Flow and rainfall get kind 1; pressure and transient get 0.
        content.channelKind = channel->signal == Signal::Flow || channel->signal == Signal::Rainfall ? 1 : 0;
        content.readingCount = int32_t(set.count);
        content.channel = ConfigOf(*channel);
        content.category = CategoryOf(*channel);
        content.display = DisplayOf(*channel);
        if (set.missing.count > 0) {
            // The missing run is written as the stamp of its first sample plus its sample count.
            content.missingPeriod = MissingPeriodRecord{Stamp(set.start + set.missing.first * set.interval),
                                                        uint32_t(set.missing.count)};
        }
        if (!WriteLoggerHeader(headerPath, content)) return false;

        const std::vector<int16_t> samples = RawSamples(site, *channel, set);
        // The data file shares the header's name with D as its last letter and holds 2-byte
        // samples, missing ones as 0.
        if (!files.WritePieces(WithLastLetter(headerPath, 'D'), kDefaultSampleCode, samples.data(), 2,
                               int(samples.size()), 0)) {
            return false;
        }
        if (set.flagged.count > 0) {
            // One 16-bit status word per sample, 0x0002 on each flagged sample and 0 elsewhere.
            std::vector<uint16_t> flags(size_t(set.count), 0);
            for (int64_t i = 0; i < set.flagged.count; ++i) flags[size_t(set.flagged.first + i)] = 0x0002;
            if (!files.WritePieces(WithLastLetter(headerPath, 'S'), 4, flags.data(), 2, int(flags.size()), 0)) {
                return false;
            }
        }
    }
    return true;
}

// Title, upper limit line and one note on a site's main channel, kept as a graph keeps them.
bool WriteAnnotations(const std::string& folder, const Site& site, const FileSet& set, const Channel& channel)
{
    const bool flow = channel.signal == Signal::Flow;
    SeriesValues values;
    values.name = site.name + " " + channel.text;
    LimitLine& upper = values.limitLines[SeriesValues::upperLine];
    upper.on = 1;
    // The flow channel gets 1.5 times the usual flow; the rain channel gets 8.
    upper.value = flow ? float(site.baseFlow * 1.5) : 8.0f;
    upper.label = flow ? "High demand" : "Heavy rain";
    upper.labelAbove = 1;
    TextAnnotation note;
    // The note is placed 20 days (1 728 000 s) after the set start.
    note.sampleTime = set.start + int32_t(20 * kPerDay * kQuarterHour);
    note.text = "Meter checked";
    note.value = flow ? float(site.baseFlow) : 1.0f;
    note.textTime = note.sampleTime;
    values.InsertAnnotation(note);
    // The annotation file is tied to the channel's data file path.
    const std::string dataPath = FormatLoggerFileName(folder, LoggerFileName{'A', set.number, 1, channel.number, 'D'});
    return WriteAnnotationFile(values, dataPath);
}

// A keyed database of the layout the location database reader expects: index, name index,
// one record file and the update marker.
bool WriteDatabase(const std::string& folder, const std::string& name,
                   const std::vector<std::pair<std::string, std::vector<uint8_t>>>& records)
{
    // The index starts with a zeroed header in which only bytes 122 to 127 are set.
    std::vector<uint8_t> index(size_t(CLocationDb::kIndexHeaderSize), 0);
    index[122] = 4;
    index[123] = 3;
    le::PutF32(&index[124], 3.10f);
    std::vector<uint8_t> names;
    std::vector<uint8_t> data;
    for (size_t n = 0; n < records.size(); ++n) {
        const auto& [code, bytes] = records[n];
        uint8_t entry[CLocationDb::kIndexEntrySize] = {};
        // Codes longer than 11 bytes are cut; the rest of the entry stays zero.
        std::copy_n(code.begin(), std::min<size_t>(code.size(), 11), entry);
        le::PutI16(entry + 12, 1);
        // The data file size before this record is appended, which is the offset of its head. Two
        // 100-byte records give offsets 0 and head size + 100.
        le::PutI32(entry + 14, int32_t(data.size()));
        index.insert(index.end(), entry, entry + sizeof entry);

        uint8_t head[CLocationDb::kRecordHeadSize] = {};
        le::PutI32(head + 4, int32_t(bytes.size()));
        // n × 68 is the offset of this record's entry in the name index.
        le::PutI32(head + 12, int32_t(n * 68));
        // The checksum covers the record bytes only, not the head.
        le::PutU16(head + 18, CLocationDb::RecordChecksum(bytes.data(), int(bytes.size())));
        data.insert(data.end(), head, head + sizeof head);
        data.insert(data.end(), bytes.begin(), bytes.end());

        uint8_t nameEntry[68] = {};
        std::copy_n(code.begin(), std::min<size_t>(code.size(), 11), nameEntry);
        names.insert(names.end(), nameEntry, nameEntry + sizeof nameEntry);
    }
    auto write = [&](const std::string& extension, const std::vector<uint8_t>& bytes) {
        std::ofstream out(folder + "/" + name + "." + extension, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return bool(out);
    };
    // The files are written in order and stop at the first failure; the update marker is written
    // empty.
    return write("idx", index) && write("nmx", names) && write("001", data) && write("upd", {});
}

std::vector<uint8_t> LocationBytes(const Site& site)
{
    LocationDefaults defaults;
    defaults.nextMidnight = DateToSeconds(26, 1, 7);
    defaults.firstCategoryName = "Level";
    defaults.otherCategoryName = "Flow";
    LocationRecord record;
    SetDefaultLocationRecord(record, defaults);
    using R = LocationRecord;
    record.SetText(R::kSiteCode, 8, site.code);
    record.SetText(R::kName, 51, site.name);
    // These fields are derived from the base flow. For 42 they are 1680, 15 and 300; for the rain
    // gauge, at 0, they are 0, 1 and 150.
    record.SetI32(R::kDivisorCount1, int32_t(site.baseFlow * 40));
    record.SetF32(R::kHourlyAllowance, 2.5f);
    record.SetF32(R::kLengthDivisor, float(site.baseFlow / 3.0 + 1.0));
    record.SetF32(R::kPipeDiameter, site.baseFlow > 20 ? 300.0f : 150.0f);
    for (const Channel& channel : site.channels) {
        // Channel numbers start at 1, so channel 3 fills slot 2 of each per-channel area.
        const size_t n = size_t(channel.number - 1);
        const ChannelConfig config = ConfigOf(channel);
        // The channel config, category, text and band limits are copied into the same per-channel
        // slots that the header writer fills.
        std::copy_n(config.data(), config.size(), record.data() + R::kChannelConfigs + R::kChannelConfigSize * n);
        const UnitCategoryRecord category = CategoryOf(channel);
        std::copy_n(category.data(), category.size(), record.data() + R::kCategories + R::kCategorySize * n);
        record.SetText(R::kChannelTexts + R::kChannelTextSize * n, R::kChannelTextSize, channel.text);
        for (size_t i = 0; i < channel.bandLimits.size(); ++i)
            record.SetF32(R::kDisplays + R::kDisplaySize * n + 4 * i, channel.bandLimits[i]);
    }
    return std::vector<uint8_t>(record.data(), record.data() + record.size());
}

bool WriteLookupTable(const std::string& dataFolder, const std::string& name)
{
    const std::string folder = dataFolder + "/LOOKUP";
    std::filesystem::create_directories(folder);
    // The header and data file names differ only in their last letter, H or D.
    const std::string header = folder + "/L" + name + "001.00H";
    uint8_t scales[8];
    le::PutF32(scales, 1.0f);
    le::PutF32(scales + 4, 1.0f);
    ByteRecord<30> title;
    title.SetText(0, 30, "Hill reservoir level to volume");
    RecordSetEntry entries[2];
    // Two D entries, scale factors of 1 and a 30-byte title, chained through next so the writer
    // sees both.
    entries[0] = {'D', 1, scales, 1, int(sizeof scales)};
    entries[1] = {'D', 2, title.data(), 1, int(title.size())};
    entries[0].next = &entries[1];
    // Level in m to stored volume in m3.
    const float points[] = {0.0f, 0.0f, 1.0f, 140.0f, 2.0f, 310.0f, 3.0f, 505.0f, 4.0f, 720.0f, 4.5f, 830.0f};
    CRecordFile files;
    return files.WriteRecordSet(header, entries, true) &&
           files.WritePieces(folder + "/L" + name + "001.00D", 33, points, 8, int(sizeof points / 8), 0);
}

bool WriteFunctionSet(const std::string& dataFolder, const Plan& plan)
{
    const std::string folder = GetFunctionFolder(dataFolder, "");
    std::filesystem::create_directories(folder);
    ByteRecord<60> title;
    title.SetText(0, 60, plan.functionTitle);
    uint8_t scalingSource = 0;
    uint8_t lookup[7] = {0, 0, 0, 0, 0, 0, 8};
    UnitCategoryRecord category;
    category.SetName("Flow");
    category.SetCode(categoryFlow);
    RecordSetEntry entries[4];
    entries[0] = {'E', 8, title.data(), 1, int(title.size())};
    entries[1] = {'E', 2, &scalingSource, 1, 1};
    entries[2] = {'E', 7, lookup, 1, int(sizeof lookup)};
    entries[3] = {6, 128, category.data(), 1, int(category.size())};
    // The four entries are chained 0 to 3 so the header writer takes all of them.
    for (int k = 0; k < 3; ++k) entries[k].next = &entries[k + 1];

    std::vector<uint8_t> members;
    // The function's members are the flow channels of the first two sites in zone 1001.
    for (const char* code : {"1001001", "1001002"}) {
        FunctionMember member;
        member.SetOperation(0);
        member.SetMemberKind(FunctionMember::kSiteChannel);
        member.SetCode(code);
        member.SetChannel(1);  // channel 02, the flow
        members.insert(members.end(), member.data(), member.data() + FunctionMember::kSize);
    }
    CRecordFile files;
    return files.WriteRecordSet(FunctionHeaderPath(folder, plan.functionCode), entries, true) &&
           files.WritePieces(FunctionMemberListPath(folder, plan.functionCode), 2, members.data(),
                             int(FunctionMember::kSize), int(members.size() / FunctionMember::kSize), 0);
}

}  // namespace

const Plan& DemoPlan()
{
    // Built once on first use, so the same plan object serves every call for the life of the
    // program.
    static const Plan plan = MakePlan();
    return plan;
}

const Channel* FindChannel(const Site& site, int number)
{
    for (const Channel& channel : site.channels) {
        // Returns the first channel with that number, or nullptr when none has it.
        if (channel.number == number) return &channel;
    }
    return nullptr;
}

std::vector<int16_t> RawSamples(const Site& site, const Channel& channel, const FileSet& set)
{
    // A count of 0 or less gives an empty vector; missing samples are skipped below and stay 0.
    std::vector<int16_t> raw(size_t(std::max<int64_t>(set.count, 0)), 0);
    std::vector<Storm> storms;
    if (channel.signal == Signal::Rainfall) {
        // Storms are drawn from a day before the set start so that a storm already under way is
        // caught. Because the draws depend only on the seed, every set of a site gets the same
        // storm pattern shifted to its own start.
        storms = Storms(site, set.start - kDay, set.start + set.count * set.interval);
    }
    for (int64_t k = 0; k < set.count; ++k) {
        if (k >= set.missing.first && k < set.missing.first + set.missing.count) continue;
        // Each value is taken at the end of its interval, sample k ending at start + (k + 1) ×
        // interval.
        const int64_t end = int64_t(set.start) + (k + 1) * set.interval;
        double value = 0.0;
        switch (channel.signal) {
        case Signal::Pressure: value = Pressure(site, end); break;
        case Signal::Flow: value = Flow(site, end); break;
        case Signal::Rainfall: value = Rainfall(storms, end - set.interval, set.interval); break;
        // The transient takes the sample index, not the time, so it always starts at its own t =
        // 0.
        case Signal::Transient: value = Transient(site, k); break;
        }
        raw[size_t(k)] = ToRaw(value, channel.factor);
    }
    return raw;
}

bool WriteDemoDataFolder(const std::string& folder, const std::string& unitsFolder, std::string& error)
{
    namespace fs = std::filesystem;
    const Plan& plan = DemoPlan();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder;
        return false;
    }

    // Each record is keyed by its zone or site code.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> zones, locations;
    for (const Zone& zone : plan.zones) {
        ZoneRecord record;
        record.SetText(ZoneRecord::kCode, 8, zone.code);
        record.SetText(ZoneRecord::kName, 41, zone.name);
        zones.emplace_back(zone.code, std::vector<uint8_t>(record.data(), record.data() + record.size()));
    }
    for (const Site& site : plan.sites) locations.emplace_back(site.code, LocationBytes(site));
    if (!WriteDatabase(folder, "zonedb", zones) || !WriteDatabase(folder, "loggerdb", locations)) {
        error = "cannot write the databases";
        return false;
    }

    for (const Site& site : plan.sites) {
        const std::string siteFolder = SiteFolder(folder, site);
        fs::create_directories(siteFolder, ec);
        for (const FileSet& set : site.sets) {
            if (!WriteFileSet(siteFolder, site, set)) {
                error = "cannot write the files of " + site.code;
                return false;
            }
        }
        // The second channel is flow for the pressure sites, including Mill Lane; the rain gauge
        // falls back to its only channel.
        const Channel& main = site.channels.size() > 1 ? site.channels[1] : site.channels[0];
        // Annotations go on the fourth set, sets[3], which every site has from YearOfSets.
        if (!WriteAnnotations(siteFolder, site, site.sets[3], main)) {
            error = "cannot write the annotations of " + site.code;
            return false;
        }
    }
    if (!WriteLookupTable(folder, plan.lookupName) || !WriteFunctionSet(folder, plan)) {
        error = "cannot write the lookup table or the function data set";
        return false;
    }
    for (const char* units : {"units.ltr", "units.usg", "units.img"}) {
        // All three units files must exist in unitsFolder; an existing copy in the demo folder is
        // overwritten.
        fs::copy_file(unitsFolder + "/" + units, folder + "/" + units, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = std::string("cannot copy ") + units + " from " + unitsFolder;
            return false;
        }
    }
    return true;
}

}  // namespace demo
