/*
 * Dialog showing a series' true first and last times, interval and count. It edits a new start
 * time, a daily window and an averaging interval for that series. In a high-rate window,
 * hundredths fields and separators are shown. The number fields are kept in fields_ and checked
 * through CLeaveFieldChecks when the user leaves them. accept runs the pending checks, joins the
 * averaging parts into one rate and reads the pickers. It then passes a TimesRequest to ApplyTimes
 * and keeps the result in changed_.
 */
#include "analysis/graphoptions/TimesDlg.h"

#include "analysis/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/graphoptions/FieldChecks.h"
#include "analysis/graphoptions/PickerFields.h"
#include "datastore/services/Prompts.h"
#include "datastore/time/DateText.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"

namespace {

QString Text(const std::string& bytes) { return CodePageText(bytes); }

// Hours, minutes and seconds of a duration; hours go past 23.
std::string DurationText(int64_t seconds)
{
    // Hours are not wrapped at 24: 90061 seconds gives "25:01:01".
    return FormatText("%02lld:%02lld:%02lld", {seconds / 3600, seconds / 60 % 60, seconds % 60});
}

QLabel* Separator(const char* text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

CTimesDlg::CTimesDlg(CGraphWnd& window, CGraphSeries& series, const CWordTable& words, IPrompts& prompts,
                     QWidget* parent)
    : QDialog(parent), window_(window), series_(series), words_(words), prompts_(prompts),
      highRate_(window.Plot().xAxisMode == 1), newTimes_(new QGroupBox(this)), reference_(new QComboBox(this)),
      windowGroup_(new QGroupBox(this)), windowCheck_(new QCheckBox(this)), rateGroup_(new QGroupBox(this)),
      rateCheck_(new QCheckBox(this)), windowFields_(new QWidget(this)), rateFields_(new QWidget(this))
{
    const SeriesValues& values = series.Values();
    const ChannelSetup& channel = series.Channel();
    const SampleRateParts rate = SplitSampleRate(channel.averagingInterval, highRate_);
    // fields_ holds the averaging parts and then the start hundredths, in the same order as
    // edits_. The start hundredths are zero outside a high-rate window.
    fields_ = {rate.hours, rate.minutes, rate.seconds, rate.hundredths, highRate_ ? values.firstSampleHundredths : 0};

    setWindowTitle(Word(968));
    auto* layout = new QVBoxLayout(this);

    // The true times.
    const TrueTiming timing = TrueTimingOf(values, channel);
    auto timeText = [&](TimeWithHundredths t) {
        std::string time, date;
        FormatTimeOfDay(t.seconds, time);
        window.Labels().FormatDateText(t.seconds, date);
        // A high-rate time shows two-digit hundredths after the seconds.
        if (highRate_) return FormatText("%s.%02ld    %s", {time, long(t.hundredths), date});
        return FormatText("%s    %s", {time, date});
    };
    // A high-rate interval counts hundredths: 12345 gives DurationText(123), "00:02:03", followed
    // by ".45".
    std::string rateText = DurationText(highRate_ ? timing.interval / 100 : timing.interval);
    if (highRate_) rateText += FormatText(".%02ld", {long(timing.interval % 100)});
    auto* dataGroup = new QGroupBox(Word(969), this);
    auto* data = new QGridLayout(dataGroup);
    // Each row pairs the number of a label text with its value. The value labels are named data0
    // to data3 in row order.
    const std::pair<int, std::string> rows[] = {
        {970, timeText(FirstValueTime(values, timing, highRate_))},
        {971, timeText(LastValueTime(values, timing, highRate_))},
        {172, rateText},
        {891, FormatText("%ld", {long(timing.count)})},
    };
    int row = 0;
    for (const auto& [word, text] : rows) {
        data->addWidget(new QLabel(Word(word), this), row, 0);
        auto* shown = new QLabel(Text(text), this);
        shown->setObjectName(QString("data%1").arg(row));
        data->addWidget(shown, row++, 1);
    }
    data->setColumnStretch(1, 1);
    layout->addWidget(dataGroup);

    // A new start.
    newTimes_->setTitle(Word(972));
    newTimes_->setCheckable(true);
    newTimes_->setObjectName("adjustStart");
    auto* start = new QHBoxLayout(newTimes_);
    reference_->setObjectName("reference");
    // Item data 0 means the new time is the first value's time, and 1 means the last value's time;
    // accept reads this back.
    reference_->addItem(Word(970), 0);
    reference_->addItem(Word(971), 1);
    start->addWidget(reference_);
    start->addWidget(MakePicker(this, "startTime", true));
    auto* startDot = Separator(".", this);
    // The start hundredths edit sits between the start time picker and the start date picker,
    // after a dot.
    edits_[startHundredths] = new QLineEdit(this);
    start->addWidget(startDot);
    start->addWidget(edits_[startHundredths]);
    start->addWidget(MakePicker(this, "startDate", false));
    layout->addWidget(newTimes_);

    // The daily window.
    windowGroup_->setTitle(Word(939));
    auto* windowLayout = new QVBoxLayout(windowGroup_);
    windowCheck_->setText(Word(940));
    windowCheck_->setObjectName("dailyWindow");
    windowLayout->addWidget(windowCheck_);
    auto* windowRow = new QHBoxLayout(windowFields_);
    windowRow->setContentsMargins(0, 0, 0, 0);
    windowRow->addWidget(new QLabel(Word(941), this));
    windowRow->addWidget(MakePicker(this, "windowStart", true));
    windowRow->addWidget(MakePicker(this, "windowEnd", true));
    windowRow->addStretch(1);
    windowLayout->addWidget(windowFields_);
    layout->addWidget(windowGroup_);

    // Averaging.
    rateGroup_->setTitle(Word(1249));
    auto* rateLayout = new QVBoxLayout(rateGroup_);
    rateCheck_->setText(Word(172));
    rateCheck_->setObjectName("averaging");
    rateLayout->addWidget(rateCheck_);
    auto* rateRow = new QHBoxLayout(rateFields_);
    rateRow->setContentsMargins(0, 0, 0, 0);
    const char* names[] = {"hours", "minutes", "seconds", "hundredths"};
    const char* separators[] = {":", ":", "."};
    for (int f = rateHours; f <= rateHundredths; ++f) {
        edits_[size_t(f)] = new QLineEdit(this);
        edits_[size_t(f)]->setObjectName(names[f]);
        rateRow->addWidget(edits_[size_t(f)]);
        if (f < rateHundredths) {
            QLabel* separator = Separator(separators[f], this);
            rateRow->addWidget(separator);
            // The dot before the hundredths field shows only in a high-rate window.
            if (f == rateSeconds) separator->setVisible(highRate_);
        }
    }
    rateRow->addStretch(1);
    rateLayout->addWidget(rateFields_);
    layout->addWidget(rateGroup_);
    edits_[startHundredths]->setObjectName("startHundredths");

    auto* help = new QPlainTextEdit(Word(1383), this);
    help->setReadOnly(true);
    help->setFixedHeight(help->fontMetrics().lineSpacing() * 3 + 12);
    layout->addWidget(help);

    auto* buttons = MakeDialogButtons(*this, Word(0), Word(1));
    layout->addWidget(buttons);

    // Field widths and values.
    const QFontMetrics metrics(font());
    for (int f = 0; f < fieldCount; ++f) {
        QLineEdit* edit = edits_[size_t(f)];
        // The hours field takes five characters and every other field takes two. The fixed width
        // fits one extra digit plus a margin.
        const int width = f == rateHours ? 5 : 2;
        edit->setMaxLength(width);
        edit->setFixedWidth(metrics.horizontalAdvance(QString(width + 1, '0')) + 12);
        // Values are shown with at least two digits, so 7 shows as "07".
        edit->setText(QString::fromStdString(FormatText("%02d", {fields_[size_t(f)]})));
        // Each field is checked when the user leaves it, and again by RunPending before accept if
        // it changed since.
        fieldChecks_.Add(edit, [this, f] { OnFieldLeft(f); });
    }
    // Outside a high-rate window the hundredths fields and the start dot are hidden.
    for (QWidget* hundredths : {static_cast<QWidget*>(edits_[startHundredths]), static_cast<QWidget*>(startDot),
                                static_cast<QWidget*>(edits_[rateHundredths])})
        hundredths->setVisible(highRate_);

    // A high-rate series starts from its first sample's second; any other series starts from its
    // start value.
    const int32_t startSeconds = highRate_ ? values.firstSampleSeconds : values.start;
    SetDlgItemPickerSeconds(startSeconds, this, "startTime", true);
    SetDlgItemPickerSeconds(startSeconds, this, "startDate", false);
    SetDlgItemPickerSeconds(channel.dailyWindowStart, this, "windowStart", true);
    SetDlgItemPickerSeconds(channel.dailyWindowEnd, this, "windowEnd", true);
    newTimes_->setChecked(channel.startAdjustOn != 0);
    windowCheck_->setChecked(channel.dailyWindowOn != 0);
    rateCheck_->setChecked(channel.averagingOn != 0);
    // Called once before the toggles are connected, so the groups start in the right enabled
    // state.
    EnableSampleRate();
    EnableDailyWindow();
    connect(windowCheck_, &QCheckBox::toggled, this, [this] { EnableDailyWindow(); });
    connect(rateCheck_, &QCheckBox::toggled, this, [this] { EnableSampleRate(); });
}

QString CTimesDlg::Word(int number) const { return CodePageText(words_.GetText(number)); }

void CTimesDlg::EnableDailyWindow()
{
    // The whole group is disabled when the channel's rateSwitch2 is zero. Its fields are enabled
    // only when it is also ticked.
    const bool allowed = series_.Channel().rateSwitch2 != 0;
    windowGroup_->setEnabled(allowed);
    windowFields_->setEnabled(allowed && windowCheck_->isChecked());
}

void CTimesDlg::EnableSampleRate()
{
    // The same rule as the daily window, using rateSwitch1 for averaging.
    const bool allowed = series_.Channel().rateSwitch1 != 0;
    rateGroup_->setEnabled(allowed);
    rateFields_->setEnabled(allowed && rateCheck_->isChecked());
}

void CTimesDlg::OnFieldLeft(int field)
{
    QLineEdit* edit = edits_[size_t(field)];
    // The hours limit comes from MaxRateHours; minutes and seconds allow 59 and both hundredths
    // fields allow 99.
    const long most = field == rateHours ? MaxRateHours(highRate_) : field == rateMinutes || field == rateSeconds ? 59 : 99;
    const std::string text = CodePageBytes(edit->text());
    const std::optional<long> value = CheckIntText(text, field == rateHours ? 5 : 2, 0, most);
    // A refused entry leaves the last kept value in fields_.
    if (value) fields_[size_t(field)] = int32_t(*value);
    // The field is rewritten with the kept value before any message, so the box shows what will be
    // used.
    edit->setText(QString::fromStdString(FormatText("%02d", {fields_[size_t(field)]})));
    if (!value) RefuseIntText(prompts_, words_.GetText(547), text, 0, most);
}

void CTimesDlg::accept()
{
    // Fields typed into but not yet left are checked first, so fields_ holds their checked values.
    fieldChecks_.RunPending();
    // Averaging counts only while its group is enabled and ticked.
    const bool averaging = rateCheck_->isEnabled() && rateCheck_->isChecked();
    const SampleRateParts parts{fields_[rateHours], fields_[rateMinutes], fields_[rateSeconds],
                                highRate_ ? fields_[rateHundredths] : 0};
    const std::optional<int32_t> rate = JoinSampleRate(parts, highRate_);
    if (!rate) return;  // the hours field keeps rates inside the count
    // Averaging needs a rate above zero. The lowest shown field is refused with a range starting
    // at 1 and gets the focus, and the dialog stays open.
    if (averaging && *rate == 0) {
        const RateField field = highRate_ ? rateHundredths : rateSeconds;
        RefuseIntText(prompts_, words_.GetText(547), CodePageBytes(edits_[field]->text()), 1, field == rateSeconds ? 59 : 99);
        edits_[field]->setFocus();
        return;
    }
    TimesRequest request;
    request.averagingOn = averaging;
    request.averagingInterval = *rate;
    request.dailyWindowOn = windowCheck_->isEnabled() && windowCheck_->isChecked();
    request.windowStart = GetDlgItemPickerTimeOfDay(this, "windowStart");
    request.windowEnd = GetDlgItemPickerTimeOfDay(this, "windowEnd");
    request.startAdjustOn = newTimes_->isChecked();
    // The new start is the date picker's day seconds plus the time of day, with the start
    // hundredths only in a high-rate window.
    request.newTime = {GetDlgItemPickerDaySeconds(this, "startDate") + GetDlgItemPickerTimeOfDay(this, "startTime"),
                       highRate_ ? fields_[startHundredths] : 0};
    request.newTimeIsLastValue = reference_->currentData().toInt() == 1;
    // ApplyTimes works on the window's plot and events, using the daylight changes from the series
    // settings, and its result is kept in changed_ for the caller.
    changed_ = ApplyTimes(window_.Plot(), window_.Events(), window_.GetSeriesSettings().daylightChanges, series_,
                          request);
    QDialog::accept();
}
