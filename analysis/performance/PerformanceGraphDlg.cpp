/*
 * Builds the performance graph dialog: one combo per axis over the same open data windows, a
 * result window group, a read-only explanation, and the buttons. The open graphs are read once at
 * construction, and each combo item stores its index into that list. On OK, the chosen pair and
 * the group's window choice go to RunPerformanceGraph, and the outcome is kept for TakeResult.
 */
#include "analysis/performance/PerformanceGraphDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/performance/XYGraph.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"

CPerformanceGraphDlg::CPerformanceGraphDlg(const AnalysisDialogServices& services, QWidget* parent)
    : QDialog(parent), services_(services), graphs_(services.windows.GraphsOfType(resultDataWindow))
{
    const CWordTable& words = services.run.words;
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(1105));

    auto* graphs = new QGroupBox(word(952), this);
    yLabel_ = new QLabel(word(1106), graphs);
    xLabel_ = new QLabel(word(1107), graphs);
    yCombo_ = new QComboBox(graphs);
    xCombo_ = new QComboBox(graphs);
    for (QComboBox* combo : {yCombo_, xCombo_}) {
        // The item data is the index into graphs_, which Chosen checks before use.
        for (size_t i = 0; i < graphs_.size(); ++i) combo->addItem(graphs_[i].icon, graphs_[i].text, int(i));
        // An empty list leaves no current item, so Chosen finds no valid data and returns null.
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        // Graphs of one logger differ only at the end of their text, so each shows whole.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    yLabel_->setBuddy(yCombo_);
    xLabel_->setBuddy(xCombo_);
    auto* graphsLayout = new QGridLayout(graphs);
    graphsLayout->addWidget(yLabel_, 0, 0);
    graphsLayout->addWidget(yCombo_, 0, 1);
    graphsLayout->addWidget(xLabel_, 1, 0);
    graphsLayout->addWidget(xCombo_, 1, 1);
    graphsLayout->setColumnStretch(1, 1);

    group_ = new CResultWindowGroup(words, services.windows, resultPerformance, this);
    group_->AppendEmptyWindows();
    explanation_ = new QPlainTextEdit(word(1392), this);
    explanation_->setReadOnly(true);
    explanation_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is three lines of its font high plus 12 pixels. With horizontal scrolling off, the
    // text wraps within that height.
    explanation_->setFixedHeight(explanation_->fontMetrics().lineSpacing() * 3 + 12);

    auto* buttons = MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(graphs);
    layout->addWidget(group_);
    layout->addWidget(explanation_);
    layout->addWidget(buttons);
}

bool CPerformanceGraphDlg::NewWindow() const { return group_->NewWindow(); }
QObject* CPerformanceGraphDlg::TargetWindow() const { return group_->TargetWindow(); }
QString CPerformanceGraphDlg::WindowName() const { return group_->WindowName(); }

const OpenGraph* CPerformanceGraphDlg::Chosen(const QComboBox& combo) const
{
    // Missing item data, as with an empty combo, gives -1.
    const int i = combo.currentData().isValid() ? combo.currentData().toInt() : -1;
    // An index out of range and a graph without a series both give null, so OnOK has one test for
    // each axis.
    return i >= 0 && size_t(i) < graphs_.size() && graphs_[size_t(i)].series ? &graphs_[size_t(i)] : nullptr;
}

void CPerformanceGraphDlg::OnOK()
{
    const OpenGraph* x = Chosen(*xCombo_);
    const OpenGraph* y = Chosen(*yCombo_);
    // Without both graphs nothing runs; the dialog still accepts with result_ empty, so HasResult
    // is false.
    if (x && y) {
        // The target window is read from the group at the moment OK is pressed.
        const ResultWindowPlan window{NewWindow(), TargetWindow(), resultPerformance, WindowName().toStdString()};
        result_ = RunPerformanceGraph({*x->series, x->plot}, {*y->series, y->plot}, window, services_.run);
    }
    accept();
}
