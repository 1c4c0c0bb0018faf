#pragma once
// The span combo of the export dialogs: the whole span (item data 0) and the visible span
// (item data 1), the whole span selected.
#include "analysis/export/ExportChoices.h"

class CWordTable;
class QComboBox;

void FillExportSpanCombo(QComboBox* combo, const IExportWindow& window, const ExportSpans& spans,
                         const CWordTable& words);
// The chosen span's start and end; true when it is the visible span.
bool ChosenExportSpan(const QComboBox* combo, const ExportSpans& spans, int32_t& start, int32_t& end);
