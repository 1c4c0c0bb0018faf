/*
 * Dialog shared by the frequency and bands distributions: check boxes for the volume and value
 * kinds, a result-window chooser, a read-only explanation, a progress bar and OK/Cancel buttons.
 * On OK it runs the subclass's Run on the slot's series, with a progress callback that drives the
 * bar, keeps the result for TakeResult and accepts. Each subclass supplies only its caption and
 * explanation words, its window type and the run function it calls.
 */
#include "analysis/distributions/DistributionDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"

CDistributionDlg::CDistributionDlg(const PlotState& plot, const PlotTexts& labels, int slot,
                                   const AnalysisDialogServices& services, int captionWord, int explanationWord,
                                   int32_t windowType, QWidget* parent)
    : QDialog(parent), plot_(plot), labels_(labels), slot_(slot), services_(services)
{
    const CWordTable& words = services.run.words;
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(captionWord));

    auto* kinds = new QGroupBox(word(1094), this);
    volumeCheck_ = new QCheckBox(word(1096), kinds);
    valueCheck_ = new QCheckBox(word(1095), kinds);
    // Volume starts checked, matching the request's default.
    volumeCheck_->setChecked(true);
    auto* kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addWidget(volumeCheck_);
    kindsLayout->addWidget(valueCheck_);

    group_ = new CResultWindowGroup(words, services.windows, windowType, this);
    group_->AppendEmptyWindows();

    explanation_ = new QPlainTextEdit(word(explanationWord), this);
    explanation_->setReadOnly(true);
    explanation_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for three text lines plus 12 pixels of frame.
    explanation_->setFixedHeight(explanation_->fontMetrics().lineSpacing() * 3 + 12);

    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar until the first progress call.
    progress_->setRange(0, 1);
    progress_->setValue(0);

    auto* buttons = MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addWidget(group_);
    layout->addWidget(explanation_);
    layout->addWidget(progress_);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

bool CDistributionDlg::NewWindow() const { return group_->NewWindow(); }
QObject* CDistributionDlg::TargetWindow() const { return group_->TargetWindow(); }
QString CDistributionDlg::WindowName() const { return group_->WindowName(); }

// A failed run leaves no series, and a bands run can store a null series, so only a non-null
// series counts as a result.
bool CDistributionDlg::HasResult() const
{
    for (const auto& series : result_.series)
        if (series) return true;
    return false;
}

void CDistributionDlg::OnOK()
{
    // When the slot holds no series, nothing runs, the previous result stays and the dialog still
    // accepts.
    const CGraphSeries* series = plot_.GetSeries(slot_);
    DistributionRequest request{valueCheck_->isChecked(), volumeCheck_->isChecked(), {}};
    request.window = {NewWindow(), TargetWindow(), 0, WindowName().toStdString()};
    if (series) {
        // A copy, so the progress callback is attached only for this run.
        AnalysisRunServices run = services_.run;
        run.progress = [this](int64_t done, int64_t total) {
            // QProgressBar takes int, so both values are clamped to INT32_MAX. repaint draws at
            // once, because the run blocks the event loop until it returns.
            progress_->setRange(0, int(std::min<int64_t>(total, INT32_MAX)));
            progress_->setValue(int(std::min<int64_t>(done, INT32_MAX)));
            progress_->repaint();
        };
        result_ = Run({*series, plot_, labels_}, request, run);
    }
    accept();
}

// The limit is held by reference so that a limit raised to 2 during the run reaches the caller's
// settings.
CDataFrequencyDlg::CDataFrequencyDlg(const PlotState& plot, const PlotTexts& labels, int slot,
                                     const AnalysisDialogServices& services, ClassCountLimit& limit, QWidget* parent)
    : CDistributionDlg(plot, labels, slot, services, 1092, 1391, resultFrequency, parent), limit_(limit)
{
}

AnalysisResult CDataFrequencyDlg::Run(const DistributionRunSource& source, const DistributionRequest& request,
                                      const AnalysisRunServices& services)
{
    return RunFrequencyDistribution(source, request, services, limit_);
}

CDataBandsDlg::CDataBandsDlg(const PlotState& plot, const PlotTexts& labels, int slot,
                             const AnalysisDialogServices& services, QWidget* parent)
    : CDistributionDlg(plot, labels, slot, services, 1093, 1390, resultBands, parent)
{
}

AnalysisResult CDataBandsDlg::Run(const DistributionRunSource& source, const DistributionRequest& request,
                                  const AnalysisRunServices& services)
{
    return RunBandsDistribution(source, request, services);
}
