#pragma once
// The one entry point that writes a series in one of the ten export layouts, the layouts'
// names and the default file name of the SLI layout.
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/export/ExportWriters.h"

class CWordTable;
struct ChannelSetup;

enum ExportType : int32_t {
    exportColumns = 0,
    exportRawColumns = 1,
    exportDayBlocks = 2,
    exportF2 = 3,
    exportWesnet = 4,
    exportSli = 5,
    exportDailyMinimum = 6,
    exportMultiGraph = 7,
    exportLpms = 8,
    exportCsv = 9,
};
constexpr int kExportTypes = 10;

// The word text of types 0 to 7, "LPMS" and "CSV" for 8 and 9, null for any other number.
const char* GetExportTypeName(const CWordTable& words, int type);

// The 8.3 name offered for type 5: the two export letters, the last three characters of the
// site code ("___" when shorter), day, month and two-digit year of the time, with a point
// after the eighth character. None for any other type.
std::optional<std::string> BuildSliFileName(int type, const ChannelSetup& channel, int32_t time, char letter1,
                                            char letter2);

// Appends the layout of the type (nothing for a number outside 0 to 9). Type 7 takes only
// the window, types 2 and 6 only the values.
void WriteExport(CExportOutput& out, int type, const IExportWindow& window, const CGraphSeries& series,
                 const ExportRows& span, const ExportSettings& settings);

// Writes the file whole and puts it in place of any file of that path. The first time is
// the X of sample firstIndex. False when the file could not be created or written; an old
// file of the path then stays as it was, and `error` (when given) holds the errno.
bool ExportSeries(int type, const std::string& path, const IExportWindow& window, const CGraphSeries& series,
                  int32_t firstTime, int32_t firstIndex, int32_t count, const ExportSettings& settings,
                  int* error = nullptr);
