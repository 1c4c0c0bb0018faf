#pragma once
// The default period of the data request as the system settings hold it: period type, count,
// reference date and the data kinds offered. A configuration change that alters any of them
// is copied into the main frame's request.
#include <cstddef>
#include <cstdint>

class DataRequest;
class SystemSettings;

struct DefaultPeriod {
    static constexpr size_t kPeriodType = 48062;     // i16
    static constexpr size_t kCount = 48064;          // i32
    static constexpr size_t kReferenceDate = 48068;  // i32

    int16_t periodType = 0;
    int32_t count = 0;
    int32_t referenceDate = 0;
    uint16_t dataKinds = 0;

    static DefaultPeriod Of(const SystemSettings& settings);
    bool operator==(const DefaultPeriod&) const = default;
    // The period type is sign-extended into the request's 32 bits.
    void CopyInto(DataRequest& request) const;
};
