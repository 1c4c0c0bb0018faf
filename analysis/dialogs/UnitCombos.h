#pragma once
// Combos of units and of unit categories.
#include <QIcon>
#include <string>
#include <vector>

class CUnitTable;
class CWordTable;
class QComboBox;

// Every unit of the category (none for a negative code) with its position in the table's
// units as item data. With an extra text it comes last without data and is selected when no
// unit is named `name`; without one, a name that no unit has is added without data and
// selected.
void FillCategoryUnitCombo(QComboBox* combo, const CUnitTable& table, int category, const char* name,
                           const char* extraText);

// The none entry (word 85, data 0) when asked, the 28 built-in categories, the user
// categories of the "S????001.SOR" files of the units folder whose name record reads, and
// the extra entry (data 100) when asked; the item of the code is selected. Returns the lowest
// user category number from 101 to 9,998 that no file uses, or -1.
int FillUnitsCombo(QComboBox* combo, const CWordTable& words, int code, bool withNone, bool withExtra, const char* extraText,
                   const std::string& unitsFolder);
// The same with every item showing the first icon of the list, as an extended combo shows
// items that name no image of their own.
int FillUnitsComboWithImages(QComboBox* combo, const CWordTable& words, const std::vector<QIcon>* icons, int code,
                             bool withNone, bool withExtra, const char* extraText, const std::string& unitsFolder);
