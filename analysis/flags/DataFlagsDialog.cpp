/*
 * Dialog that flags a time region of the series sharing the active series' logger file set. It
 * lists those series as checkable rows and shows the region in time and date pickers. A check box
 * chooses between setting and clearing the flag. OnOK reads the ticked rows and the pickers and
 * hands them to FlagRegion. The dialog closes only when that call succeeds, and it keeps the
 * changed slots for the caller.
 */
#include "analysis/flags/DataFlagsDialog.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/flags/DataFlags.h"
#include "analysis/flags/RegionFlagging.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// The flag of the mark: red for bad data, yellow for highlighted samples.
QPixmap FlagPicture(uint16_t flagValue)
{
    // A 32-pixel transparent square holding a pole and a triangular pennant in the flag's colour.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.drawLine(7, 4, 7, 29);
    // Any value other than the bad-data flag is drawn yellow.
    p.setBrush(flagValue == dataFlagBad ? QColor(220, 30, 30) : QColor(250, 210, 0));
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.drawPolygon(QPolygon({QPoint(8, 4), QPoint(27, 10), QPoint(8, 17)}));
    return picture;
}

QDateTimeEdit* Picker(QWidget* parent, const char* name, int32_t seconds, bool timeFormat)
{
    // Date pickers show a day-month-year format with a calendar. Time pickers keep the widget's
    // default format.
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(name);
    if (!timeFormat) {
        picker->setDisplayFormat("dd/MM/yyyy");
        picker->setCalendarPopup(true);
    }
    SetPickerFromSeconds(seconds, picker, timeFormat);
    return picker;
}

}  // namespace

CDataFlagsDialog::CDataFlagsDialog(const PlotState& plot, int32_t regionStart, int32_t regionEnd, uint16_t flagValue,
                                   const CWordTable& words, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), plot_(plot), flagValue_(flagValue), words_(words), prompts_(prompts),
      list_(new QTreeWidget(this)), flag_(new QCheckBox(this))
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    const bool bad = flagValue == dataFlagBad;
    setWindowTitle(word(1412));
    auto* layout = new QVBoxLayout(this);

    auto* listFrame = new QGroupBox(word(1413), this);
    // The widgets carry numbered object names; the pickers are read back by name in ReadRegion.
    listFrame->setObjectName("1084");
    auto* listLayout = new QVBoxLayout(listFrame);
    list_->setObjectName("1211");
    list_->setColumnCount(1);
    list_->setHeaderLabels({word(853)});
    list_->setRootIsDecorated(false);
    // The list is kept tall enough for about six rows.
    list_->setMinimumHeight(list_->fontMetrics().lineSpacing() * 6);
    listLayout->addWidget(list_);
    layout->addWidget(listFrame);

    auto* regionFrame = new QGroupBox(word(1414), this);
    regionFrame->setObjectName("1244");
    auto* region = new QGridLayout(regionFrame);
    region->addWidget(new QLabel(word(910), regionFrame), 0, 0);
    // Start and end each get a time-of-day picker and a date picker set from the same seconds
    // value. ReadRegion adds the two back together.
    region->addWidget(Picker(regionFrame, "1062", regionStart, true), 0, 1);
    region->addWidget(Picker(regionFrame, "1065", regionStart, false), 0, 2);
    region->addWidget(new QLabel(word(911), regionFrame), 1, 0);
    region->addWidget(Picker(regionFrame, "1063", regionEnd, true), 1, 1);
    region->addWidget(Picker(regionFrame, "1066", regionEnd, false), 1, 2);
    layout->addWidget(regionFrame);

    auto* flagFrame = new QGroupBox(word(1415), this);
    flagFrame->setObjectName("1242");
    auto* flagLayout = new QGridLayout(flagFrame);
    auto* icon = new QLabel(flagFrame);
    icon->setObjectName("1267");
    icon->setPixmap(FlagPicture(flagValue));
    flagLayout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    flag_->setObjectName("1243");
    flag_->setText(word(bad ? 1416 : 1419));
    flagLayout->addWidget(flag_, 0, 1);
    auto* explanation = new QLineEdit(word(bad ? 1418 : 1420), flagFrame);
    explanation->setObjectName("1266");
    explanation->setReadOnly(true);
    explanation->setFrame(false);
    // Cursor at 0 so the start of the explanation shows. The minimum width fits the whole text
    // plus a small margin.
    explanation->setCursorPosition(0);
    explanation->setMinimumWidth(explanation->fontMetrics().horizontalAdvance(explanation->text()) + 8);
    flagLayout->addWidget(explanation, 1, 1);
    flagLayout->setColumnStretch(1, 1);
    layout->addWidget(flagFrame);
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); }));

    FillSeriesList();
    // The box starts ticked when the active series already holds the flag in the region. OK with
    // the box ticked sets the flag, and OK with it unticked clears it.
    flag_->setChecked(ActiveRegionFlagged(plot, regionStart, regionEnd, flagValue));
}

void CDataFlagsDialog::FillSeriesList()
{
    // The slots are kept so that each list row index maps back to its slot in OnOK.
    listedSlots_ = SlotsOfActiveFileSet(plot_);
    for (int slot : listedSlots_) {
        const std::string& name = plot_.GetSeriesValues(slot)->name;
        auto* row = new QTreeWidgetItem(list_, {CodePageText(FormatText("%d - %s", {slot + 1, name}))});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // Only the first row added starts ticked.
        row->setCheckState(0, list_->topLevelItemCount() == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void CDataFlagsDialog::ReadRegion(int32_t& start, int32_t& end) const
{
    // Each end is the day's seconds from the date picker plus the seconds of the time picker.
    start = GetDlgItemPickerTimeOfDay(this, "1062") + GetDlgItemPickerDaySeconds(this, "1065");
    end = GetDlgItemPickerTimeOfDay(this, "1063") + GetDlgItemPickerDaySeconds(this, "1066");
    // An end before the start leaves an empty-width region at the end instant.
    if (end < start) start = end;
}

void CDataFlagsDialog::OnOK()
{
    int32_t start = 0, end = 0;
    ReadRegion(start, end);
    // Without an active series the dialog closes with nothing changed.
    if (!plot_.GetSeries(-1)) {
        reject();
        return;
    }
    std::vector<int> ticked;
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->checkState(0) == Qt::Checked) ticked.push_back(listedSlots_[size_t(row)]);
    std::optional<std::vector<int>> changed =
        FlagRegion(plot_, ticked, start, end, flagValue_, flag_->isChecked(), words_, prompts_);
    // A failure has already been told through the prompts; returning without accept keeps the
    // dialog open.
    if (!changed) return;
    changed_ = std::move(*changed);
    accept();
}
