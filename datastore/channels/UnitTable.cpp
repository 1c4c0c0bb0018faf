/*
 * Keeps one flat list of units tagged by category, filled from the units text file and then from
 * the user category files in the same folder. Every lookup filters that list by category. A unit's
 * position within its category therefore follows load order: text-file lines first in file order,
 * then user files in FindFiles order.
 */
#include "datastore/channels/UnitTable.h"

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/channels/UnitsFileLine.h"

namespace {

// Names longer than 49 characters are cut to that length, for text units and user units alike.
std::string CutName(std::string name)
{
    if (name.size() > CUnitTable::kMaxNameLength) name.resize(CUnitTable::kMaxNameLength);
    return name;
}

// Collects the 6/129 records of one user category file.
class UserUnitReader : public CRecordFile {
public:
    UserUnitReader(CUnitTable& table, int category) : table_(table), category_(category) {}
    void OnRecord(const uint8_t* payload, int payloadLength, int64_t) override
    {
        // A record shorter than a UnitRecord is ignored, and a longer one contributes only its
        // first kSize bytes.
        if (payloadLength < int(UnitRecord::kSize)) return;
        UnitRecord record;
        std::copy(payload, payload + UnitRecord::kSize, record.data());
        table_.AddUserUnit(record, category_);
    }

private:
    CUnitTable& table_;
    int category_;
};

}  // namespace

CUnitTable::CUnitTable(const std::string& unitsFilePath)
{
    LoadUnitsFile(unitsFilePath);
    // With a missing or empty units file the user units are not loaded either, so the table stays
    // empty.
    if (!units_.empty()) LoadUserUnits(UnitsFolderOf(unitsFilePath));
}

void CUnitTable::Clear() { units_.clear(); }

void CUnitTable::LoadUnitsFile(const std::string& path)
{
    CSafeStdioFile file;
    if (!file.Open(ResolveExistingPath(path), modeRead | shareDenyNone | typeText)) return;
    std::string line;
    while (file.ReadString(line)) {
        UnitsFileLine fields;
        if (!ScanUnitsFileLine(line, fields)) continue;
        UnitNode node;
        node.factor = float(ParseDecimal(fields.factor));
        node.offset = fields.hasOffset ? float(ParseDecimal(fields.offset)) : 0.0f;
        // A zero factor drops the line, matching the refusal in AddUserUnit.
        if (node.factor == 0.0f) continue;
        node.name = CutName(BlanksForUnderscores(fields.name));
        node.category = fields.category;
        node.fromUnitsFile = true;
        units_.push_back(std::move(node));
    }
    file.Close();
}

void CUnitTable::LoadUserUnits(const std::string& unitsFolder)
{
    for (const std::string& path : FindFiles(unitsFolder + "/S????001.SOR")) {
        int category = ParseFileNumber(path);
        // A file whose number cannot be parsed (negative result) is skipped; otherwise that number
        // becomes the category of every unit in the file.
        if (category < 0) continue;
        UnitRecord buffer;
        UserUnitReader reader(*this, category);
        reader.ForEachRecord(path, kUnitRecordType, kUserUnitTag, buffer.data(), int(UnitRecord::kSize), 1);
    }
}

bool CUnitTable::AddUserUnit(const UnitRecord& record, int category)
{
    if (record.Factor() == 0.0f) return false;
    UnitNode node;
    node.name = CutName(record.Name());
    node.factor = record.Factor();
    node.offset = record.Offset();
    node.category = category;
    node.fromUnitsFile = false;
    units_.push_back(std::move(node));
    return true;
}

UnitNode CUnitTable::GetUnit(int n, int category) const
{
    int seen = 0;
    for (const UnitNode& node : units_) {
        if (node.category != category) continue;
        // n counts only units of the asked category: n = 2 over units of categories 3, 5, 3, 3
        // returns the fourth node.
        if (seen++ == n) return node;
    }
    UnitNode unknown;
    unknown.name = "Unknown";
    unknown.category = category;
    return unknown;
}

uint16_t CUnitTable::IndexOf(const std::string& name, int category) const
{
    uint16_t position = 0;
    for (const UnitNode& node : units_) {
        if (node.category != category) continue;
        if (node.name == name) return position;
        // Counting stops before the position reaches kNotFound, so a returned position can never
        // be mistaken for the not-found value.
        if (++position == kNotFound) break;
    }
    return kNotFound;
}

UnitChoiceList CUnitTable::ListCategory(int category, const std::string& chooseName, const std::string& extraText) const
{
    UnitChoiceList list;
    for (const UnitNode& node : units_) {
        if (node.category != category) continue;
        if (list.chosen < 0 && !chooseName.empty() && node.name == chooseName) list.chosen = int(list.items.size());
        list.items.push_back({node.name, 0});
    }
    if (!extraText.empty()) {
        list.items.push_back({extraText, -1});
        // If chooseName was not found, the extra text becomes the choice and chooseName is not
        // appended. For example, an absent "x" with extra "Other" lists the units, then "Other"
        // chosen.
        if (list.chosen < 0) list.chosen = int(list.items.size()) - 1;
    }
    if (list.chosen < 0 && !chooseName.empty()) {
        list.items.push_back({chooseName, -1});
        list.chosen = int(list.items.size()) - 1;
    }
    return list;
}
