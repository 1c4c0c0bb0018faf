/*
 * Fills the 14-byte record from a data request, from the older 11-byte record or from separate
 * values. Times of day are stored as seconds, minutes and hours bytes, and the averaging parts as
 * 16-bit fields.
 */
#include "shell/opening/TimeWindowRecord.h"

#include "libraries/DataRequest.h"

namespace {
constexpr int32_t kSecondsPerDay = 86400;
}

TimeWindowRecord TimeWindowRecord::FromRequest(const DataRequest& request)
{
    TimeWindowRecord record;
    // The window counts as on only when the byte is exactly 1.
    record.SetWindow(request.U8(DataRequest::kWindow) == 1, request.WindowStart(), request.WindowEnd());
    record.SetAveraging(request.U8(DataRequest::kAveraging) == 1, request.AverageSeconds(),
                        request.AverageMinutes(), request.AverageHours());
    return record;
}

TimeWindowRecord TimeWindowRecord::FromOlderRecord(const uint8_t* bytes)
{
    TimeWindowRecord record;
    // The flag and both times have the same layout in the older record, so these bytes are copied
    // as they are.
    for (size_t i = 0; i < 7; ++i) record.SetU8(i, bytes[i]);
    record.SetU8(kAveragingOn, bytes[7]);
    // The older one-byte averaging parts widen into 16-bit fields.
    record.SetU16(kAverageSeconds, bytes[8]);
    record.SetU16(kAverageMinutes, bytes[9]);
    record.SetU16(kAverageHours, bytes[10]);
    return record;
}

void TimeWindowRecord::SetWindow(bool on, int32_t start, int32_t end)
{
    SetU8(kWindowOn, on ? 1 : 0);
    SetTimeOfDay(kStart, start);
    SetTimeOfDay(kEnd, end);
}

void TimeWindowRecord::SetAveraging(bool on, uint16_t seconds, uint16_t minutes, uint16_t hours)
{
    SetU8(kAveragingOn, on ? 1 : 0);
    SetU16(kAverageSeconds, seconds);
    SetU16(kAverageMinutes, minutes);
    SetU16(kAverageHours, hours);
}

// A time outside the day would not fit the hour byte; it is taken as midnight.
void TimeWindowRecord::SetTimeOfDay(size_t at, int32_t seconds)
{
    // For example, 45296 is stored as 56 s, 34 min and 12 h, while 86400 or -1 is stored as 0.
    if (seconds < 0 || seconds >= kSecondsPerDay) seconds = 0;
    SetU8(at, uint8_t(seconds % 60));
    SetU8(at + 1, uint8_t(seconds % 3600 / 60));
    SetU8(at + 2, uint8_t(seconds / 3600));
}
