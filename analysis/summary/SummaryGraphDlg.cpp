/*
 * Offers result checkboxes, a result window group and a period combo for summarising the active
 * graph. The periods offered depend on the interval of the series that GetSeries(-1) gives,
 * compared in high-rate or ordinary units. The combo keeps periodCode_ current. Request gathers
 * the ticks, the period and the window choice. OnOK accepts only when a result is ticked and the
 * period groups at least one sample.
 */
#include "analysis/summary/SummaryGraphDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/dialogs/AverageMinimumMaximumChecks.h"
#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/summary/SummaryPeriods.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int32_t kDataWindow = 1;
constexpr int32_t kHighRateWindow = 2;
constexpr int kHighRateAxis = 1;
constexpr int kTooFastWord = 1563;

}  // namespace

CSummaryGraphDlg::CSummaryGraphDlg(const CGraphWnd& window, int32_t windowType, const CWordTable& words,
                                   IPrompts& prompts, const IResultWindows& windows, QWidget* parent)
    : QDialog(parent),
      window_(window),
      words_(words),
      prompts_(prompts),
      windowType_(windowType),
      highRate_(window.Plot().xAxisMode == kHighRateAxis),
      periodCode_(highRate_ ? kSummarySecond : kSummaryWeek)
{
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(1430));

    kinds_ = new CAverageMinimumMaximumChecks(words, {929, 1432, 1433, 1434}, this);
    group_ = new CResultWindowGroup(words, windows, windowType, this);
    group_->AppendEmptyWindows();
    // A high-rate source may also send its results to open data windows.
    if (windowType == kHighRateWindow) group_->AppendWindowsOfType(kDataWindow);
    // The suggested name is that of a new data window.
    group_->NameEdit()->setText(windows.NextWindowTitle(kDataWindow));

    auto* periodLabel = new QLabel(word(1431), this);
    periodCombo_ = new QComboBox(this);
    periodLabel->setBuddy(periodCombo_);
    const CGraphSeries* series = window.Plot().GetSeries(-1);
    // Without a series the interval is 0.
    const int32_t interval = series ? series->Values().interval : 0;
    const std::vector<int> offered = OfferedSummaryPeriods(ComparedSummaryInterval(interval, highRate_));
    for (int code : offered)
        periodCombo_->addItem(CodePageText(SummaryPeriodText(SummaryPeriodTable()[size_t(code)], words)), code);
    periodCode_ = ChooseSummaryPeriod(offered, periodCode_);
    // A code not in the combo makes findData return -1, which leaves the combo with no current
    // item.
    periodCombo_->setCurrentIndex(periodCombo_->findData(periodCode_));
    connect(periodCombo_, &QComboBox::currentIndexChanged, this,
            [this](int index) { periodCode_ = periodCombo_->itemData(index).toInt(); });
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(periodLabel);
    periodRow->addWidget(periodCombo_, 1);

    auto* explanation = new QLabel(word(1442), this);
    explanation->setWordWrap(true);

    auto* buttons = MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); });
    // The OK button is looked up by its object name "1". It stays greyed when no period could be
    // chosen or there is no series.
    ok_ = buttons->findChild<QPushButton*>("1");
    ok_->setEnabled(periodCode_ >= 0 && series);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds_);
    layout->addWidget(group_);
    layout->addLayout(periodRow);
    layout->addWidget(explanation);
    layout->addWidget(buttons);
    setMinimumWidth(400);
}

SummaryRequest CSummaryGraphDlg::Request() const
{
    SummaryRequest request;
    request.minimum = kinds_->Minimum()->isChecked();
    request.maximum = kinds_->Maximum()->isChecked();
    request.average = kinds_->Average()->isChecked();
    request.periodCode = periodCode_;
    request.highRate = highRate_;
    const int32_t chosenType = group_->TargetWindowType();
    // A high-rate source asks for a new data window; other types ask for their own type.
    const int32_t newType = windowType_ == kHighRateWindow ? kDataWindow : windowType_;
    // A chosen type above resultEmptyWindow is an existing window's type. Otherwise the new-window
    // type is used.
    request.window = {NewWindow(), TargetWindow(), chosenType > resultEmptyWindow ? chosenType : newType,
                      WindowName().toStdString()};
    request.window.tableDateMode = window_.Options().tableDateMode;
    // High-rate results become one value a second unless they go to a high-rate window.
    request.perSecond = highRate_ && request.window.type != kHighRateWindow;
    return request;
}

bool CSummaryGraphDlg::NewWindow() const { return group_->NewWindow(); }
QObject* CSummaryGraphDlg::TargetWindow() const { return group_->TargetWindow(); }
QString CSummaryGraphDlg::WindowName() const { return group_->WindowName(); }

void CSummaryGraphDlg::OnOK()
{
    const SummaryRequest request = Request();
    if (!request.minimum && !request.maximum && !request.average) {
        prompts_.Error(words_.GetTextString(1334), "Error");
        return;
    }
    const CGraphSeries* series = window_.Plot().GetSeries(-1);
    // Returns without a message; with the OK button greyed in these cases, this is not normally
    // reached.
    if (!series || periodCode_ < 0) return;
    // A group size below 1 means the chosen period holds no whole sample of this interval.
    if (SummaryGroupSize(series->Values().interval, highRate_) < 1) {
        prompts_.Error(words_.GetTextString(kTooFastWord), "Error");
        return;
    }
    accept();
}
