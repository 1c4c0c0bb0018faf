#pragma once
// The 744-byte record the main frame lends to the advanced download, which may change it.
#include "datastore/records/LittleEndian.h"

class AdvancedDownloadParams : public ByteRecord<744> {
public:
    static constexpr size_t kMode = 0;
    static constexpr size_t kLoggerSlot = 1;
    static constexpr size_t kLoggerType = 2;
    static constexpr size_t kRetries = 4;       // i32
    static constexpr size_t kPortEntry = 71;    // first byte of the chosen port entry, then its text
    static constexpr size_t kPortText = 72;
    static constexpr size_t kTimeout = 140;     // i32
    static constexpr size_t kPort = 536;        // i32
};
static_assert(AdvancedDownloadParams::kSize == 744);
