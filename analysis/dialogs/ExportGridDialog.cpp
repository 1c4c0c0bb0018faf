/*
 * Runs the Export Table dialog. It fills the shared span combo from the given series, or from the
 * window's active series. On OK it stores the chosen start and end and whether the visible span
 * was picked, for the caller to read after exec. Without any series the combo stays empty and OK
 * is disabled.
 */
#include "analysis/dialogs/ExportGridDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/dialogs/ExportSpanCombo.h"
#include "analysis/dialogs/WordText.h"
#include "graphs/series/GraphSeries.h"

namespace {

constexpr int kCaptionWord = 1405;
constexpr int kOkWord = 0;
constexpr int kCancelWord = 1;
constexpr int kSpanWord = 879;
constexpr int kHelpWord = 1406;

}  // namespace

CExportGridDialog::CExportGridDialog(const IExportWindow& window, const CGraphSeries* series,
                                     const CWordTable& words, QWidget* parent)
    : QDialog(parent), span_(new QComboBox(this))
{
    auto word = [&words](int number) { return WordText(words, number); };
    setWindowTitle(word(kCaptionWord));
    span_->setObjectName("1135");
    auto* help = new QLabel(word(kHelpWord), this);
    help->setObjectName("1265");
    help->setWordWrap(true);
    auto* spanLabel = new QLabel(word(kSpanWord), this);
    spanLabel->setObjectName("1038");
    auto* ok = new QPushButton(word(kOkWord), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(word(kCancelWord), this);
    cancel->setObjectName("2");

    auto* spanRow = new QHBoxLayout;
    spanRow->addWidget(spanLabel);
    spanRow->addWidget(span_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addLayout(spanRow);
    layout->addLayout(buttons);

    // The series is used only here to build the spans; it is not kept.
    if (!series) series = window.GetSeries(-1);
    if (series) {
        spans_ = ExportSpansOf(window, *series);
        FillExportSpanCombo(span_, window, spans_, words);
    }
    ok->setEnabled(series != nullptr);
    connect(ok, &QPushButton::clicked, this, &CExportGridDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CExportGridDialog::accept()
{
    // Accepting needs no check: the span read from the combo is stored and the dialog closes.
    visible_ = ChosenExportSpan(span_, spans_, start_, end_);
    QDialog::accept();
}
