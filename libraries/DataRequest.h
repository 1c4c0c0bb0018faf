#pragma once
// The records the data choice exchanges with the main frame: the kind of data chosen, the
// 88-byte request shared byte for byte, and the answer for a single file.
#include <cstdint>
#include <string>

#include "datastore/records/LittleEndian.h"

using DataRequestKind = int32_t;

constexpr DataRequestKind kKindFunctionSet = 0x200;
constexpr DataRequestKind kKindFunctionGroupSet = 0x300;
constexpr DataRequestKind kKindSite = 0x500;
constexpr DataRequestKind kKindSiteAlike = 0x600;
constexpr DataRequestKind kKindFile = 0x700;
constexpr DataRequestKind kKindFileAlike = 0x800;

class DataRequest : public ByteRecord<88> {
public:
    static constexpr size_t kPeriodType = 0;
    static constexpr size_t kCount = 4;
    static constexpr size_t kReferenceDate = 8;
    static constexpr size_t kChannel = 12;
    static constexpr size_t kAveraging = 16;
    static constexpr size_t kWindow = 17;
    static constexpr size_t kAverageSeconds = 20;
    static constexpr size_t kAverageMinutes = 24;
    static constexpr size_t kAverageHours = 28;
    static constexpr size_t kWindowStart = 32;
    static constexpr size_t kWindowEnd = 36;
    static constexpr size_t kDataKinds = 44;
    static constexpr size_t kFirstText = 46;
    static constexpr size_t kFirstTextWidth = 20;
    static constexpr size_t kSecondText = 66;
    static constexpr size_t kSecondTextWidth = 22;

    static constexpr int32_t kAllChannels = -1;

    int32_t PeriodType() const { return I32(kPeriodType); }
    int32_t Count() const { return I32(kCount); }
    int32_t ReferenceDate() const { return I32(kReferenceDate); }
    int32_t Channel() const { return I32(kChannel); }
    bool Averaging() const { return U8(kAveraging) == 1; }
    bool Window() const { return U8(kWindow) == 1; }
    // The averaging period's three slots use their low 16 bits.
    uint16_t AverageSeconds() const { return uint16_t(U32(kAverageSeconds)); }
    uint16_t AverageMinutes() const { return uint16_t(U32(kAverageMinutes)); }
    uint16_t AverageHours() const { return uint16_t(U32(kAverageHours)); }
    int32_t WindowStart() const { return I32(kWindowStart); }
    int32_t WindowEnd() const { return I32(kWindowEnd); }
    uint16_t DataKinds() const { return U16(kDataKinds); }
    // Read within their fields, whether or not a NUL ends them.
    std::string FirstText() const { return Text(kFirstText, kFirstTextWidth); }
    std::string SecondText() const { return Text(kSecondText, kSecondTextWidth); }

    void SetPeriodType(int32_t v) { SetI32(kPeriodType, v); }
    void SetCount(int32_t v) { SetI32(kCount, v); }
    void SetReferenceDate(int32_t v) { SetI32(kReferenceDate, v); }
    void SetChannel(int32_t v) { SetI32(kChannel, v); }
    void SetAveraging(bool on) { SetU8(kAveraging, on ? 1 : 0); }
    void SetWindow(bool on) { SetU8(kWindow, on ? 1 : 0); }
    void SetAveragePeriod(uint16_t seconds, uint16_t minutes, uint16_t hours);
    void SetWindowStart(int32_t v) { SetI32(kWindowStart, v); }
    void SetWindowEnd(int32_t v) { SetI32(kWindowEnd, v); }
    void SetDataKinds(uint16_t v) { SetU16(kDataKinds, v); }
    void SetFirstText(const std::string& text) { SetText(kFirstText, kFirstTextWidth, text); }
    void SetSecondText(const std::string& text) { SetText(kSecondText, kSecondTextWidth, text); }

    // True while every byte is zero, as the main frame's request starts.
    bool IsEmpty() const;
};
static_assert(DataRequest::kSize == 88);
static_assert(DataRequest::kSecondText + DataRequest::kSecondTextWidth == 88);

// The answer for a single file.
struct DataRequestResult {
    static constexpr int32_t kLoggerData = 0x13;
    static constexpr int32_t kLoggerDataA = 0x14;  // a file name beginning with the letter A
    static constexpr int32_t kHighRateData = 0x15;
    static constexpr int32_t kWatchFile = 1;       // out: reload the file when it grows
    static constexpr int32_t kReadAnnotations = 2; // in and out

    std::string path;  // the data file without its header letter
    int32_t fileKind = 0;
    int32_t flags = 0;
};
