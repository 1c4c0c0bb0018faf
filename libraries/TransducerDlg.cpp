/*
 * Edits a copy of one channel's records in records_. The constructor builds every widget,
 * including one stacked page per record layout, each holding that layout's number fields.
 * ShowConfig fills the widgets from records_.config. It runs once at start and again whenever the
 * user picks another sensor type, after ChangeSensorType has reset the record to that type's
 * defaults. OK calls TakeFields, which checks the enabled number fields, repairs the record and
 * writes every widget back into records_. Callers read Records() only after exec() returns
 * Accepted.
 */
#include "libraries/TransducerDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "libraries/GuiText.h"

namespace {

constexpr int kWordCaption = 1367;
constexpr int kWordSensorType = 640;
constexpr int kWordCalibrate = 648;
constexpr int kWordInches = 655;
constexpr int kWordDivideBy1000 = 658;
constexpr int kWordSign = 661;
constexpr int kWordGain = 667;
constexpr int kWordOffset = 668;
constexpr int kWordChannelText = 669;
constexpr int kWordCategory = 255;
constexpr int kWordFirstAlarm = 263;
constexpr int kWordOk = 0;
constexpr int kWordCancel = 1;
constexpr int kChannelTextLength = int(ChannelConfig::kTextWidth) - 1;

// The layout's enum value is both the index into pages_ and the stacked-widget index. Pages are
// added in the order Pipe, Range, Factor, so those values must be 0, 1 and 2 in that order.
int PageOf(ChannelConfig::Layout layout) { return int(layout); }

// Seven significant digits in 'g' form show a float without binary noise. For example, 0.1f shows
// as "0.1" rather than "0.100000001".
QString NumberText(float value) { return QString::number(double(value), 'g', 7); }

}  // namespace

CTransducerDlg::CTransducerDlg(const CWordTable& words, const TransducerRecords& records,
                               std::vector<UnitCategoryChoice> categories, bool typeChangeable, QWidget* parent)
    : QDialog(parent), words_(words), records_(records), categories_(std::move(categories))
{
    setWindowTitle(LibraryWord(words_, kWordCaption));
    auto* form = new QFormLayout;

    sensorType_ = new QComboBox(this);
    sensorType_->setObjectName("sensorType");
    // Each item carries its type number as data, so ShowConfig can find the item from the record's
    // type with findData.
    for (int type = 0; type < kSensorTypeCount; ++type) sensorType_->addItem(LibraryWord(words_, SensorTypeWord(type)), type);
    // A disabled combo cannot emit activated, so the record's sensor type stays as it was.
    sensorType_->setEnabled(typeChangeable);
    form->addRow(LibraryWord(words_, kWordSensorType), sensorType_);

    layoutPages_ = new QStackedWidget(this);
    // All three pages are built up front. This means inches_ and divideBy1000_ always exist,
    // whatever layout the record has.
    for (auto layout : {ChannelConfig::Layout::Pipe, ChannelConfig::Layout::Range, ChannelConfig::Layout::Factor})
        BuildLayoutPage(layout);
    form->addRow(layoutPages_);

    calibrate_ = new QCheckBox(LibraryWord(words_, kWordCalibrate), this);
    calibrate_->setObjectName("calibrate");
    form->addRow(calibrate_);
    // Gain and offset start at 0; ShowConfig puts the record's values in.
    gain_ = NumberEdit("gain", 0);
    offset_ = NumberEdit("offset", 0);
    form->addRow(LibraryWord(words_, kWordGain), gain_);
    form->addRow(LibraryWord(words_, kWordOffset), offset_);
    // A disabled gain or offset edit is skipped by the check in TakeFields, so bad text there does
    // not block OK.
    connect(calibrate_, &QCheckBox::toggled, gain_, &QWidget::setEnabled);
    connect(calibrate_, &QCheckBox::toggled, offset_, &QWidget::setEnabled);

    channelText_ = new QLineEdit(this);
    channelText_->setObjectName("channelText");
    channelText_->setMaxLength(kChannelTextLength);
    form->addRow(LibraryWord(words_, kWordChannelText), channelText_);

    sign_ = new QComboBox(this);
    sign_->setObjectName("sign");
    for (int option = 0; option < kSignOptionCount; ++option) sign_->addItem(LibraryWord(words_, SignOptionWord(option)), option);
    form->addRow(LibraryWord(words_, kWordSign), sign_);

    category_ = new QComboBox(this);
    category_->setObjectName("category");
    const int16_t code = records_.category.Code();
    bool listed = false;
    // If the record's category code is not among the choices, it goes first under the record's own
    // name. The combo can then select it, and TakeFields leaves the category alone unless the user
    // picks another. Combo rows stay in the same order as categories_.
    for (const UnitCategoryChoice& choice : categories_) listed = listed || choice.code == code;
    if (!listed) categories_.insert(categories_.begin(), {code, records_.category.Name()});
    for (const UnitCategoryChoice& choice : categories_) category_->addItem(BytesToQString(choice.name), int(choice.code));
    category_->setCurrentIndex(category_->findData(int(code)));
    form->addRow(LibraryWord(words_, kWordCategory), category_);

    auto* alarms = new QGridLayout;
    for (int alarm = 0; alarm < kAlarmCount; ++alarm) {
        // Alarm captions are consecutive words starting at kWordFirstAlarm.
        alarmOn_[size_t(alarm)] = new QCheckBox(LibraryWord(words_, kWordFirstAlarm + alarm), this);
        alarmOn_[size_t(alarm)]->setObjectName(QStringLiteral("alarmOn%1").arg(alarm + 1));
        // Alarms are filled only here, not in ShowConfig, so changing the sensor type keeps what
        // the user set for them.
        alarmOn_[size_t(alarm)]->setChecked(AlarmOn(records_.display, alarm));
        alarmLevel_[size_t(alarm)] = NumberEdit(QStringLiteral("alarmLevel%1").arg(alarm + 1), AlarmLevel(records_.display, alarm));
        alarms->addWidget(alarmOn_[size_t(alarm)], alarm, 0);
        alarms->addWidget(alarmLevel_[size_t(alarm)], alarm, 1);
    }
    form->addRow(alarms);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(LibraryWord(words_, kWordOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    // Marking OK as default makes Enter press it.
    ok->setDefault(true);
    buttons->addButton(LibraryWord(words_, kWordCancel), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    // A pointer to the virtual QDialog::accept still dispatches to this class's accept override,
    // so OK goes through TakeFields.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The channel text is set only once. A change of type keeps whatever the user has typed in the
    // edit.
    channelText_->setText(BytesToQString(records_.config.ChannelText()));
    ShowConfig();
    // This is connected to activated, which fires only when the user chooses an item. ShowConfig's
    // own setCurrentIndex therefore does not call back into OnSensorTypeChosen.
    connect(sensorType_, &QComboBox::activated, this, &CTransducerDlg::OnSensorTypeChosen);
}

QLineEdit* CTransducerDlg::NumberEdit(const QString& name, float value)
{
    // The C locale and scientific notation make the validator accept exactly what
    // QLocale::c().toFloat reads in TakeFields, for example "1.5e3" with a dot as the decimal
    // point. The validator is owned by the edit.
    auto* edit = new QLineEdit(NumberText(value), this);
    edit->setObjectName(name);
    auto* validator = new QDoubleValidator(edit);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::ScientificNotation);
    edit->setValidator(validator);
    return edit;
}

void CTransducerDlg::BuildLayoutPage(ChannelConfig::Layout layout)
{
    LayoutPage& page = pages_[size_t(PageOf(layout))];
    page.page = new QWidget(layoutPages_);
    auto* form = new QFormLayout(page.page);
    form->setContentsMargins(0, 0, 0, 0);
    if (layout == ChannelConfig::Layout::Pipe) {
        inches_ = new QCheckBox(LibraryWord(words_, kWordInches), page.page);
        inches_->setObjectName("inches");
        form->addRow(inches_);
    }
    for (const TransducerNumberField& field : LayoutNumberFields(layout)) {
        // Each edit is named after its field's byte offset, so an offset of 12 gives "field12".
        QLineEdit* edit = NumberEdit(QStringLiteral("field%1").arg(field.offset), 0);
        // NumberEdit parents the edit to the dialog; this moves it onto the layout page.
        edit->setParent(page.page);
        form->addRow(LibraryWord(words_, field.word), edit);
        page.numbers.push_back({field, edit});
    }
    if (layout == ChannelConfig::Layout::Range) {
        divideBy1000_ = new QCheckBox(LibraryWord(words_, kWordDivideBy1000), page.page);
        divideBy1000_->setObjectName("divideBy1000");
        form->addRow(divideBy1000_);
    }
    layoutPages_->addWidget(page.page);
}

void CTransducerDlg::ShowConfig()
{
    const ChannelConfig& config = records_.config;
    const int type = config.SensorType();
    // findData maps the record's type number back to a combo row.
    sensorType_->setCurrentIndex(sensorType_->findData(type));
    const ChannelConfig::Layout layout = config.GetLayout();
    layoutPages_->setCurrentIndex(PageOf(layout));
    // Only the page shown takes room.
    for (const LayoutPage& page : pages_)
        page.page->setSizePolicy(QSizePolicy::Preferred,
                                 page.page == layoutPages_->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // Both sizes are recomputed after the size policies change, so the dialog grows or shrinks to
    // fit the page now shown.
    layoutPages_->adjustSize();
    adjustSize();
    // Only the current layout's edits are refilled. Edits on the other pages keep older text, but
    // TakeFields reads only the current layout's page.
    for (auto& [field, edit] : pages_[size_t(PageOf(layout))].numbers) edit->setText(NumberText(config.F32(field.offset)));
    // Both check boxes are set from their bytes whatever the layout; only the one on the shown
    // page is visible.
    inches_->setChecked(config.U8(ChannelConfig::Pipe::kInches) != 0);
    divideBy1000_->setChecked((config.U8(ChannelConfig::Range::kFlags) & 1) != 0);
    // Divide-by-1000 is editable only for sensor type 4, and TakeFields writes its flag only for
    // that type.
    divideBy1000_->setEnabled(type == 4);
    // Only a switch byte of exactly 1 counts as calibrating.
    calibrate_->setChecked(config.U8(ChannelConfig::kCalibrationSwitch) == 1);
    gain_->setText(NumberText(config.F32(ChannelConfig::kCalibrationGain)));
    offset_->setText(NumberText(config.F32(ChannelConfig::kCalibrationOffset)));
    gain_->setEnabled(calibrate_->isChecked());
    offset_->setEnabled(calibrate_->isChecked());
    // The sign byte is read only from a repaired record. Any value of kSignOptionCount or more
    // shows as option 0, so a stored 7 shows the first option.
    const uint8_t sign = config.IsRepaired() ? config.U8(config.SignOptionOffset()) : 0;
    sign_->setCurrentIndex(sign < kSignOptionCount ? sign : 0);
}

void CTransducerDlg::OnSensorTypeChosen(int index)
{
    const int type = sensorType_->itemData(index).toInt();
    // Picking the type the record already has returns early, which keeps the fields from being
    // reset to defaults.
    if (type == records_.config.SensorType()) return;
    // This replaces records_.config, so the layout numbers and the calibration shown are reloaded
    // from the new record. Anything typed into them and not yet taken is lost.
    ChangeSensorType(records_.config, type);
    ShowConfig();
}

bool CTransducerDlg::TakeFields()
{
    // The fields checked are gain and offset, the current layout's numbers and the four alarm
    // levels.
    std::vector<QLineEdit*> edits = {gain_, offset_};
    for (auto& [field, edit] : pages_[size_t(PageOf(records_.config.GetLayout()))].numbers) edits.push_back(edit);
    for (QLineEdit* edit : alarmLevel_) edits.push_back(edit);
    for (QLineEdit* edit : edits)
        if (edit->isEnabled() && !edit->hasAcceptableInput()) {
            // The first field without an acceptable number takes the focus with its text selected.
            // Returning false keeps the dialog open, because accept then skips QDialog::accept.
            edit->setFocus();
            edit->selectAll();
            return false;
        }

    ChannelConfig& config = records_.config;
    // Repaired first, so that what the user typed stands in a valid record.
    RepairChannelRecord(config);
    for (auto& [field, edit] : pages_[size_t(PageOf(config.GetLayout()))].numbers)
        config.SetF32(field.offset, QLocale::c().toFloat(edit->text()));
    if (config.GetLayout() == ChannelConfig::Layout::Pipe) config.SetU8(ChannelConfig::Pipe::kInches, inches_->isChecked());
    if (config.SensorType() == 4) {
        const uint8_t flags = config.U8(ChannelConfig::Range::kFlags);
        // Only bit 0 changes; the other bits are kept. For example, flags 0x06 with the box
        // checked become 0x07.
        config.SetU8(ChannelConfig::Range::kFlags, uint8_t((flags & ~1u) | (divideBy1000_->isChecked() ? 1 : 0)));
    }
    config.SetU8(ChannelConfig::kCalibrationSwitch, calibrate_->isChecked() ? 1 : 0);
    // When calibration is off, the record keeps its old gain and offset and only the switch turns
    // to 0.
    if (calibrate_->isChecked()) {
        config.SetF32(ChannelConfig::kCalibrationGain, QLocale::c().toFloat(gain_->text()));
        config.SetF32(ChannelConfig::kCalibrationOffset, QLocale::c().toFloat(offset_->text()));
    }
    config.SetChannelText(QStringToBytes(channelText_->text()));
    // The combo row's data is the sign option number.
    config.SetU8(config.SignOptionOffset(), uint8_t(sign_->currentData().toInt()));

    // max(0, …) turns a -1 "no selection" into the first row. Rows line up with categories_, and
    // that vector always holds the record's own category, so it is never empty.
    const UnitCategoryChoice& category = categories_[size_t(std::max(0, category_->currentIndex()))];
    // Name and code are copied only when the code changes, so the record's own name text otherwise
    // stays byte for byte.
    if (category.code != records_.category.Code()) {
        records_.category.SetName(category.name);
        records_.category.SetCode(category.code);
    }
    // Every alarm's switch and level are written, including alarms left off.
    for (int alarm = 0; alarm < kAlarmCount; ++alarm)
        SetAlarm(records_.display, alarm, alarmOn_[size_t(alarm)]->isChecked(),
                 QLocale::c().toFloat(alarmLevel_[size_t(alarm)]->text()));
    return true;
}

void CTransducerDlg::accept()
{
    if (TakeFields()) QDialog::accept();
}
