/*
 * Routes an export type to its writer and wraps the write in a replacing file. The old file at the
 * path stays until the whole text has been written and committed. The file also gives the type
 * names shown in dialogs and the SLI layout's default file name, built from the channel's site
 * code and the date of a time.
 */
#include "analysis/export/ExportSeries.h"

#include <cerrno>

#include "datastore/services/ReplacingFile.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"

namespace {

constexpr int kFirstTypeWord = 898;

}  // namespace

const char* GetExportTypeName(const CWordTable& words, int type)
{
    // Types 0 to 7 take consecutive words starting at kFirstTypeWord.
    if (type >= exportColumns && type <= exportMultiGraph) return words.GetText(kFirstTypeWord + type);
    if (type == exportLpms) return "LPMS";
    if (type == exportCsv) return "CSV";
    return nullptr;
}

std::optional<std::string> BuildSliFileName(int type, const ChannelSetup& channel, int32_t time, char letter1,
                                            char letter2)
{
    if (type != exportSli) return std::nullopt;
    const std::string& site = channel.siteCode;
    // Site "ABC1234" gives "234", and a site of two characters gives "___".
    const std::string sitePart = site.size() >= 3 ? site.substr(site.size() - 3) : "___";
    LoggerTimeStamp stamp;
    CTimeStampConverter(4, 3).FromSeconds(time, stamp);
    // The letters go through uint8_t, so a char with its high bit set becomes a non-negative int
    // for %c.
    std::string name = FormatText("%c%c%s%02d%02d%02d", {int(uint8_t(letter1)), int(uint8_t(letter2)), sitePart,
                                                          int(stamp.day), int(stamp.month), int(stamp.year)});
    // For example, letters 'A' and 'W', site part "234", day 9, month 11 and year 7 build
    // "AW234091107", which becomes "AW234091.107".
    name.insert(8, 1, '.');
    return name;
}

void WriteExport(CExportOutput& out, int type, const IExportWindow& window, const CGraphSeries& series,
                 const ExportRows& span, const ExportSettings& settings)
{
    const SeriesValues& v = series.Values();
    switch (type) {
    case exportColumns: WriteExportColumns(out, window, series, span); break;
    case exportRawColumns: WriteExportRawColumns(out, window, series, span); break;
    case exportDayBlocks: WriteExportDayBlocks(out, v.interval, v.values, span); break;
    case exportF2: WriteExportF2(out, series, span); break;
    case exportWesnet: WriteExportWesnet(out, series, span, settings); break;
    case exportSli: WriteExportSli(out, series, span, settings); break;
    case exportDailyMinimum: WriteExportDailyMinimum(out, v.interval, v.values, span, settings.dateOrder); break;
    case exportMultiGraph: WriteExportMultiGraph(out, window); break;
    case exportLpms: WriteExportLpms(out, series, span, settings); break;
    case exportCsv: WriteExportCsv(out, window, series, span); break;
    default: break;
    }
}

bool ExportSeries(int type, const std::string& path, const IExportWindow& window, const CGraphSeries& series,
                  int32_t firstTime, int32_t firstIndex, int32_t count, const ExportSettings& settings, int* error)
{
    // Output goes through the sink into the replacing file.
    CReplacingFile file(path);
    bool written = false;
    if (file.IsOpen()) {
        CExportOutput out([&file](std::string_view piece) { return file.Write(piece); });
        WriteExport(out, type, window, series, {firstTime, firstIndex, count}, settings);
        // Success needs every piece accepted and the commit done, so a partial write never
        // replaces the old file.
        written = out.Finish() && file.Commit();
    }
    // When the file holds no errno of its own, a failure is reported as EIO.
    if (error) *error = written ? 0 : file.Error() != 0 ? file.Error() : EIO;
    return written;
}
