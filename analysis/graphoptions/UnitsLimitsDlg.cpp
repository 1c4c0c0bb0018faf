/*
 * Builds the units and limits dialog from a series and turns its fields into a UnitsLimitsRequest
 * on OK. The limits are held in stored units in upper_ and lower_. They are shown scaled by a
 * display factor and offset, which come from the chosen table unit or from the user factor and
 * offset. OnUnitsChange sets that pair and redraws the limit fields, so it must run before limits
 * are shown. Number fields are checked as they are left, and accept runs any pending check before
 * reading them.
 */
#include "analysis/graphoptions/UnitsLimitsDlg.h"

#include "analysis/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/dialogs/UnitCombos.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/graphoptions/FieldChecks.h"
#include "analysis/graphoptions/UnitsLimits.h"
#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "datastore/services/NumberText.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"

namespace {

constexpr float kNumberRange = 9999999.0f;
// The item index equals the decimal count, 0 to 6.
constexpr int kPrecisionItems = 7;

QString Fixed(float value) { return QString::fromStdString(FloatFieldText(value)); }

// "Value:" and "Label:" with their edits on one row.
QWidget* LimitFields(QWidget* parent, const QString& valueWord, QLineEdit* value, const QString& labelWord,
                     QLineEdit* label)
{
    auto* fields = new QWidget(parent);
    auto* row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(valueWord, fields));
    row->addWidget(value);
    row->addWidget(new QLabel(labelWord, fields));
    row->addWidget(label, 1);
    return fields;
}

}  // namespace

CUnitsLimitsDlg::CUnitsLimitsDlg(CGraphSeries& series, SeriesAxis* axis, const CUnitTable& units,
                                 const CWordTable& words, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), series_(series), axis_(axis), units_(units), words_(words), prompts_(prompts),
      upper_(series.Values().limitLines[SeriesValues::upperLine].value),
      lower_(series.Values().limitLines[SeriesValues::lowerLine].value), userFactor_(series.Channel().secondFactor),
      userOffset_(series.Channel().secondOffset), unitCombo_(new QComboBox(this)), userUnits_(new QGroupBox(this)),
      unitsText_(new QLineEdit(this)), factorEdit_(new QLineEdit(this)), offsetEdit_(new QLineEdit(this)),
      precision_(new QComboBox(this)), invert_(new QCheckBox(this)), upperOn_(new QCheckBox(this)),
      lowerOn_(new QCheckBox(this)), zeroOn_(new QCheckBox(this)), upperEdit_(new QLineEdit(this)),
      lowerEdit_(new QLineEdit(this)), upperLabel_(new QLineEdit(this)), lowerLabel_(new QLineEdit(this))
{
    const SeriesValues& values = series.Values();
    const ChannelSetup& channel = series.Channel();
    setWindowTitle(Word(953));
    auto* layout = new QVBoxLayout(this);

    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(Word(954), this));
    unitCombo_->setObjectName("units");
    const std::string userEntry = words.GetText(955);
    FillCategoryUnitCombo(unitCombo_, units, channel.category.Code(),
                          channel.unitName ? channel.unitName->c_str() : nullptr, userEntry.c_str());
    unitRow->addWidget(unitCombo_, 1);
    layout->addLayout(unitRow);

    userUnits_->setTitle(Word(956));
    auto* user = new QGridLayout(userUnits_);
    unitsText_->setObjectName("unitsText");
    unitsText_->setMaxLength(int(kUnitsLimitsTextWidth));
    unitsText_->setText(CodePageText(channel.inlineUnits.substr(0, kUnitsLimitsTextWidth)));
    factorEdit_->setObjectName("factor");
    offsetEdit_->setObjectName("offset");
    user->addWidget(new QLabel(Word(220), this), 0, 0);
    user->addWidget(unitsText_, 0, 1, 1, 3);
    user->addWidget(new QLabel(Word(957), this), 1, 0);
    user->addWidget(factorEdit_, 1, 1);
    user->addWidget(new QLabel(Word(958), this), 1, 2);
    user->addWidget(offsetEdit_, 1, 3);
    layout->addWidget(userUnits_);

    auto* precisionRow = new QHBoxLayout;
    precisionRow->addWidget(new QLabel(Word(959), this));
    precision_->setObjectName("decimals");
    // Item i reads as a dot followed by i x's, so index 3 shows " .xxx".
    for (int i = 0; i < kPrecisionItems; ++i) precision_->addItem(" ." + QString(i, 'x'), i);
    // Seven or more stored decimals select nothing, and accept then sends 0.
    precision_->setCurrentIndex(values.decimals < kPrecisionItems ? values.decimals : -1);
    precisionRow->addWidget(precision_);
    precisionRow->addStretch(1);
    invert_->setText(Word(961));
    invert_->setObjectName("invert");
    invert_->setChecked(channel.invertOn != 0);
    precisionRow->addWidget(invert_);
    layout->addLayout(precisionRow);

    auto* lines = new QGroupBox(Word(960), this);
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->addWidget(new QLabel(Word(962), this));
    upperOn_->setText(Word(963));
    upperOn_->setObjectName("upperOn");
    upperEdit_->setObjectName("upperValue");
    upperLabel_->setObjectName("upperLabel");
    linesLayout->addWidget(upperOn_);
    // Value and label share one widget, so EnableLimits switches a line's two fields together.
    upperFields_ = LimitFields(lines, Word(381), upperEdit_, Word(966), upperLabel_);
    linesLayout->addWidget(upperFields_);
    lowerOn_->setText(Word(964));
    lowerOn_->setObjectName("lowerOn");
    lowerEdit_->setObjectName("lowerValue");
    lowerLabel_->setObjectName("lowerLabel");
    linesLayout->addWidget(lowerOn_);
    lowerFields_ = LimitFields(lines, Word(381), lowerEdit_, Word(966), lowerLabel_);
    linesLayout->addWidget(lowerFields_);
    zeroOn_->setText(Word(965));
    zeroOn_->setObjectName("zeroOn");
    linesLayout->addWidget(zeroOn_);
    layout->addWidget(lines);
    for (QLineEdit* label : {upperLabel_, lowerLabel_}) label->setMaxLength(int(kUnitsLimitsTextWidth));
    upperLabel_->setText(CodePageText(values.limitLines[SeriesValues::upperLine].label));
    lowerLabel_->setText(CodePageText(values.limitLines[SeriesValues::lowerLine].label));
    upperOn_->setChecked(values.limitLines[SeriesValues::upperLine].on != 0);
    lowerOn_->setChecked(values.limitLines[SeriesValues::lowerLine].on != 0);
    zeroOn_->setChecked(values.limitLines[SeriesValues::zeroLine].on != 0);

    auto* help = new QPlainTextEdit(Word(1382), this);
    help->setReadOnly(true);
    // Two text lines high, plus 12 pixels.
    help->setFixedHeight(help->fontMetrics().lineSpacing() * 2 + 12);
    layout->addWidget(help);

    auto* buttons = MakeDialogButtons(*this, Word(0), Word(1));
    layout->addWidget(buttons);

    // upper_ and lower_ were read from the series in the initializer, so OnUnitsChange can show
    // them as soon as it sets the display factor.
    factorEdit_->setText(Fixed(userFactor_));
    offsetEdit_->setText(Fixed(userOffset_));
    OnUnitsChange();
    EnableLimits();

    connect(unitCombo_, &QComboBox::activated, this, [this] { OnUnitsChange(); });
    connect(upperOn_, &QCheckBox::toggled, this, [this] { EnableLimits(); });
    connect(lowerOn_, &QCheckBox::toggled, this, [this] { EnableLimits(); });
    // clicked is not emitted by setChecked, so the initial state set above does not flip the
    // limits. They are mirrored here because ApplyUnitsLimits negates the values but takes the
    // limit values as sent.
    connect(invert_, &QCheckBox::clicked, this, [this] {
        InvertLimits(upper_, lower_);
        ShowLimits();
    });
    // The factor may not be zero, but the offset and the limits may; limits are typed in display
    // units.
    fieldChecks_.Add(factorEdit_, [this] { OnNumberLeft(factorEdit_, userFactor_, 957, false, false); });
    fieldChecks_.Add(offsetEdit_, [this] { OnNumberLeft(offsetEdit_, userOffset_, 958, true, false); });
    fieldChecks_.Add(upperEdit_, [this] { OnNumberLeft(upperEdit_, upper_, 963, true, true); });
    fieldChecks_.Add(lowerEdit_, [this] { OnNumberLeft(lowerEdit_, lower_, 964, true, true); });
}

QString CUnitsLimitsDlg::Word(int number) const { return CodePageText(words_.GetText(number)); }

bool CUnitsLimitsDlg::UserUnitChosen() const
{
    const QVariant data = unitCombo_->currentData();
    // An entry with no valid data, or with an index outside the unit table, stands for the
    // user-defined unit.
    return !data.isValid() || data.toInt() < 0 || data.toInt() >= int(units_.Units().size());
}

void CUnitsLimitsDlg::OnUnitsChange()
{
    if (UserUnitChosen()) {
        displayFactor_ = userFactor_;
        displayOffset_ = userOffset_;
    } else {
        const UnitNode& unit = units_.Units()[size_t(unitCombo_->currentData().toInt())];
        displayFactor_ = unit.factor;
        displayOffset_ = unit.offset;
    }
    userUnits_->setEnabled(UserUnitChosen());
    // Limits stay in stored units, so only their display changes with the unit.
    ShowLimits();
}

void CUnitsLimitsDlg::EnableLimits()
{
    upperFields_->setEnabled(upperOn_->isChecked());
    lowerFields_->setEnabled(lowerOn_->isChecked());
}

void CUnitsLimitsDlg::ShowLimits()
{
    const std::string& format = series_.Values().valueFormat;
    upperEdit_->setText(CodePageText(FormatText(format, {ScaleValue(upper_, displayFactor_, displayOffset_)})));
    lowerEdit_->setText(CodePageText(FormatText(format, {ScaleValue(lower_, displayFactor_, displayOffset_)})));
}

void CUnitsLimitsDlg::OnNumberLeft(QLineEdit* edit, float& value, int fieldWord, bool zeroAllowed,
                                   bool displayUnits)
{
    // A valid limit is unscaled from display units before it is stored. A changed user factor or
    // offset, while the user unit is chosen, redraws the limits in the new display units.
    const std::string text = CodePageBytes(edit->text());
    if (const std::optional<float> entered = CheckFloatText(text, -kNumberRange, kNumberRange, zeroAllowed)) {
        value = displayUnits ? UnscaleValue(*entered, displayFactor_, displayOffset_) : *entered;
        if (!displayUnits && UserUnitChosen()) OnUnitsChange();
        return;
    }
    // The field is reset to the last good value before the prompt names the field and the range.
    edit->setText(Fixed(displayUnits ? ScaleValue(value, displayFactor_, displayOffset_) : value));
    RefuseFloatText(prompts_, words_.GetText(fieldWord), words_.GetText(548), text, -kNumberRange, kNumberRange);
}

void CUnitsLimitsDlg::accept()
{
    // Checks a field that is still being edited, so a value typed but not yet left reaches the
    // request.
    fieldChecks_.RunPending();
    UnitsLimitsRequest request;
    request.decimals = std::max(precision_->currentIndex(), 0);
    request.userFactor = userFactor_;
    request.userOffset = userOffset_;
    request.unitsText = CodePageBytes(unitsText_->text());
    // Otherwise tableUnit stays empty and ApplyUnitsLimits uses the user factor and offset.
    if (!UserUnitChosen()) request.tableUnit = units_.Units()[size_t(unitCombo_->currentData().toInt())];
    request.linesOn = {upperOn_->isChecked(), lowerOn_->isChecked(), zeroOn_->isChecked()};
    request.upperLabel = CodePageBytes(upperLabel_->text());
    request.lowerLabel = CodePageBytes(lowerLabel_->text());
    request.upperValue = upper_;
    request.lowerValue = lower_;
    request.invert = invert_->isChecked();
    changed_ = ApplyUnitsLimits(series_, axis_, request);
    QDialog::accept();
}
