/*
 * Loads a window's unit table from the units file chosen by folder and units system, and caches
 * the default volume unit on first request.
 */
#include "shell/frame/TarnelDoc.h"

#include "datastore/channels/Units.h"

// unitTable_ is built from unitsFilePath_. This works only because unitsFilePath_ is declared
// first in the class, so it is already constructed.
CTarnelDoc::CTarnelDoc(const std::string& unitsFolder, int unitsSystem)
    : unitsFilePath_(CUnitFilePaths(unitsFolder).GetPath(unitsSystem)),
      unitTable_(std::make_unique<CUnitTable>(unitsFilePath_))
{
}

const UnitNode& CTarnelDoc::GetDefaultVolumeUnit()
{
    if (!defaultVolumeUnit_) {
        UnitRecord unit;
        UnitFillRule fill;
        // Reads the volume category's conversion record from the units file and looks its name up
        // in the table. kNotFound falls back to index 0. The result stays cached until
        // ClearDefaultVolumeUnit.
        ReadUnitConversion(kVolumeCategory, unitsFilePath_, unit, fill);
        uint16_t index = unitTable_->IndexOf(unit.Name(), kVolumeCategory);
        if (index == CUnitTable::kNotFound) index = 0;
        defaultVolumeUnit_ = unitTable_->GetUnit(index, kVolumeCategory);
    }
    return *defaultVolumeUnit_;
}
