/*
 * Turns a data folder into a loader that, for each lookup table name, reads the table once and
 * returns a function interpolating values through it.
 */
#include "analysis/derive/FolderLookupTables.h"

#include <memory>

#include "datastore/channels/LookupTable.h"

LookupLoader FolderLookupTables(const std::string& dataFolder)
{
    // The folder is captured by value, so the loader keeps working after the caller's string is
    // gone.
    return [dataFolder](const std::string& name) -> LookupFunction {
        auto table = std::make_shared<LookupTable>();
        float d4 = 0.0f, d3 = 0.0f;
        ReadLookupTable(*table, dataFolder, name, d4, d3);
        return [table](float x) -> std::optional<float> {
            float y = x;
            // A nonzero result from InterpolateLookup gives nullopt, which the engine treats as
            // passing the value through unchanged.
            if (InterpolateLookup(table.get(), x, y) != 0) return std::nullopt;
            return y;
        };
    };
}
