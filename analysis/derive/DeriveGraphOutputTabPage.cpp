/*
 * Edits copy_, a copy of the dialog's settings taken at construction. Most controls write their
 * changes into copy_ at once. Validate reads the unit and the window times, then assigns copy_
 * back to the shared settings as a whole. The advanced button shows or hides the averaging and
 * daily-window groups, and they start shown when either option is already on. The lookup row shows
 * the table name and its description read from the data folder.
 */
#include "analysis/derive/DeriveGraphOutputTabPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/derive/ElementGridCtrl.h"
#include "analysis/derive/LookupTableCheck.h"
#include "analysis/derive/LookupTableChooser.h"
#include "analysis/dialogs/DatePickers.h"
#include "analysis/dialogs/UnitCombos.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/channels/UnitTable.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kFieldWord = 547;
constexpr int kSourceUnitWord = 928;
// A unit name is cut to 29 characters before it is stored.
constexpr size_t kUnitNameLength = 29;

// Pads to at least two digits: 5 gives "05", while 123 stays "123".
QString TwoDigits(int value) { return QString::fromStdString(FormatText("%02d", {value})); }

}  // namespace

CDeriveGraphOutputTabPage::CDeriveGraphOutputTabPage(DeriveSettings& settings, const DeriveDialogServices& services,
                                                     QWidget* parent)
    : QWidget(parent), settings_(settings), copy_(settings), services_(services)
{
    auto word = [&](int n) { return CodePageText(services.words.GetText(n)); };

    auto* result = new QGroupBox(word(927), this);
    result->setObjectName("1205");
    category_ = new QComboBox(result);
    category_->setObjectName("1135");
    unit_ = new QComboBox(result);
    unit_->setObjectName("1019");
    auto* categoryLabel = new QLabel(word(255), result);
    categoryLabel->setObjectName("1201");
    categoryLabel->setBuddy(category_);
    auto* unitLabel = new QLabel(word(403), result);
    unitLabel->setObjectName("1105");
    unitLabel->setBuddy(unit_);
    auto* resultLayout = new QGridLayout(result);
    resultLayout->addWidget(categoryLabel, 0, 0);
    resultLayout->addWidget(category_, 0, 1);
    resultLayout->addWidget(unitLabel, 1, 0);
    resultLayout->addWidget(unit_, 1, 1);
    resultLayout->setColumnStretch(1, 1);

    auto* lookup = new QGroupBox(word(1285), this);
    lookup->setObjectName("1206");
    lookupCheck_ = new QCheckBox(word(942), lookup);
    lookupCheck_->setObjectName("1158");
    lookupList_ = new QTreeWidget(lookup);
    lookupList_->setObjectName("1202");
    lookupList_->setRootIsDecorated(false);
    lookupList_->setHeaderHidden(true);
    lookupList_->setColumnCount(2);
    lookupList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lookupList_->header()->setStretchLastSection(false);
    // One line of text plus 16 pixels, enough for the single lookup row.
    lookupList_->setFixedHeight(lookupList_->fontMetrics().height() + 16);
    lookupButton_ = new QToolButton(lookup);
    lookupButton_->setObjectName("1203");
    lookupButton_->setText("...");
    auto* lookupLayout = new QGridLayout(lookup);
    lookupLayout->addWidget(lookupCheck_, 0, 0, 1, 2);
    lookupLayout->addWidget(lookupList_, 1, 0);
    lookupLayout->addWidget(lookupButton_, 1, 1, Qt::AlignTop);

    advanced_ = new QPushButton(this);
    advanced_->setObjectName("1204");

    averaging_ = new QGroupBox(word(1249), this);
    averaging_->setObjectName("1073");
    averagingCheck_ = new QCheckBox(word(172), averaging_);
    averagingCheck_->setObjectName("1032");
    const char* editNames[] = {"1015", "1016", "1017"};
    const char* separatorNames[] = {"1077", "1078"};
    auto* timeRow = new QHBoxLayout;
    // The edit index is the TimeField value, which ReadTime and TimeEdit also rely on, and each
    // edit starts from copy_'s stored value.
    for (size_t i = 0; i < timeEdits_.size(); ++i) {
        const auto field = TimeField(i);
        QLineEdit* edit = new QLineEdit(TwoDigits(TimeValue(field)), averaging_);
        edit->setObjectName(editNames[i]);
        // Five digits for hours and two for minutes and seconds, as set by LimitsOf.
        edit->setMaxLength(LimitsOf(field).width);
        edit->setAlignment(Qt::AlignRight);
        // Wide enough for one digit more than the field holds plus 12 pixels: "000000" for hours,
        // "000" for the others.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(LimitsOf(field).width + 1, '0')) + 12);
        timeEdits_[i] = edit;
        timeRow->addWidget(edit);
        // Separators go only after the first two edits, giving hh:mm:ss.
        if (i < separators_.size()) {
            separators_[i] = new QLabel(":", averaging_);
            separators_[i]->setObjectName(separatorNames[i]);
            timeRow->addWidget(separators_[i]);
        }
        // Each edit is read when editing finishes, not on every keystroke.
        connect(edit, &QLineEdit::editingFinished, this, [this, field] { ReadTime(field); });
    }
    timeRow->addStretch(1);
    auto* averagingLayout = new QVBoxLayout(averaging_);
    averagingLayout->addWidget(averagingCheck_);
    averagingLayout->addLayout(timeRow);

    window_ = new QGroupBox(word(939), this);
    window_->setObjectName("1074");
    windowCheck_ = new QCheckBox(word(940), window_);
    windowCheck_->setObjectName("1031");
    windowLabel_ = new QLabel(word(941), window_);
    windowLabel_->setObjectName("1075");
    windowStart_ = new QDateTimeEdit(window_);
    windowStart_->setObjectName("1065");
    windowEnd_ = new QDateTimeEdit(window_);
    windowEnd_->setObjectName("1066");
    SetPickerFromSeconds(copy_.times.windowStart, windowStart_, true);
    SetPickerFromSeconds(copy_.times.windowEnd, windowEnd_, true);
    auto* windowLayout = new QGridLayout(window_);
    windowLayout->addWidget(windowCheck_, 0, 0, 1, 3);
    windowLayout->addWidget(windowLabel_, 1, 0);
    windowLayout->addWidget(windowStart_, 1, 1);
    windowLayout->addWidget(windowEnd_, 1, 2);
    windowLayout->setColumnStretch(3, 1);

    auto* advancedRow = new QHBoxLayout;
    advancedRow->addStretch(1);
    advancedRow->addWidget(advanced_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(result);
    layout->addWidget(lookup);
    layout->addLayout(advancedRow);
    layout->addWidget(averaging_);
    layout->addWidget(window_);
    layout->addStretch(1);

    // A single icon, at index 0, or an empty icon when no icon function was given.
    const std::vector<QIcon> icons{services.icons ? services.icons(0) : QIcon()};
    FillUnitsComboWithImages(category_, services.words, &icons, copy_.category.Code(), true, false, nullptr,
                             services.unitsFolder);
    // Must follow the category fill, because the unit list depends on copy_'s category.
    FillUnits();
    lookupCheck_->setChecked(copy_.applyLookup);
    lookupList_->setEnabled(copy_.applyLookup);
    std::string description;
    // The description starts empty and shows whatever the read leaves in it.
    ReadLookupDescription(services.dataFolder, copy_.lookupName, description);
    ShowLookup(description);
    averagingCheck_->setChecked(copy_.times.averagingOn);
    windowCheck_->setChecked(copy_.times.windowOn);
    EnableTimes();
    // Opens the advanced groups when either time option is already on, so they are not hidden
    // while active.
    ShowAdvanced(copy_.times.averagingOn || copy_.times.windowOn);

    // A new category refills the unit list.
    connect(category_, &QComboBox::currentIndexChanged, this, [this] { OnCategoryChanged(); });
    connect(lookupCheck_, &QCheckBox::toggled, this, [this](bool on) {
        copy_.applyLookup = on;
        lookupList_->setEnabled(on);
    });
    connect(lookupButton_, &QToolButton::clicked, this, [this] { OnChooseLookup(); });
    connect(lookupList_, &QTreeWidget::itemDoubleClicked, this, [this] { OnChooseLookup(); });
    connect(advanced_, &QPushButton::clicked, this, [this] { OnToggleAdvanced(); });
    connect(averagingCheck_, &QCheckBox::toggled, this, [this](bool on) {
        copy_.times.averagingOn = on;
        EnableTimes();
    });
    connect(windowCheck_, &QCheckBox::toggled, this, [this](bool on) {
        copy_.times.windowOn = on;
        EnableTimes();
    });
}

void CDeriveGraphOutputTabPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Column widths are 3/12 and 8.5/12 of the viewport, so a 240-pixel viewport gives 60 and 170.
    // They are set here because the width is known only once the page is shown.
    const double twelfth = lookupList_->viewport()->width() / 12.0;
    lookupList_->setColumnWidth(0, int(3 * twelfth));
    lookupList_->setColumnWidth(1, int(8.5 * twelfth));
}

// Returns a reference into copy_, so callers read and write the stored value directly; any field
// other than hours or minutes maps to seconds.
uint16_t& CDeriveGraphOutputTabPage::TimeValue(TimeField field)
{
    switch (field) {
    case TimeField::hours: return copy_.times.averageHours;
    case TimeField::minutes: return copy_.times.averageMinutes;
    default: return copy_.times.averageSeconds;
    }
}

void CDeriveGraphOutputTabPage::FillUnits()
{
    // Keeps the current unit chosen across a refill; an empty name passes nullptr, and word 928
    // supplies the source-unit entry.
    const std::string chosen = copy_.unit.Name();
    const std::string sourceUnit = services_.words.GetTextString(kSourceUnitWord);
    FillCategoryUnitCombo(unit_, services_.units, copy_.category.Code(), chosen.empty() ? nullptr : chosen.c_str(),
                          sourceUnit.c_str());
}

void CDeriveGraphOutputTabPage::OnCategoryChanged()
{
    // The index is -1 while the combo has no current entry, for example while it is being cleared.
    if (category_->currentIndex() < 0) return;
    // Each entry's data holds the category code.
    copy_.category.SetCode(int16_t(category_->currentData().toInt()));
    copy_.category.SetName(CodePageBytes(category_->currentText()));
    FillUnits();
}

void CDeriveGraphOutputTabPage::ShowLookup(const std::string& description)
{
    // The list holds at most one row, the current table.
    lookupList_->clear();
    auto* item = new QTreeWidgetItem(lookupList_, {CodePageText(copy_.lookupName), CodePageText(description)});
    if (services_.icons) item->setIcon(0, services_.icons(CElementGridCtrl::kLookupIcon));
}

void CDeriveGraphOutputTabPage::OnChooseLookup()
{
    // Choosing does nothing while the lookup is unticked.
    if (!copy_.applyLookup) return;
    const std::optional<ChosenLookupTable> chosen =
        services_.lookups.ChooseLookupTable(this, services_.words.GetTextString(1333));
    // Cancel keeps the previous table.
    if (!chosen) return;
    copy_.lookupName = chosen->name;
    ShowLookup(chosen->description);
}

void CDeriveGraphOutputTabPage::ShowAdvanced(bool shown)
{
    advancedShown_ = shown;
    averaging_->setVisible(shown);
    window_->setVisible(shown);
    // Word 1288 labels the button while the groups are shown, word 1289 while they are hidden.
    advanced_->setText(CodePageText(services_.words.GetText(shown ? 1288 : 1289)));
}

void CDeriveGraphOutputTabPage::OnToggleAdvanced() { ShowAdvanced(!advancedShown_); }

void CDeriveGraphOutputTabPage::EnableTimes()
{
    // Each group's controls follow only their own tick box.
    for (QLineEdit* edit : timeEdits_) edit->setEnabled(copy_.times.averagingOn);
    for (QLabel* separator : separators_) separator->setEnabled(copy_.times.averagingOn);
    for (QWidget* w : std::initializer_list<QWidget*>{windowLabel_, windowStart_, windowEnd_})
        w->setEnabled(copy_.times.windowOn);
}

void CDeriveGraphOutputTabPage::ReadTime(TimeField field)
{
    QLineEdit* edit = timeEdits_[size_t(field)];
    const std::string text = CodePageBytes(edit->text());
    const std::optional<uint16_t> value = ReadTimeField(field, text);
    // Bad text shows word 547 with the text and the range 0 to the field's upper limit, and the
    // stored value stays unchanged.
    if (value) {
        TimeValue(field) = *value;
    } else {
        ShowErrorMessage(services_.prompts, services_.words.GetText(kFieldWord), {text, 0, LimitsOf(field).upper});
    }
    // Rewritten either way, so rejected text reverts. Minutes typed as "75" exceed 59, so the edit
    // goes back to, say, "05".
    edit->setText(TwoDigits(TimeValue(field)));
}

bool CDeriveGraphOutputTabPage::Validate()
{
    bool valid = true;
    // Only a ticked lookup needs a readable table.
    if (copy_.applyLookup && !CheckLookupTable(services_.dataFolder, copy_.lookupName, services_.words,
                                               services_.prompts))
        valid = false;

    // Starts from an unnamed unit with factor 1 and offset 0. Without a usable entry the name
    // stays empty, and ResultUnitName then falls back to the first graph's unit.
    copy_.unit = UnitRecord();
    copy_.unit.SetFactor(1.0f);
    copy_.unit.SetOffset(0.0f);
    const QVariant position = unit_->currentData();
    const std::vector<UnitNode>& units = services_.units.Units();
    // The entry's data is an index into the unit table, bounds-checked before use.
    if (unit_->currentIndex() >= 0 && position.isValid() && position.toInt() >= 0 &&
        size_t(position.toInt()) < units.size()) {
        const UnitNode& node = units[size_t(position.toInt())];
        copy_.unit.SetName(node.name.substr(0, kUnitNameLength));
        copy_.unit.SetFactor(node.factor);
        copy_.unit.SetOffset(node.offset);
    }
    // Only the time of day is kept from each picker.
    copy_.times.windowStart = GetPickerTimeOfDay(windowStart_);
    copy_.times.windowEnd = GetPickerTimeOfDay(windowEnd_);
    // Written back even when the lookup check failed.
    settings_ = copy_;
    return valid;
}
