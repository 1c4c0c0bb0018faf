/*
 * Gathers a channel's missing-sample periods and its per-sample status flags.
 * CSampleStatus::Refresh reads the header timing when it is not given and walks the header's 'A'
 * 48 records, then sorts periods_ by start. It reads the flags from the status file, sets
 * statusMissing on each flag a period covers, and replaces periods_ with the runs of flags that
 * carry statusMissing. Damage found in the status file is kept apart from the flags that could
 * still be read.
 */
#include "datastore/channels/SampleStatus.h"

#include <algorithm>
#include <climits>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/LittleEndian.h"
#include "datastore/records/PieceNames.h"

namespace {

constexpr int kStatusTag = 4;
constexpr int kStatusTagWide = 84;

// The flags of one tag into `read`, with how many the file holds in it.
void ReadFlagsOfTag(CRecordFile& records, const std::string& path, int tag, uint8_t fill, int64_t maxFlags,
                    StatusFileRead& read)
{
    int64_t bytes = 0;
    read.flags.clear();
    read.heldFlags = 0;
    if (records.GetChannelDataSize(path, tag, bytes) != 1) return;
    // Bounded by the file size, maxFlags and kMaxStatusFlags: 20,000 bytes with maxFlags 5,000
    // reads 5,000 flags.
    const int64_t count = std::min({bytes / 2, maxFlags, kMaxStatusFlags});
    if (count <= 0) return;
    std::vector<uint8_t> raw(size_t(count) * 2, 0);
    const int stored = records.ReadChannelWindow(path, tag, raw.data(), 2, 0, int(count), fill);
    read.flags.resize(size_t(std::clamp<int64_t>(stored, 0, count)));
    for (size_t i = 0; i < read.flags.size(); ++i) read.flags[i] = le::U16(&raw[i * 2]);
    if (read.flags.empty()) return;
    // Past the flags read, the file holds what its records claim.
    read.heldFlags = count < bytes / 2 ? bytes / 2 : int64_t(read.flags.size());
}

}  // namespace

void FreeMissingPeriods(MissingPeriodList& list)
{
    list.clear();
    list.shrink_to_fit();
}

std::optional<DamagedFile> StatusFileDamage(const ChannelFiles& files)
{
    std::vector<std::string> pieces = records::ExistingPieces(files.Status());
    // With no pieces, the status name itself is checked by RecordFileDamage.
    if (pieces.empty()) pieces.push_back(files.Status());  // absent, or no file at its name
    for (const std::string& piece : pieces)
        if (std::optional<DamagedFile> damage = RecordFileDamage(piece)) return damage;
    return std::nullopt;
}

StatusFileRead ReadStatusFile(const ChannelFiles& files, int64_t maxFlags)
{
    StatusFileRead read;
    // Damage is recorded but does not stop the read; flags still come from what the file holds.
    if (std::optional<DamagedFile> damage = StatusFileDamage(files)) {
        read.state = StatusFileRead::State::damaged;
        read.damage = std::move(*damage);
    } else if (files.HasStatus()) {
        read.state = StatusFileRead::State::read;
    }
    if (!files.HasStatus()) return read;
    const std::string& path = files.Status();
    CRecordFile records;
    // Tag 4 with fill 1 is tried first, then tag 84 with fill 0; the first tag that yields flags
    // is stored in read.tag.
    for (const auto& [tag, fill] : {std::pair{kStatusTag, uint8_t(1)}, std::pair{kStatusTagWide, uint8_t(0)}}) {
        ReadFlagsOfTag(records, path, tag, fill, maxFlags, read);
        if (read.flags.empty()) continue;
        read.tag = uint8_t(tag);
        break;
    }
    return read;
}

void MarkGaps(std::vector<uint16_t>& flags, const MissingPeriodList& periods, int32_t start, int32_t interval,
              int64_t maxFlags)
{
    if (interval <= 0 || periods.empty() || maxFlags <= 0) return;
    // The index of every period's first and last sample, the last cut to the flags held.
    std::vector<std::pair<int64_t, int64_t>> spans;
    spans.reserve(periods.size());
    int64_t last = 0;
    for (const MissingPeriod& period : periods) {
        // With start 1000, interval 900 and a period from 2800 to 4600, first is 2 and end is 4,
        // so indexes 2 to 4 are marked; a first below zero is raised to 0.
        const int64_t first = (int64_t(period.startTime) - start) / interval;
        const int64_t end = std::min(first + (int64_t(period.endTime) - period.startTime) / interval, maxFlags - 1);
        last = std::max(last, end);
        spans.emplace_back(std::max<int64_t>(first, 0), end);
    }
    if (int64_t(flags.size()) <= last) flags.resize(size_t(last + 1), 0);

    std::sort(spans.begin(), spans.end());
    int64_t marked = 0;  // every index below is marked where a period covers it
    for (const auto& [first, end] : spans) {
        // Starting at marked skips indexes that an earlier overlapping span already set.
        for (int64_t i = std::max(first, marked); i <= end; ++i) flags[size_t(i)] |= statusMissing;
        marked = std::max(marked, end + 1);
    }
}

MissingPeriodList BuildFlagRuns(const uint16_t* flags, int64_t count, int32_t interval, int32_t start, uint16_t mask)
{
    MissingPeriodList runs;
    if (!flags) return runs;
    const CTimeStampConverter converter;
    // Times stop at the end of the 32-bit count.
    const auto timeOf = [&](int64_t i) { return int32_t(std::min<int64_t>(FlagTime(start, interval, i), INT32_MAX)); };
    bool open = false;
    MissingPeriod run;
    for (int64_t i = 0; i < count; ++i) {
        // A flag joins a run only when it has every bit of mask; endTime is the run's last flagged
        // sample.
        if ((flags[i] & mask) == mask) {
            if (open) {
                run.endTime = timeOf(i);
                ++run.count;
                continue;
            }
            const int32_t t = timeOf(i);
            run = MissingPeriod();
            run.startTime = run.endTime = t;
            converter.FromSeconds(t, run.stamp);
            run.count = 1;
            run.interval = interval;
            open = true;
        } else if (open) {
            runs.push_back(run);
            open = false;
        }
    }
    if (open) runs.push_back(run);
    return runs;
}

CSampleStatus::CSampleStatus(const ChannelFiles& files, int32_t interval, int32_t start, int64_t maxFlags)
    : interval_(interval), start_(start), maxFlags_(maxFlags), files_(files)
{
    Refresh();
}

void CSampleStatus::ReadTiming(const std::string& headerPath, char fileLetter, int32_t& interval, int32_t& start)
{
    // Defaults are used when the header can't be read or its timing isn't loaded; start 0 then
    // makes Refresh skip the status file.
    interval = 900;
    start = 0;
    LoggerHeader header;
    HeaderTiming timing;
    if (!ReadLoggerHeader(headerPath, header) ||
        ComputeHeaderTiming(header, fileLetter, kSiteLoaderTiming, false, timing) != timingLoaded)
        return;
    interval = timing.interval;
    start = timing.start;
}

void CSampleStatus::OnRecord(const uint8_t* payload, int payloadLength, int64_t recordPosition)
{
    if (payloadLength < kMissingPeriodSize) return;
    MissingPeriod period;
    period.stamp = LoggerTimeStamp::FromBytes(payload);
    period.count = le::U32(payload + LoggerTimeStamp::kSize);
    period.filePosition = int32_t(std::min<int64_t>(recordPosition, INT32_MAX));
    period.interval = interval_;
    period.startTime = converter_.ToSeconds(period.stamp);
    // This is the last sample's time: start 3600, count 4 and interval 900 give 6300.
    const int64_t end = int64_t(period.startTime) + int64_t(period.count) * interval_ - interval_;
    if (end > INT32_MAX) return;  // reaches past any time the flags can stand for
    period.endTime = int32_t(end);
    periods_.push_back(period);
}

void CSampleStatus::Refresh()
{
    // Only missing timing is read, so values given to the constructor stand.
    if (interval_ <= 0 || start_ <= 0) ReadTiming(files_.Header(), files_.FileLetter(), interval_, start_);

    FreeMissingPeriods(periods_);
    uint8_t record[kMissingPeriodSize] = {};
    ForEachRecord(files_.Header(), 'A', 48, record, 1, sizeof record);
    // By start; periods of one start keep their file order.
    std::stable_sort(periods_.begin(), periods_.end(),
                     [](const MissingPeriod& a, const MissingPeriod& b) { return a.startTime < b.startTime; });

    // Cleared first, so a refresh without valid timing keeps no flags or damage from before.
    flags_.clear();
    statusDamage_.reset();
    if (interval_ > 0 && start_ > 0) {
        StatusFileRead read = ReadStatusFile(files_, maxFlags_);
        flags_ = std::move(read.flags);
        if (read.state == StatusFileRead::State::damaged) statusDamage_ = std::move(read.damage);
    }
    if (!periods_.empty()) MarkGaps(flags_, periods_, start_, interval_, maxFlags_);
    FreeMissingPeriods(periods_);
    // Rebuilt from the marked flags, so overlapping periods merge and runs flagged only by the
    // status file appear too.
    periods_ = BuildFlagRuns(flags_.data(), int64_t(flags_.size()), interval_, start_, statusMissing);
}
