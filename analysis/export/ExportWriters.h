#pragma once
// The ten layouts of an export file. Each writer appends its layout to an output; row k of a
// span shows the time first time + k x interval and the sample first index + k.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/export/ExportOutput.h"
#include "analysis/export/ExportWindow.h"

class CGraphSeries;
class ISiteTitleSource;

struct ExportRows {
    int32_t firstTime = 0;
    int32_t firstIndex = 0;
    int32_t count = 0;
};

// What the layouts take from the configuration.
struct ExportSettings {
    int dateOrder = 0;       // date texts of type 6
    int siteCodeWidth1 = 4;  // zone code of a site code, types 4 and 5
    int siteCodeWidth2 = 3;  // location code after it
    ISiteTitleSource* names = nullptr;  // zone and location names; none leaves them out
};

// Data read from logger files: integer samples, a data path long enough to hold a logger
// file name and a seven-character site code. Anything else counts as derived data.
bool IsReadFromFiles(const CGraphSeries& series);
// The channel number in a logger data file's extension (its first two of the last three
// characters), or 1 for derived data.
int ExportChannelNumber(const CGraphSeries& series);

void WriteExportColumns(CExportOutput& out, const IExportWindow& window, const CGraphSeries& series,
                        const ExportRows& span);
void WriteExportRawColumns(CExportOutput& out, const IExportWindow& window, const CGraphSeries& series,
                           const ExportRows& span);
void WriteExportDayBlocks(CExportOutput& out, int32_t interval, std::span<const float> values,
                          const ExportRows& span);
void WriteExportF2(CExportOutput& out, const CGraphSeries& series, const ExportRows& span);
void WriteExportWesnet(CExportOutput& out, const CGraphSeries& series, const ExportRows& span,
                       const ExportSettings& settings);
void WriteExportSli(CExportOutput& out, const CGraphSeries& series, const ExportRows& span,
                    const ExportSettings& settings);
void WriteExportDailyMinimum(CExportOutput& out, int32_t interval, std::span<const float> values,
                             const ExportRows& span, int dateOrder);
void WriteExportMultiGraph(CExportOutput& out, const IExportWindow& window);
void WriteExportLpms(CExportOutput& out, const CGraphSeries& series, const ExportRows& span,
                     const ExportSettings& settings);
void WriteExportCsv(CExportOutput& out, const IExportWindow& window, const CGraphSeries& series,
                    const ExportRows& span);

// The shared tails of types 4, 6 and 8.
void WriteWesnetChannelBlock(CExportOutput& out, int channel, int categoryCode, int32_t interval,
                             std::span<const float> values, const ExportRows& span);
void WriteDailyMinimumLines(CExportOutput& out, int32_t interval, std::span<const float> values,
                            const ExportRows& span, int dateOrder);
void WriteLpmsDataBlock(CExportOutput& out, int categoryCode, int32_t interval, std::span<const float> values,
                        const ExportRows& span);

// "%.2f" with one or two trailing zeros and then a trailing point removed.
std::string TrimLpmsValue(float value);
