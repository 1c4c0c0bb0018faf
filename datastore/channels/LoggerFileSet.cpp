/*
 * Reads and writes the header file of a logger set and derives the set's timing from it.
 * ReadLoggerHeader fills a LoggerHeader of optional fields in one CRecordFile pass. In that pass,
 * a RecordList chains fixed-size buffers, and a MissingPeriodReader collects each A/48 record.
 * CompleteChannelRecords then supplies absent channel and category records, and
 * ComputeHeaderTiming turns the fields into a HeaderTiming. WriteLoggerHeader goes the other way:
 * it loads a CRecordFileImage, puts every record and commits the image in a single write.
 */
#include "datastore/channels/LoggerFileSet.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "datastore/records/RecordFile.h"
#include "datastore/records/RecordFileImage.h"

namespace {

// Checks no bounds: at + width must lie within text. ParseLoggerFileName ensures this by first
// requiring at least 12 characters.
bool AllDigits(const std::string& text, size_t at, size_t width)
{
    for (size_t i = at; i < at + width; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Only called on spans that AllDigits has passed, so std::stoi cannot throw here. Widths of at
// most four digits cannot overflow an int.
int Number(const std::string& text, size_t at, size_t width) { return std::stoi(text.substr(at, width)); }

// Both separators count, so "dir\A0012001.03H" and "dir/A0012001.03H" both give "A0012001.03H".
std::string FileNamePart(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Collects the A/48 records of a header in file order.
class MissingPeriodReader : public CRecordFile {
public:
    explicit MissingPeriodReader(std::vector<MissingPeriodRecord>& periods) : periods_(periods) {}
    void OnRecord(const uint8_t* payload, int payloadLength, int64_t) override
    {
        // Records shorter than kMissingPeriodSize are skipped. Longer ones are read from their
        // first bytes only.
        if (payloadLength < kMissingPeriodSize) return;
        periods_.push_back({LoggerTimeStamp::FromBytes(payload), le::U32(payload + LoggerTimeStamp::kSize)});
    }

private:
    std::vector<MissingPeriodRecord>& periods_;
};

// A list of records to read or write in one pass, kept in the order they were added.
class RecordList {
public:
    // The returned reference is invalidated by any reallocation. Callers therefore Reserve room
    // for every entry before taking references.
    RecordSetEntry& Add(uint8_t type, uint8_t tag, void* buffer, int size)
    {
        entries_.push_back(RecordSetEntry{type, tag, buffer, 1, size});
        return entries_.back();
    }
    // Must run after the last Add, because the next pointers point into the vector's storage. An
    // empty list gives null.
    RecordSetEntry* Link()
    {
        for (size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].next = &entries_[i + 1];
        return entries_.empty() ? nullptr : &entries_.front();
    }
    const RecordSetEntry& operator[](size_t i) const { return entries_[i]; }
    void Reserve(size_t n) { entries_.reserve(n); }

private:
    std::vector<RecordSetEntry> entries_;
};

}  // namespace

// For example, {'A', 12, 1, 3, 'H'} gives "A0012001.03H". A non-empty folder is joined with '/'.
std::string FormatLoggerFileName(const std::string& folder, const LoggerFileName& name)
{
    char text[32];
    std::snprintf(text, sizeof text, "%c%04d%03d.%02d%c", name.fileLetter, name.fileNumber, name.piece, name.channel,
                  name.lastLetter);
    return folder.empty() ? std::string(text) : folder + "/" + text;
}

// Fields are found from the end, so any prefix before the letter is ignored. In "A0012001.03H":
// the letter 'A', number "0012" = 12, piece "001" = 1, '.', channel "03" = 3 and last letter 'H'.
// Neither letter is checked.
bool ParseLoggerFileName(const std::string& path, LoggerFileName& name)
{
    const std::string file = FileNamePart(path);
    if (file.size() < 12) return false;
    const size_t end = file.size();
    if (!AllDigits(file, end - 11, 4) || !AllDigits(file, end - 7, 3) || file[end - 4] != '.' ||
        !AllDigits(file, end - 3, 2))
        return false;
    name.fileLetter = file[end - 12];
    name.fileNumber = Number(file, end - 11, 4);
    name.piece = Number(file, end - 7, 3);
    name.channel = Number(file, end - 3, 2);
    name.lastLetter = file[end - 1];
    return true;
}

std::string WithLastLetter(std::string path, char lastLetter)
{
    // An empty path comes back unchanged.
    if (!path.empty()) path.back() = lastLetter;
    return path;
}

bool StartsFromA16(char fileLetter)
{
    const char upper = char(std::toupper(static_cast<unsigned char>(fileLetter)));
    return upper == 'A' || upper == 'S';
}

bool ReadLoggerHeader(const std::string& headerPath, LoggerHeader& header)
{
    // Reset first, so every record that is absent or short leaves its field empty rather than
    // keeping an earlier value.
    header = LoggerHeader();
    uint8_t a0[4], a1[6], a16[6], b0[6], a17[6], a18[kSiteCodeSize], a19[4], a20[2], a65[4], a66[4], a31[3], a32[2],
        a33[4], a64[1], a199[1], comment[kCommentSize];
    ChannelConfig channel;
    DisplayRecord display;
    UnitCategoryRecord category;

    RecordList list;
    list.Reserve(19);
    // Nineteen entries, matching the Reserve(19), so these references stay valid through the read.
    const RecordSetEntry& e0 = list.Add('A', 0, a0, sizeof a0);
    const RecordSetEntry& e1 = list.Add('A', 1, a1, sizeof a1);
    const RecordSetEntry& e16 = list.Add('A', 16, a16, sizeof a16);
    const RecordSetEntry& eB0 = list.Add('B', 0, b0, sizeof b0);
    const RecordSetEntry& e17 = list.Add('A', 17, a17, sizeof a17);
    const RecordSetEntry& e18 = list.Add('A', 18, a18, sizeof a18);
    const RecordSetEntry& e19 = list.Add('A', 19, a19, sizeof a19);
    const RecordSetEntry& e20 = list.Add('A', 20, a20, sizeof a20);
    const RecordSetEntry& e65 = list.Add('A', 65, a65, sizeof a65);
    const RecordSetEntry& e66 = list.Add('A', 66, a66, sizeof a66);
    const RecordSetEntry& e31 = list.Add('A', 31, a31, sizeof a31);
    const RecordSetEntry& e32 = list.Add('A', 32, a32, sizeof a32);
    const RecordSetEntry& e33 = list.Add('A', 33, a33, sizeof a33);
    const RecordSetEntry& e64 = list.Add('A', 64, a64, sizeof a64);
    const RecordSetEntry& e199 = list.Add('A', 199, a199, sizeof a199);
    const RecordSetEntry& eC1 = list.Add('C', 1, channel.data(), int(channel.size()));
    const RecordSetEntry& eC2 = list.Add('C', 2, display.data(), int(display.size()));
    const RecordSetEntry& e128 = list.Add(kUnitRecordType, kCategoryNameTag, category.data(), int(category.size()));
    const RecordSetEntry& eComment = list.Add(4, 0, comment, sizeof comment);

    uint8_t period[kMissingPeriodSize] = {};
    MissingPeriodReader reader(header.missingPeriods);
    // Each A/48 record is read into period and handed to MissingPeriodReader::OnRecord. A nonzero
    // result means the read failed.
    if (reader.ReadRecordSetAndEach(headerPath, list.Link(), 'A', 48, period, 1, sizeof period) != 0) return false;

    // A record counts only when it filled its buffer exactly. A two-byte A/31, for example, leaves
    // intervalSeconds empty.
    auto full = [](const RecordSetEntry& e) { return e.bytesRead == e.count * e.elementSize; };
    if (full(e0)) header.readingCount = le::I32(a0);
    if (full(e1)) header.writtenAt = LoggerTimeStamp::FromBytes(a1);
    if (full(e16)) header.startA16 = LoggerTimeStamp::FromBytes(a16);
    if (full(eB0)) header.startB0 = LoggerTimeStamp::FromBytes(b0);
    if (full(e17)) header.lastSample = LoggerTimeStamp::FromBytes(a17);
    if (full(e18)) header.siteCode = std::string(reinterpret_cast<const char*>(a18), kSiteCodeSize);
    if (full(e19)) {
        header.gainNumerator = le::U16(a19);
        header.gainDenominator = le::U16(a19 + 2);
    }
    if (full(e20)) header.offset16 = le::I16(a20);
    if (full(e65)) header.gain32 = le::F32(a65);
    if (full(e66)) header.offset32 = le::F32(a66);
    // The bytes are {seconds, minutes, hours}: {30, 15, 2} gives 2 x 3600 + 15 x 60 + 30 = 8130.
    if (full(e31)) header.intervalSeconds = a31[2] * 3600 + a31[1] * 60 + a31[0];
    if (full(e32)) header.highRateInterval = le::U16(a32);
    if (full(e33)) header.highRateStart = le::I32(a33);
    if (full(e64)) header.sampleCode = a64[0];
    if (full(e199)) header.channelKind = a199[0];
    if (full(eC1)) header.channel = channel;
    if (full(eC2)) header.display = display;
    if (full(e128)) header.category = category;
    // Unlike the other records, a partial comment is accepted. It ends at the first zero byte
    // within the bytes read.
    if (eComment.bytesRead > 0)
        header.comment = std::string(reinterpret_cast<const char*>(comment), strnlen(reinterpret_cast<const char*>(comment), size_t(eComment.bytesRead)));

    return true;
}

void CompleteChannelRecords(LoggerHeader& header, const ChannelConfig& blankChannel,
                            const UnitCategoryRecord& blankCategory)
{
    // An absent A/199 counts as kind 0 and so takes the type-two branch.
    const uint8_t kind = header.channelKind.value_or(0);
    const bool typeTwoKind = kind == 0 || kind == 2 || kind == 3;
    const bool channelMissing = !header.channel;
    if (channelMissing) {
        header.channel = blankChannel;
        SetChannelRecordDefaults(*header.channel, typeTwoKind ? 2 : 0);
    }
    // A missing channel resets the category code even when a category record was present.
    if (channelMissing || !header.category) {
        if (!header.category) header.category = blankCategory;
        header.category->SetCode(typeTwoKind ? categoryPressure : categoryFlow);
    }
    // Safe to dereference: the branch above has filled header.channel if it was empty.
    RepairChannelRecord(*header.channel);
}

bool WriteLoggerHeader(const std::string& headerPath, const LoggerHeaderContent& content)
{
    // Checked only for ordinary sets. The largest interval accepted is 255 x 3600 + 3599 = 921599
    // seconds, and 921600 is refused.
    if (!content.highRate && (content.intervalSeconds < 0 || content.intervalSeconds / 3600 > 255)) return false;

    uint8_t comment[kCommentSize] = {};
    // At most 40 comment bytes are copied, so a zero terminator always remains. The site code
    // fills all seven bytes with no terminator.
    std::copy_n(content.comment.begin(), std::min(content.comment.size(), kCommentSize - 1), comment);
    uint8_t siteCode[kSiteCodeSize] = {};
    std::copy_n(content.siteCode.begin(), std::min(content.siteCode.size(), kSiteCodeSize), siteCode);
    uint8_t start[6], writtenAt[6], lastSample[6];
    content.start.ToBytes(start);
    content.writtenAt.ToBytes(writtenAt);
    if (content.lastSample) content.lastSample->ToBytes(lastSample);
    const int32_t seconds = content.intervalSeconds;
    // The inverse of the read: 8130 seconds gives {30, 15, 2}.
    uint8_t interval[3] = {uint8_t(seconds % 60), uint8_t(seconds / 60 % 60), uint8_t(seconds / 3600)};
    uint8_t highRateInterval[2], gain[4], offset[2], readingCount[4], highRateStart[4];
    le::PutU16(highRateInterval, content.highRateInterval);
    le::PutU16(gain, content.gainNumerator);
    le::PutU16(gain + 2, content.gainDenominator);
    le::PutI16(offset, content.offset);
    le::PutI32(readingCount, content.readingCount);
    le::PutI32(highRateStart, content.highRateStart);
    // Copies give Add the non-const pointers it needs, since content is const.
    uint8_t channelKind = content.channelKind, sampleCode = content.sampleCode;
    // One buffer of zeros serves A/192 to A/195. A/195 takes one byte of it.
    uint8_t zeros[4] = {};
    ChannelConfig channel = content.channel;
    UnitCategoryRecord category = content.category;
    DisplayRecord display = content.display;

    RecordList list;
    // Twenty is the most entries added, with both optional records present.
    list.Reserve(20);
    list.Add(4, 0, comment, sizeof comment);
    list.Add('A', 18, siteCode, sizeof siteCode);
    list.Add('B', 0, start, sizeof start);
    list.Add('A', 1, writtenAt, sizeof writtenAt);
    // Exactly one interval record is written: A/32 for high-rate sets, A/31 otherwise.
    if (content.highRate) list.Add('A', 32, highRateInterval, sizeof highRateInterval);
    else list.Add('A', 31, interval, sizeof interval);
    list.Add('A', 19, gain, sizeof gain);
    list.Add('A', 20, offset, sizeof offset);
    // The same start bytes go to both A/16 and B/0, so either start rule reads the same stamp.
    list.Add('A', 16, start, sizeof start);
    if (content.lastSample) list.Add('A', 17, lastSample, sizeof lastSample);
    list.Add('A', 199, &channelKind, 1);
    list.Add('A', 192, zeros, 4);
    list.Add('A', 193, zeros, 4);
    list.Add('A', 194, zeros, 4);
    list.Add('A', 195, zeros, 1);
    list.Add('A', 0, readingCount, sizeof readingCount);
    list.Add('C', 1, channel.data(), int(channel.size()));
    list.Add(kUnitRecordType, kCategoryNameTag, category.data(), int(category.size()));
    list.Add('C', 2, display.data(), int(display.size()));
    list.Add('A', 64, &sampleCode, 1);
    if (content.highRate) list.Add('A', 33, highRateStart, sizeof highRateStart);

    // The records and the missing period change the file in one replacing write.
    CRecordFileImage image;
    // If the image fails to load, nothing is written.
    if (!image.Load(headerPath)) return false;
    for (const RecordSetEntry* entry = list.Link(); entry; entry = entry->next)
        image.Put(entry->type, entry->tag, entry->buffer, entry->elementSize * entry->count, true);
    if (content.missingPeriod) {
        uint8_t period[kMissingPeriodSize];
        content.missingPeriod->start.ToBytes(period);
        le::PutU32(period + LoggerTimeStamp::kSize, content.missingPeriod->count);
        // False appends this A/48, so earlier missing periods stay in the file.
        image.Put('A', 48, period, sizeof period, false);
    }
    return image.Commit(headerPath);
}

LoggerTimingResult ComputeHeaderTiming(const LoggerHeader& header, char fileLetter, const TimingRules& rules,
                                       bool highRateAsked, HeaderTiming& timing)
{
    // Reset first, so a refused header leaves the default timing.
    timing = HeaderTiming();
    const bool highRate = header.highRateInterval.has_value();
    if (!highRate && !header.intervalSeconds) return timingUnusable;
    // A/32 is in thousandths and is divided down to hundredths: 25 gives 2. Any value below 10
    // gives 0, which only zeroIntervalIsOneUnit turns into 1.
    int32_t interval = highRate ? *header.highRateInterval / 10 : *header.intervalSeconds;
    if (interval <= 0) {
        if (!rules.zeroIntervalIsOneUnit) return timingUnusable;
        interval = 1;
    }
    // The interval checks come first, so a header with neither record is reported as unusable,
    // never as a kind mismatch.
    if (highRate != highRateAsked) return highRate ? timingNotOrdinary : timingNotHighRate;
    const bool fromA16 = rules.startByFileLetter && StartsFromA16(fileLetter);
    const std::optional<LoggerTimeStamp>& stamp = fromA16 ? header.startA16 : header.startB0;
    if (!stamp && !rules.missingStartIsZeroStamp) return timingUnusable;

    timing.highRate = highRate;
    timing.interval = interval;
    // Under missingStartIsZeroStamp, an absent stamp becomes the all-zero stamp.
    timing.start = CTimeStampConverter().ToSeconds(stamp ? *stamp : LoggerTimeStamp{0, 0, 0, 0, 0, 0});
    if (highRate) timing.highRateStart = header.highRateStart.value_or(0);
    // A zero denominator leaves the numerator as the gain, while 3/2 gives 1.5. A/65 and A/66,
    // assigned after, override A/19 and A/20 when present.
    if (header.gainNumerator)
        timing.gain = header.gainDenominator ? float(*header.gainNumerator) / float(header.gainDenominator)
                                             : float(*header.gainNumerator);
    if (header.offset16) timing.offset = *header.offset16;
    if (header.gain32) timing.gain = *header.gain32;
    if (header.offset32) timing.offset = *header.offset32;
    timing.sampleCode = header.sampleCode.value_or(kDefaultSampleCode);
    return timingLoaded;
}
