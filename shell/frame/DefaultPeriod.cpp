/*
 * Reads the four default-period fields from the system settings at fixed offsets and writes them
 * into a data request, widening the period type to 32 bits.
 */
#include "shell/frame/DefaultPeriod.h"

#include "datastore/settings/SystemSettings.h"
#include "libraries/DataRequest.h"

DefaultPeriod DefaultPeriod::Of(const SystemSettings& settings)
{
    return {settings.I16(kPeriodType), settings.I32(kCount), settings.I32(kReferenceDate),
            settings.U16(SystemSettings::kDataKinds)};
}

void DefaultPeriod::CopyInto(DataRequest& request) const
{
    // The int32_t cast keeps the sign, so a period type of -1 arrives as -1.
    request.SetPeriodType(int32_t(periodType));
    request.SetCount(count);
    request.SetReferenceDate(referenceDate);
    request.SetDataKinds(dataKinds);
}
