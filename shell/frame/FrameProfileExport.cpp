#include "shell/frame/FrameProfileExport.h"

#include "analysis/export/ProfileExport.h"
#include "datastore/settings/AppConfig.h"
#include "shell/AppConfigGlobal.h"

void CFrameProfileExport::WriteProfileExport(const CGraphSeries& series, int32_t visibleStart)
{
    if (g_appConfig) WriteProfileExportForSeries(g_appConfig->GetDataFolder(), series, visibleStart);
}
