/*
 * Fills and reads the export span combo. Reading goes by item data, not position; on an empty
 * combo, currentData is invalid, toInt gives 0, and the whole span comes back.
 */
#include "analysis/dialogs/ExportSpanCombo.h"

#include <QComboBox>

#include "analysis/dialogs/WordText.h"

namespace {

constexpr int kWholeWord = 1403;
constexpr int kVisibleWord = 1404;

}  // namespace

void FillExportSpanCombo(QComboBox* combo, const IExportWindow& window, const ExportSpans& spans,
                         const CWordTable& words)
{
    combo->clear();
    // Each item's text comes from ExportSpanText, built from its word number and the span's start
    // and end.
    combo->addItem(CodePageText(ExportSpanText(window, words, kWholeWord, spans.wholeStart, spans.wholeEnd)), 0);
    combo->addItem(CodePageText(ExportSpanText(window, words, kVisibleWord, spans.visibleStart, spans.visibleEnd)),
                   1);
    combo->setCurrentIndex(0);
}

bool ChosenExportSpan(const QComboBox* combo, const ExportSpans& spans, int32_t& start, int32_t& end)
{
    const bool visible = combo->currentData().toInt() == 1;
    start = visible ? spans.visibleStart : spans.wholeStart;
    end = visible ? spans.visibleEnd : spans.wholeEnd;
    return visible;
}
