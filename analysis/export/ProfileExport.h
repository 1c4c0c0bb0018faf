#pragma once
// "profile.exp": tells another program which part of which logger file the user looks at.
// 40 bytes: the logger code (7 bytes and a zero), the data file name (12 bytes and 8 zeros),
// then i32 visible start, interval and series start, little-endian.
#include <array>
#include <cstdint>
#include <string>

class CGraphSeries;

constexpr size_t kProfileExportSize = 40;
using ProfileExportRecord = std::array<uint8_t, kProfileExportSize>;

ProfileExportRecord BuildProfileExport(const std::string& loggerCode, const std::string& fileName,
                                       int32_t visibleStart, int32_t interval, int32_t seriesStart);

// Replaces "profile.exp" in the data folder with the record; nothing happens when either
// text is missing. One attempt: it runs after every repaint, and a failure is skipped
// without a message (false).
bool WriteProfileExport(const std::string& dataFolder, const char* loggerCode, const char* fileName,
                        int32_t visibleStart, int32_t interval, int32_t seriesStart);

// The record of a series after a repaint: its site code and the last 12 characters of its
// data path (none for a path of 12 characters or fewer, and then no file).
bool WriteProfileExportForSeries(const std::string& dataFolder, const CGraphSeries& series, int32_t visibleStart);
