/*
 * Writes the profile export into the data folder named by the configuration, passing the series
 * and visible start on unchanged.
 */
#include "shell/frame/FrameProfileExport.h"

#include "analysis/export/ProfileExport.h"
#include "datastore/settings/AppConfig.h"

void CFrameProfileExport::WriteProfileExport(const CGraphSeries& series, int32_t visibleStart)
{
    WriteProfileExportForSeries(config_.GetDataFolder(), series, visibleStart);
}
