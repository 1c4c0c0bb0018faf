/*
 * Asks for the period and kind of a Flow to Volume result. The choices come from the source
 * series' interval and two fixed kinds, laid out through the shared totals layout. Request turns
 * the two combo selections into a TotalsRequest.
 */
#include "analysis/volume/FlowToVolumeDlg.h"

#include <QComboBox>

#include "analysis/dialogs/WordText.h"
#include "analysis/volume/TotalsDialogLayout.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"

CFlowToVolumeDlg::CFlowToVolumeDlg(const CGraphSeries& source, const CWordTable& words, QWidget* parent)
    : QDialog(parent)
{
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(1344));
    periodCombo_ = MakeTotalPeriodCombo(FlowVolumePeriods(source.Values().interval, words), this);
    typeCombo_ = new QComboBox(this);
    // The item data, 0 or 1, is what Request reads, not the item's position.
    typeCombo_->addItem(word(1341), 0);
    typeCombo_->addItem(word(1340), 1);
    typeCombo_->setCurrentIndex(0);
    LayOutTotalsDialog(*this, word(1345), {{word(1346), periodCombo_}, {word(171), typeCombo_}}, word(1394), word(0),
                       word(1));
}

TotalsRequest CFlowToVolumeDlg::Request() const
{
    TotalsRequest request;
    // Data 1 means the running total; anything else means per-period volumes.
    request.kind = typeCombo_->currentData().toInt() == 1 ? TotalsKind::accumulatedVolume : TotalsKind::volumePerPeriod;
    // The period is the item data that FlowVolumePeriods gave the combo.
    request.period = periodCombo_->currentData().toInt();
    return request;
}
