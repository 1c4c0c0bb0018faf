/*
 * Lets the user choose automatic or manual scaling for one series' value axis and type manual
 * limits. The constructor seeds manual_ and the limits from the axis when it is already manual,
 * otherwise from the series' own value range, so switching to manual starts at the data's extent.
 * minimum_ and maximum_ always hold stored units, while the edits show them scaled by the
 * channel's unit factor and offset. Each edit is checked when it is left, through fieldChecks_.
 * accept runs any pending check before ApplyYAxisScaling writes the axis, and it keeps the dialog
 * open when that call refuses.
 */
#include "analysis/graphoptions/YAxisScalingDlg.h"

#include "analysis/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/dialogs/WordText.h"
#include "analysis/graphoptions/FieldChecks.h"
#include "analysis/graphoptions/YAxisScaling.h"
#include "datastore/channels/Units.h"
#include "datastore/services/NumberText.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {
// Bound on a limit as typed, in displayed units, for both signs; OnLimitLeft refuses text outside
// it.
constexpr float kLimitRange = 999999.0f;
}

// minimum_ and maximum_ read manual_ while being initialised, which works only because the header
// declares manual_ before them; reordering those fields would read it uninitialised.
CYAxisScalingDlg::CYAxisScalingDlg(CGraphSeries& series, SeriesAxis& axis, const CWordTable& words,
                                   IPrompts& prompts, QWidget* parent)
    : QDialog(parent), series_(series), axis_(axis), words_(words), prompts_(prompts), manual_(axis.autoScale == 0),
      minimum_(manual_ ? axis.manualMinimum : series.Values().minimum),
      maximum_(manual_ ? axis.manualMaximum : series.Values().maximum), automatic_(new QRadioButton(this)),
      manualButton_(new QRadioButton(this)), limits_(new QGroupBox(this)), minimumEdit_(new QLineEdit(this)),
      maximumEdit_(new QLineEdit(this))
{
    setWindowTitle(Word(915));
    auto* layout = new QVBoxLayout(this);

    auto* scaling = new QGroupBox(Word(920), this);
    auto* choice = new QVBoxLayout(scaling);
    automatic_->setText(Word(916));
    manualButton_->setText(Word(921));
    choice->addWidget(automatic_);
    choice->addWidget(manualButton_);
    layout->addWidget(scaling);

    limits_->setTitle(Word(917));
    auto* grid = new QGridLayout(limits_);
    minimumEdit_->setObjectName("minimum");
    maximumEdit_->setObjectName("maximum");
    grid->addWidget(new QLabel(Word(918), this), 0, 0);
    grid->addWidget(minimumEdit_, 0, 1);
    grid->addWidget(new QLabel(Word(919), this), 1, 0);
    grid->addWidget(maximumEdit_, 1, 1);
    // One units label spans both limit rows in the third column.
    grid->addWidget(new QLabel(CodePageText(series.GetUnitsText()), this), 0, 2, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(limits_);

    auto* help = new QPlainTextEdit(Word(1384), this);
    help->setReadOnly(true);
    // Three text lines plus a 12 pixel margin, so the read-only help never grows with the dialog.
    help->setFixedHeight(help->fontMetrics().lineSpacing() * 3 + 12);
    layout->addWidget(help);

    auto* buttons = MakeDialogButtons(*this, Word(0), Word(1));
    layout->addWidget(buttons);

    const ChannelSetup& channel = series.Channel();
    const std::string& format = series.Values().valueFormat;
    // Turns a stored value into its display form: scaled by the channel's unit factor and offset,
    // then formatted with the series' value format.
    auto shown = [&](float stored) {
        return CodePageText(FormatText(format, {ScaleValue(stored, channel.unitFactor, channel.unitOffset)}));
    };
    minimumEdit_->setText(shown(minimum_));
    maximumEdit_->setText(shown(maximum_));
    (manual_ ? manualButton_ : automatic_)->setChecked(true);
    // Called after the radio button is checked so the limits group starts enabled only for manual
    // scaling.
    EnableManual();

    // clicked fires only on user action, so the setChecked above does not re-run these handlers.
    connect(automatic_, &QRadioButton::clicked, this, [this] {
        manual_ = false;
        EnableManual();
    });
    connect(manualButton_, &QRadioButton::clicked, this, [this] {
        manual_ = true;
        EnableManual();
    });
    // The field's word number is the same one its label shows, so a refusal names the field as the
    // user sees it.
    fieldChecks_.Add(minimumEdit_, [this] { OnLimitLeft(minimumEdit_, minimum_, 918); });
    fieldChecks_.Add(maximumEdit_, [this] { OnLimitLeft(maximumEdit_, maximum_, 919); });
}

QString CYAxisScalingDlg::Word(int number) const { return CodePageText(words_.GetText(number)); }

void CYAxisScalingDlg::EnableManual() { limits_->setEnabled(manual_); }

void CYAxisScalingDlg::OnLimitLeft(QLineEdit* edit, float& limit, int fieldWord)
{
    const ChannelSetup& channel = series_.Channel();
    const std::string text = CodePageBytes(edit->text());
    // An accepted number is in displayed units and is unscaled back before being kept, which keeps
    // minimum_ and maximum_ in stored units.
    if (const std::optional<float> shown = CheckFloatText(text, -kLimitRange, kLimitRange, true)) {
        limit = UnscaleValue(*shown, channel.unitFactor, channel.unitOffset);
        return;
    }
    // On refusal the edit reverts to the last kept limit, re-scaled for display, before the prompt
    // shows the rejected text and the allowed range.
    edit->setText(QString::fromStdString(FloatFieldText(ScaleValue(limit, channel.unitFactor, channel.unitOffset))));
    RefuseFloatText(prompts_, words_.GetText(fieldWord), words_.GetText(548), text, -kLimitRange, kLimitRange);
}

void CYAxisScalingDlg::accept()
{
    // A field still holding focus when OK is pressed has not been checked yet; without this its
    // typed value would be ignored.
    fieldChecks_.RunPending();
    // In automatic mode the limits are stored too; on refusal the axis is left unchanged and the
    // dialog stays open.
    if (!ApplyYAxisScaling(axis_, manual_, minimum_, maximum_)) {
        prompts_.Error(words_.GetText(1176), "Error");
        return;
    }
    QDialog::accept();
}
