#include "analysis/dialogs/UnitCombos.h"

#include <QComboBox>
#include <set>

#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"
#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"

namespace {

constexpr int kNoneWord = 85;
constexpr int kExtraData = 100;

}  // namespace

void FillCategoryUnitCombo(QComboBox* combo, const CUnitTable& table, int category, const char* name,
                           const char* extraText)
{
    combo->clear();
    int chosen = -1;
    const std::vector<UnitNode>& units = table.Units();
    for (size_t i = 0; category >= 0 && i < units.size(); ++i) {
        if (units[i].category != category) continue;
        // Only the first unit with the name is chosen. Its combo index is the count before it is
        // added.
        if (chosen < 0 && name && units[i].name == name) chosen = combo->count();
        combo->addItem(CodePageText(units[i].name), int(i));
    }
    // The extra entry takes precedence over an unknown name: with extraText set, a name that no
    // unit has is not added, and the extra entry is selected.
    if (extraText) {
        combo->addItem(CodePageText(extraText));
        if (chosen < 0) chosen = combo->count() - 1;
    } else if (chosen < 0 && name) {
        combo->addItem(CodePageText(name));
        chosen = combo->count() - 1;
    }
    combo->setCurrentIndex(chosen);
}

int FillUnitsCombo(QComboBox* combo, const CWordTable& words, int code, bool withNone, bool withExtra, const char* extraText,
                   const std::string& unitsFolder)
{
    combo->clear();
    if (withNone) combo->addItem(CodePageText(words.GetText(kNoneWord)), 0);
    for (int category = kFirstBuiltInCategory; category <= kLastBuiltInCategory; ++category)
        combo->addItem(CodePageText(GetUnitName(words, category, unitsFolder)), category);

    std::set<int> used;
    for (const std::string& path : FindFiles(unitsFolder + "/S????001.SOR")) {
        const int number = ParseFileNumber(path);
        if (number < kFirstUserCategory) continue;
        used.insert(number);
        UnitCategoryRecord record;
        // A file whose name record fails to read is still marked as used, so its number is never
        // returned as free, but it gets no item.
        if (CRecordFile().ReadRecord(path, kUnitRecordType, kCategoryNameTag, record.data(), 1, int(record.size()),
                                     false) > 0)
            combo->addItem(CodePageText(record.Text(UnitCategoryRecord::kName, 29)), number);
    }
    if (withExtra) combo->addItem(CodePageText(extraText ? extraText : ""), kExtraData);
    combo->setCurrentIndex(combo->findData(code));

    // If files take the first two user numbers, the third is returned. A gap lower down is
    // returned first.
    for (int number = kFirstUserCategory; number <= kLastUserCategory; ++number)
        if (!used.count(number)) return number;
    return -1;
}

int FillUnitsComboWithImages(QComboBox* combo, const CWordTable& words, const std::vector<QIcon>* icons, int code,
                             bool withNone, bool withExtra, const char* extraText, const std::string& unitsFolder)
{
    const int free = FillUnitsCombo(combo, words, code, withNone, withExtra, extraText, unitsFolder);
    if (icons && !icons->empty())
        for (int i = 0; i < combo->count(); ++i) combo->setItemIcon(i, icons->front());
    return free;
}
