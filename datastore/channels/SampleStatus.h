#pragma once
// Per-sample status flags of a logger channel and its runs of missing samples: the flags of
// the status file joined with the missing periods (A/48) of the header. Flag i belongs to the
// status time start + i x interval (see LoggerFileSet.h for how that meets the sample times).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datastore/channels/ChannelFiles.h"
#include "datastore/records/RecordFile.h"
#include "datastore/services/DamagedFiles.h"
#include "datastore/time/TimeStamp.h"

enum SampleStatusFlag : uint16_t {
    statusMissing = 0x0001,
    statusFlaggedBad = 0x0002,
    statusHighlighted = 0x0004,
    statusBeyondLimit = 0x4000,
};

// A run of missing or flagged samples. End is the time of the run's last sample.
struct MissingPeriod {
    LoggerTimeStamp stamp;
    uint32_t count = 0;
    int32_t filePosition = -1;  // of the A/48 record; -1 for runs built from flags
    int32_t startTime = 0;
    int32_t endTime = 0;
    int32_t interval = 0;
};
using MissingPeriodList = std::vector<MissingPeriod>;

void FreeMissingPeriods(MissingPeriodList& list);

// At most this many flags are read from a status file (two years of samples a second); a
// fill record claiming more is not trusted further.
constexpr int64_t kMaxStatusFlags = int64_t(1) << 26;

// What stands wrong with a channel's status file: a piece that cannot be opened or fails its
// check, or something other than a file at its name. None when the file is sound or absent.
std::optional<DamagedFile> StatusFileDamage(const ChannelFiles& files);

// What reading a channel's status file found. A damaged file's flags are what its sound
// records give: a loader may show them, but they are not the channel's flags, and a writer
// that carries them over would lose the rest.
struct [[nodiscard]] StatusFileRead {
    enum class State : uint8_t { absent, read, damaged };
    State state = State::absent;
    std::vector<uint16_t> flags;
    int64_t heldFlags = 0;  // the flags the file holds in that tag, those past the ones read too
    uint8_t tag = 0;        // the tag the flags were read in; 0 when none
    DamagedFile damage;     // when damaged: the piece at fault and what is wrong with it
};

// The flags of a channel's status file: tag 4, whose fill runs read as 0x0101, or else tag
// 84, whose fill runs read as 0; none when the file holds neither. No more than maxFlags are
// read: a fill record reaching past them is clipped.
StatusFileRead ReadStatusFile(const ChannelFiles& files, int64_t maxFlags = kMaxStatusFlags);

// Sets the missing bit for the samples of every period, growing the flags to cover them but
// not beyond maxFlags, the samples the caller holds: a period's samples past them are left
// out. Each flag is marked once, however the periods overlap.
void MarkGaps(std::vector<uint16_t>& flags, const MissingPeriodList& periods, int32_t start, int32_t interval,
              int64_t maxFlags);

// One run per stretch of consecutive samples whose flags hold every bit of the mask.
MissingPeriodList BuildFlagRuns(const uint16_t* flags, int64_t count, int32_t interval, int32_t start, uint16_t mask);

class CSampleStatus : public CRecordFile {
public:
    // Reads the status of a channel whose sample timing its reader has taken from the
    // header, so that flags and samples meet on the same start. An interval or start not
    // above 0 has both read from the header (ReadTiming). Flags stop at maxFlags, the samples
    // the data holds (ChannelReadBound.h), whatever the status file and the missing periods
    // of the header claim.
    CSampleStatus(const ChannelFiles& files, int32_t interval, int32_t start, int64_t maxFlags);

    void Refresh();
    // Interval and start as the site loader reads them (ComputeHeaderTiming); an interval of
    // 900 and a start of 0 when the header gives none.
    static void ReadTiming(const std::string& headerPath, char fileLetter, int32_t& interval, int32_t& start);

    void OnRecord(const uint8_t* payload, int payloadLength, int64_t recordPosition) override;

    int32_t Interval() const { return interval_; }
    int32_t Start() const { return start_; }
    const std::string& HeaderPath() const { return files_.Header(); }
    const std::vector<uint16_t>& Flags() const { return flags_; }
    // What is wrong with the status file when it could not be read whole.
    const std::optional<DamagedFile>& StatusDamage() const { return statusDamage_; }
    // The runs of missing samples.
    const MissingPeriodList& Periods() const { return periods_; }
    std::vector<uint16_t> TakeFlags() { return std::move(flags_); }
    MissingPeriodList TakePeriods() { return std::move(periods_); }

private:
    int32_t interval_;
    int32_t start_;
    int64_t maxFlags_;
    std::vector<uint16_t> flags_;
    std::optional<DamagedFile> statusDamage_;
    ChannelFiles files_;
    MissingPeriodList periods_;
    CTimeStampConverter converter_;
};
