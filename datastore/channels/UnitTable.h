#pragma once
// The measurement units by category: the units text file of a units system plus the user
// units of the user category files beside it. Each document owns one.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/channels/Units.h"

struct UnitNode {
    std::string name;        // at most 49 characters, underscores shown as blanks
    float factor = 1.0f;
    float offset = 0.0f;
    int32_t category = 0;    // 1 to 28, or the number of the user category file
    bool fromUnitsFile = true;
};

// A category's units in list order, as a choice list shows them, and the one to choose.
struct UnitChoiceList {
    struct Item {
        std::string text;
        int data = 0;        // 0 for a unit, -1 for the extra text or a name not in the table
    };
    std::vector<Item> items;
    int chosen = -1;
};

class CUnitTable {
public:
    static constexpr uint16_t kNotFound = 0xFFFF;
    static constexpr size_t kMaxNameLength = 49;

    // Loads the units text file and, when it held any unit, the user units beside it.
    explicit CUnitTable(const std::string& unitsFilePath);

    void Clear();
    // The n-th unit (from 0) of a category, or "Unknown" (factor 1, offset 0) with the asked
    // category when the category has fewer.
    UnitNode GetUnit(int n, int category) const;
    // Position among the category's units of the first unit named exactly so.
    uint16_t IndexOf(const std::string& name, int category) const;
    // Every unit of a category; the chosen item is the first named `chooseName`, else the
    // extra text (when given), else `chooseName` itself appended (when given).
    UnitChoiceList ListCategory(int category, const std::string& chooseName, const std::string& extraText) const;

    // Adds every 6/129 unit of the user category files "S????001.SOR" in the folder.
    void LoadUserUnits(const std::string& unitsFolder);
    // A user unit of a category; a unit with a factor of 0 is refused (false).
    bool AddUserUnit(const UnitRecord& record, int category);

    const std::vector<UnitNode>& Units() const { return units_; }

private:
    void LoadUnitsFile(const std::string& path);

    std::vector<UnitNode> units_;
};
