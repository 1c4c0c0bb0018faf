#pragma once
// The document of a graph window: its unit table, read from the units file of the units
// system configured when the window was made, and the cached default volume unit.
#include <memory>
#include <optional>
#include <string>

#include "datastore/channels/UnitTable.h"

class CTarnelDoc {
public:
    static constexpr int kVolumeCategory = 23;

    CTarnelDoc(const std::string& unitsFolder, int unitsSystem);

    CUnitTable* GetUnitTable() { return unitTable_.get(); }
    const std::string& GetUnitsFilePath() const { return unitsFilePath_; }
    // The unit the units system converts volumes to, looked up once until cleared; the
    // category's first unit when the table does not hold it.
    const UnitNode& GetDefaultVolumeUnit();
    void ClearDefaultVolumeUnit() { defaultVolumeUnit_.reset(); }

private:
    std::string unitsFilePath_;
    std::unique_ptr<CUnitTable> unitTable_;
    std::optional<UnitNode> defaultVolumeUnit_;
};
