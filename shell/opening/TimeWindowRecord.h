#pragma once
// The 14-byte daily window and averaging record that travels with every load: window on,
// start and end as seconds, minutes, hours, averaging on and the averaging period.
#include <cstdint>

#include "datastore/loading/Resampling.h"
#include "datastore/records/LittleEndian.h"
#include "graphs/series/ChannelFileSet.h"

class DataRequest;

class TimeWindowRecord : public ByteRecord<14> {
public:
    static constexpr size_t kWindowOn = 0;
    static constexpr size_t kStart = 1;  // seconds, minutes, hours
    static constexpr size_t kEnd = 4;    // seconds, minutes, hours
    static constexpr size_t kAveragingOn = 7;
    static constexpr size_t kAverageSeconds = 8;
    static constexpr size_t kAverageMinutes = 10;
    static constexpr size_t kAverageHours = 12;
    static constexpr size_t kOlderRecordSize = 11;

    static TimeWindowRecord FromRequest(const DataRequest& request);
    // The older 11-byte record: window flag, start s, m, h, end s, m, h, averaging flag,
    // averaging s, m, h, all bytes.
    static TimeWindowRecord FromOlderRecord(const uint8_t* bytes);

    bool WindowOn() const { return U8(kWindowOn) == 1; }
    bool AveragingOn() const { return U8(kAveragingOn) == 1; }
    // Seconds of the day.
    int32_t WindowStart() const { return TimeOfDay(kStart); }
    int32_t WindowEnd() const { return TimeOfDay(kEnd); }
    int32_t AveragingPeriod() const
    {
        return U16(kAverageSeconds) + 60 * int32_t(U16(kAverageMinutes)) + 3600 * int32_t(U16(kAverageHours));
    }
    DailyWindow Window() const { return {WindowOn(), WindowStart(), WindowEnd()}; }
    // The daily window and averaging a file-set load applies.
    ChannelProcessing Processing() const { return {Window(), AveragingOn(), AveragingPeriod()}; }

    void SetWindow(bool on, int32_t start, int32_t end);
    void SetAveraging(bool on, uint16_t seconds, uint16_t minutes, uint16_t hours);

private:
    int32_t TimeOfDay(size_t at) const { return U8(at) + 60 * U8(at + 1) + 3600 * U8(at + 2); }
    void SetTimeOfDay(size_t at, int32_t seconds);
};
static_assert(TimeWindowRecord::kSize == 14);
