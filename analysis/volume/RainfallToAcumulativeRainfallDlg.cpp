/*
 * A dialog that asks for the period of the rain totals: its one combo lists the rainfall periods
 * for the source series' interval, and Request turns the chosen item into a rainfall totals
 * request.
 */
#include "analysis/volume/RainfallToAcumulativeRainfallDlg.h"

#include <QComboBox>

#include "analysis/dialogs/WordText.h"
#include "analysis/volume/TotalsDialogLayout.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"

CRainfallToAcumulativeRainfallDlg::CRainfallToAcumulativeRainfallDlg(const CGraphSeries& source,
                                                                     const CWordTable& words, QWidget* parent)
    : QDialog(parent)
{
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(1360));
    periodCombo_ = MakeTotalPeriodCombo(RainfallPeriods(source.Values().interval, words), this);
    LayOutTotalsDialog(*this, word(1361), {{word(1362), periodCombo_}}, word(1395), word(0), word(1));
}

TotalsRequest CRainfallToAcumulativeRainfallDlg::Request() const
{
    TotalsRequest request;
    request.kind = TotalsKind::rainfall;
    // The item data is the period in seconds, set by MakeTotalPeriodCombo; units stays null here.
    request.period = periodCombo_->currentData().toInt();
    return request;
}
