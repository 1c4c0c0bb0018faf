#pragma once
// The display settings and the graph option record of "tarnel.cfg": layouts, defaults,
// the load with its repairs, and the writer that replaces only the records it owns.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/records/LittleEndian.h"

class DisplaySettings : public ByteRecord<605> {
public:
    static constexpr size_t kOptionBits = 0;
    static constexpr size_t kSnapToSamples = 2;
    static constexpr size_t kCursorLine = 3;
    static constexpr size_t kFirstFont = 6;
    static constexpr size_t kSecondFont = 190;
    static constexpr size_t kYRangeIncludesZero = 375;
    static constexpr size_t kZeroLineOn = 376;
    static constexpr size_t kDailyDisplayByte = 377;
    static constexpr size_t kGraphTitle = 378;
    static constexpr size_t kGraphTitleWidth = 50;
    static constexpr size_t kShadeFlagged = 429;
    static constexpr size_t kAlarmLinesOff = 430;
    static constexpr size_t kClassLimitOn = 432;
    static constexpr size_t kClassLimit = 433;
    static constexpr size_t kSiteTitleParts = 439;
    static constexpr size_t kFunctionTitleParts = 459;
    static constexpr size_t kTitlePartCount = 20;
    static constexpr size_t kLoadAnnotations = 479;
    static constexpr size_t kScaleFonts = 480;
    static constexpr size_t kRawValueMode = 481;
    static constexpr size_t kTableLayout = 497;
    static constexpr size_t kTableLayoutSize = 106;
    static constexpr size_t kHideFlagged = 603;
    static constexpr size_t kApplyDaylightSaving = 604;

    // Font block (184 bytes) fields, from the block's start.
    static constexpr size_t kFontBlockSize = 184;
    static constexpr size_t kFontSize = 0;
    static constexpr size_t kFontFaceName = 56;
    static constexpr size_t kFontFaceWidth = 128;
};
static_assert(DisplaySettings::kSize == 605);

class GraphOptions : public ByteRecord<39> {
public:
    static constexpr size_t kSlotColours = 0;
    static constexpr size_t kSlotPenStyles = 8;
    static constexpr size_t kLimitLineColour = 16;
    static constexpr size_t kBackgroundColour = 17;
    static constexpr size_t kGridColour = 18;
    static constexpr size_t kAxisColour = 19;
    static constexpr size_t kSlotPenWidths = 20;
    static constexpr size_t kBackgroundMode = 38;
    static constexpr int kSlotCount = 8;
};
static_assert(GraphOptions::kSize == 39);

// Both fonts "Arial" of size 14, every other font value 0.
void ResetGraphFonts(DisplaySettings& display);
void ResetGraphOptions(GraphOptions& options);
// Every default of the display record, fonts included.
void ResetDisplayDefaults(DisplaySettings& display);
// Pen styles outside 0-4 become 0 and pen widths outside 1-4 become 1.
void RepairGraphOptions(GraphOptions& options);

// Reads the records the file holds over the current values, then repairs the option
// record. A missing or damaged file changes nothing. True when the file was read.
bool LoadDisplaySettings(const std::string& path, DisplaySettings& display, GraphOptions& options);
// Replaces the display records in the file, record by record, leaving every other record
// (the recent-command list among them) as it stands. True when the file was written.
bool SaveDisplaySettings(const std::string& path, const DisplaySettings& display, const GraphOptions& options);
