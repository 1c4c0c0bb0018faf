/*
 * Builds and runs the zoom dialog for a graph window. It shows the data span and the active
 * series' value range, and offers the zoom types. For day, week or month types it lists period
 * starts; for a user-defined span it shows date and time pickers and value limits. The dialog's
 * state lives in choice_, which the combos update as the user picks, while the limits stay in
 * display units in shownMinimum_ and shownMaximum_ until OK converts them. accept reads the
 * pickers, runs CheckZoomChoice, reports every problem it finds, and only on success records the
 * type in the caller's last zoom type. The caller applies the result through Choice().
 */
#include "analysis/graphoptions/ZoomDlg.h"

#include "analysis/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/graphoptions/PickerFields.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/NumberText.h"
#include "datastore/services/Prompts.h"
#include "datastore/time/DateText.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/SeriesValues.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/SeriesPresentation.h"

namespace {

// Bound on a typed limit, in display units, for both signs.
constexpr float kLimitRange = 9999999.0f;
// The zoom type names are consecutive words from this number, one per type index, so type t shows
// word 1305 + t.
constexpr int kFirstZoomTypeWord = 1305;
constexpr int kDayWord = 1301;
constexpr int kWeekWord = 1438;
constexpr int kMonthWord = 1439;
// Message for a period type that has no period to zoom to; the word for day, week or month is
// inserted into it.
constexpr int kNoPeriodWord = 1565;

// Date formatted by the window's labels and time of day, separated by four spaces.
QString DateAndTime(CGraphWnd& window, int32_t seconds)
{
    std::string date, time;
    window.Labels().FormatDateText(seconds, date);
    FormatTimeOfDay(seconds, time);
    return CodePageText(FormatText("%s    %s", {date, time}));
}

QString Fixed(float value) { return QString::fromStdString(FloatFieldText(value)); }

}  // namespace

// slot_ may be negative, which the units lookup below allows for.
CZoomDlg::CZoomDlg(CGraphWnd& window, int mode, int& lastZoomType, const CWordTable& words, IPrompts& prompts,
                   QWidget* parent)
    : QDialog(parent), window_(window), lastZoomType_(lastZoomType), words_(words), prompts_(prompts),
      slot_(window.Plot().ActiveSlot()), dataStart_(DataSpanOf(window.Plot()).start), dataEnd_(DataSpanOf(window.Plot()).end),
      zoomTypes_(new QComboBox(this)), starts_(new QComboBox(this)), userGroup_(new QGroupBox(this)),
      minimumEdit_(new QLineEdit(this)), maximumEdit_(new QLineEdit(this))
{
    // A mode of -1 reopens the dialog on the last accepted type.
    choice_.type = mode == -1 ? lastZoomType : mode;
    // The visible span as far as it holds data: the window shows an interval beyond each end.
    choice_.userStart = window.Plot().extent.visibleStart;
    choice_.userEnd = window.Plot().extent.visibleEnd;
    // std::clamp requires its lower bound not to exceed the upper, so the clamp is skipped when
    // the data span is inverted.
    if (dataStart_ <= dataEnd_) {
        choice_.userStart = std::clamp(choice_.userStart, dataStart_, dataEnd_);
        choice_.userEnd = std::clamp(choice_.userEnd, dataStart_, dataEnd_);
    }
    // Without an axis the shown limits stay 0.
    if (const SeriesAxis* axis = window.Plot().GetSeriesAxis(-1)) {
        shownMinimum_ = window.Presentation().ToDisplayValue(axis->visibleMinimum, slot_);
        shownMaximum_ = window.Presentation().ToDisplayValue(axis->visibleMaximum, slot_);
    }
    const std::string units = slot_ >= 0 ? window.Presentation().GetUnitsText(slot_) : std::string();
    // A widget can sit in only one place in a layout, so each units label is a new one; four are
    // made.
    auto unitsLabel = [&] { return new QLabel(CodePageText(units), this); };

    setWindowTitle(Word(907));
    auto* layout = new QVBoxLayout(this);

    auto* dataGroup = new QGroupBox(Word(908), this);
    auto* data = new QGridLayout(dataGroup);
    auto* startText = new QLabel(DateAndTime(window, dataStart_), this);
    startText->setObjectName("dataStart");
    auto* endText = new QLabel(DateAndTime(window, dataEnd_), this);
    endText->setObjectName("dataEnd");
    data->addWidget(new QLabel(Word(910), this), 0, 0);
    data->addWidget(startText, 0, 1, 1, 2);
    data->addWidget(new QLabel(Word(911), this), 1, 0);
    data->addWidget(endText, 1, 1, 1, 2);
    // The value rows appear only when the plot has series values.
    if (const SeriesValues* values = window.Plot().GetSeriesValues(-1)) {
        auto valueText = [&](float stored) {
            return CodePageText(FormatText(values->valueFormat, {window.Presentation().ToDisplayValue(stored, slot_)}));
        };
        data->addWidget(new QLabel(Word(912), this), 2, 0);
        data->addWidget(new QLabel(valueText(values->minimum), this), 2, 1);
        data->addWidget(unitsLabel(), 2, 2);
        data->addWidget(new QLabel(Word(913), this), 3, 0);
        data->addWidget(new QLabel(valueText(values->maximum), this), 3, 1);
        data->addWidget(unitsLabel(), 3, 2);
    }
    data->setColumnStretch(2, 1);
    layout->addWidget(dataGroup);

    auto* zoomGroup = new QGroupBox(Word(909), this);
    auto* zoom = new QGridLayout(zoomGroup);
    zoomTypes_->setObjectName("zoomType");
    starts_->setObjectName("startList");
    zoom->addWidget(new QLabel(Word(1314), this), 0, 0);
    zoom->addWidget(zoomTypes_, 0, 1);
    zoom->addWidget(starts_, 1, 1);
    zoom->setColumnStretch(1, 1);
    layout->addWidget(zoomGroup);

    userGroup_->setTitle(Word(1313));
    auto* user = new QGridLayout(userGroup_);
    user->addWidget(new QLabel(Word(910), this), 0, 0);
    // Pickers are found again only by these object names when they are set and read, so the names
    // here and below must match.
    user->addWidget(MakePicker(this, "userStartTime", true), 0, 1);
    user->addWidget(MakePicker(this, "userStartDate", false), 0, 2);
    user->addWidget(new QLabel(Word(911), this), 1, 0);
    user->addWidget(MakePicker(this, "userEndTime", true), 1, 1);
    user->addWidget(MakePicker(this, "userEndDate", false), 1, 2);
    minimumEdit_->setObjectName("userMinimum");
    maximumEdit_->setObjectName("userMaximum");
    user->addWidget(new QLabel(Word(912), this), 2, 0);
    user->addWidget(minimumEdit_, 2, 1);
    user->addWidget(unitsLabel(), 2, 2);
    user->addWidget(new QLabel(Word(913), this), 3, 0);
    user->addWidget(maximumEdit_, 3, 1);
    user->addWidget(unitsLabel(), 3, 2);
    layout->addWidget(userGroup_);

    auto* buttons = MakeDialogButtons(*this, Word(0), Word(1));
    layout->addWidget(buttons);

    // The date and time pickers of each end are set from the same seconds.
    SetDlgItemPickerSeconds(choice_.userStart, this, "userStartTime", true);
    SetDlgItemPickerSeconds(choice_.userStart, this, "userStartDate", false);
    SetDlgItemPickerSeconds(choice_.userEnd, this, "userEndTime", true);
    SetDlgItemPickerSeconds(choice_.userEnd, this, "userEndDate", false);
    minimumEdit_->setText(Fixed(shownMinimum_));
    maximumEdit_->setText(Fixed(shownMaximum_));
    fieldChecks_.Add(minimumEdit_, [this] { OnLimitLeft(minimumEdit_, shownMinimum_); });
    fieldChecks_.Add(maximumEdit_, [this] { OnLimitLeft(maximumEdit_, shownMaximum_); });

    // The type combo is filled first because FillStartCombo reads choice_.type. activated fires
    // only on user choice, so the setCurrentIndex calls inside the fill methods do not re-enter
    // the handlers.
    FillZoomTypeCombo();
    FillStartCombo();
    connect(zoomTypes_, &QComboBox::activated, this, [this] { OnZoomTypeChange(); });
    connect(starts_, &QComboBox::activated, this, [this] { OnStartChange(); });
}

QString CZoomDlg::Word(int number) const { return CodePageText(words_.GetText(number)); }

void CZoomDlg::FillZoomTypeCombo()
{
    zoomTypes_->clear();
    for (int type = 0; type < kZoomTypeCount; ++type) zoomTypes_->addItem(Word(kFirstZoomTypeWord + type), type);
    // findData gives -1 for a type outside 0 to 8, which leaves the combo with no selection.
    zoomTypes_->setCurrentIndex(zoomTypes_->findData(choice_.type));
}

void CZoomDlg::OnZoomTypeChange()
{
    choice_.type = zoomTypes_->currentData().toInt();
    FillStartCombo();
}

void CZoomDlg::FillStartCombo()
{
    starts_->clear();
    // Reset on every refill so no period from an earlier type survives; it stays -1 when no start
    // is listed, and OK then reports that no period exists.
    choice_.chosenStart = choice_.chosenEnd = -1;
    const bool periods = choice_.type >= zoomDayStarting && choice_.type <= zoomMonthStarting;
    starts_->setVisible(periods);
    if (periods) {
        for (int32_t start : BuildZoomStarts(choice_.type, dataStart_, dataEnd_)) {
            std::string text;
            window_.Labels().FormatDateText(start, text);
            starts_->addItem(CodePageText(text), start);
        }
        // The newest start is selected and its end derived here, because setCurrentIndex does not
        // fire activated.
        if (starts_->count() > 0) {
            starts_->setCurrentIndex(0);
            OnStartChange();
        }
    }
    // Runs on every refill so the user group's visibility follows the type and adjustSize fits the
    // dialog to the groups shown.
    EnableUserDefined();
}

void CZoomDlg::OnStartChange()
{
    // An empty list has index -1, which leaves the chosen period unset.
    if (starts_->currentIndex() < 0) return;
    choice_.chosenStart = starts_->currentData().toInt();
    choice_.chosenEnd = ZoomPeriodEnd(choice_.type, choice_.chosenStart);
}

void CZoomDlg::EnableUserDefined()
{
    const bool user = choice_.type == zoomUserDefined;
    userGroup_->setEnabled(user);
    userGroup_->setVisible(user);
    adjustSize();
}

void CZoomDlg::OnLimitLeft(QLineEdit* edit, float& limit)
{
    std::string text = CodePageBytes(edit->text());
    // A number outside the range leaves the kept limit unchanged without a prompt; the edit is
    // rewritten in either case, showing the kept value in the fixed format.
    const float value = ParseFloatText(text, kLimitRange, nullptr);
    if (value >= -kLimitRange && value <= kLimitRange) limit = value;
    edit->setText(Fixed(limit));
}

void CZoomDlg::accept()
{
    fieldChecks_.RunPending();
    // For other types, userStart and userEnd keep the clamped visible span set in the constructor.
    if (choice_.type == zoomUserDefined) {
        // Each end is the day's seconds from its date picker plus the time of day from its time
        // picker.
        choice_.userStart = GetDlgItemPickerDaySeconds(this, "userStartDate") +
                            GetDlgItemPickerTimeOfDay(this, "userStartTime");
        choice_.userEnd =
            GetDlgItemPickerDaySeconds(this, "userEndDate") + GetDlgItemPickerTimeOfDay(this, "userEndTime");
    }
    // Both limits go back to stored units, the units ZoomChoice and ApplyZoomChoice use.
    choice_.userMinimum = window_.Presentation().FromDisplayValue(shownMinimum_, slot_);
    choice_.userMaximum = window_.Presentation().FromDisplayValue(shownMaximum_, slot_);
    // CheckZoomChoice may reorder choice_ in place, so the stored choice is the ordered one.
    const ZoomCheck check = CheckZoomChoice(choice_, dataStart_, dataEnd_);
    // A missing period is reported alone and ends the check.
    if (check.noPeriod) {
        // Only a period type reaches here, so any type other than day or week means month.
        const int periodWord = choice_.type == zoomDayStarting ? kDayWord
                               : choice_.type == zoomWeekStarting ? kWeekWord
                                                                  : kMonthWord;
        ShowErrorMessage(prompts_, words_.GetText(kNoPeriodWord), {words_.GetText(periodWord)});
        return;
    }
    // The time and limit errors are shown one after another, so a single OK can report both.
    if (check.timeOutsideData) {
        std::string time, date;
        // FormatXText fills time, then date, while the message takes date, then time.
        window_.Labels().FormatXText(*check.timeOutsideData, time, date);
        prompts_.Error(FormatText(words_.GetText(1175), {date, time}), "Error");
    }
    if (check.equalLimits) prompts_.Error(words_.GetText(1176), "Error");
    if (!check.Accepted()) return;
    // Set only after every check passes, so a refused choice is never remembered for the next
    // opening.
    lastZoomType_ = choice_.type;
    QDialog::accept();
}
