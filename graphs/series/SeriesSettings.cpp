/*
 * Builds the series texts from a word table: one name for each built-in category code from 0, the
 * no-category unit, the inline units text cut to at most kInlineUnitsWidth characters, and the
 * alarm labels from consecutive words.
 */
#include "graphs/series/SeriesSettings.h"

#include "datastore/words/WordTable.h"

namespace {
constexpr int kNoCategoryUnitWord = 967;
constexpr int kInlineUnitsWord = 955;
constexpr int kFirstAlarmWord = 1056;
constexpr size_t kInlineUnitsWidth = 31;
}  // namespace

SeriesTexts MakeSeriesTexts(const CWordTable& words)
{
    SeriesTexts texts;
    for (int code = 0; code <= kLastBuiltInCategory; ++code)
        texts.categoryNames[size_t(code)] = words.GetText(UnitCategoryWord(code));
    texts.noCategoryUnit = words.GetText(kNoCategoryUnitWord);
    texts.inlineUnits = std::string(words.GetText(kInlineUnitsWord)).substr(0, kInlineUnitsWidth);
    for (int n = 0; n < SeriesTexts::kAlarmLines; ++n) texts.alarmLabels[size_t(n)] = words.GetText(kFirstAlarmWord + n);
    return texts;
}
