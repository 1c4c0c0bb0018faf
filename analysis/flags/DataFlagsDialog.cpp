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
#include <algorithm>
#include <filesystem>
#include <optional>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/flags/DataFlags.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/DamagedFiles.h"
#include "datastore/services/Prompts.h"
#include "datastore/services/StagedFileSet.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"

namespace {

constexpr int kNotWrittenWord = 718;
constexpr int kCountMismatchWord = 722;
constexpr int kStatusUnreadableWord = 1500;
constexpr int kUnknownTimingWord = 1501;

// The ticked slots that show one channel, and the samples of its file each asks for.
struct ChannelChange {
    std::string dataPath;
    int64_t sampleCount = 0;
    std::vector<SampleIndexRange> ranges;
    std::string name;  // of the first slot
    bool staged = false;
};

// The data file path up to the dot of its file name's extension: the letter, number and piece
// that every channel of one logger file set shares.
std::string FileSetPrefix(const std::string& dataPath)
{
    const size_t slash = dataPath.find_last_of('/');
    const size_t dot = dataPath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return dataPath;
    return dataPath.substr(0, dot);
}

// The flag of the mark: red for bad data, yellow for highlighted samples.
QPixmap FlagPicture(uint16_t flagValue)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.drawLine(7, 4, 7, 29);
    p.setBrush(flagValue == dataFlagBad ? QColor(220, 30, 30) : QColor(250, 210, 0));
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.drawPolygon(QPolygon({QPoint(8, 4), QPoint(27, 10), QPoint(8, 17)}));
    return picture;
}

QDateTimeEdit* Picker(QWidget* parent, const char* name, int32_t seconds, bool timeFormat)
{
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

CDataFlagsDialog::CDataFlagsDialog(CGraphWnd& graph, int32_t regionStart, int32_t regionEnd, uint16_t flagValue,
                                   const CWordTable& words, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), graph_(graph), flagValue_(flagValue), words_(words), prompts_(prompts),
      list_(new QTreeWidget(this)), flag_(new QCheckBox(this))
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    const bool bad = flagValue == dataFlagBad;
    setWindowTitle(word(1412));
    auto* layout = new QVBoxLayout(this);

    auto* listFrame = new QGroupBox(word(1413), this);
    listFrame->setObjectName("1084");
    auto* listLayout = new QVBoxLayout(listFrame);
    list_->setObjectName("1211");
    list_->setColumnCount(1);
    list_->setHeaderLabels({word(853)});
    list_->setRootIsDecorated(false);
    list_->setMinimumHeight(list_->fontMetrics().lineSpacing() * 6);
    listLayout->addWidget(list_);
    layout->addWidget(listFrame);

    auto* regionFrame = new QGroupBox(word(1414), this);
    regionFrame->setObjectName("1244");
    auto* region = new QGridLayout(regionFrame);
    region->addWidget(new QLabel(word(910), regionFrame), 0, 0);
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
    explanation->setCursorPosition(0);
    explanation->setMinimumWidth(explanation->fontMetrics().horizontalAdvance(explanation->text()) + 8);
    flagLayout->addWidget(explanation, 1, 1);
    flagLayout->setColumnStretch(1, 1);
    layout->addWidget(flagFrame);
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); }));

    FillSeriesList();
    const CGraphSeries* active = graph_.Plot().GetSeries(-1);
    const std::optional<FileSampleTiming> timing = active ? FileSampleTimingOf(*active) : std::nullopt;
    if (timing) {
        const auto range = FileSamplesInRegion(*timing, regionStart, regionEnd);
        flag_->setChecked(range && AnyFlagSet(active->Values().status, *range, flagValue));
    }
}

void CDataFlagsDialog::FillSeriesList()
{
    const CGraphSeries* active = graph_.Plot().GetSeries(-1);
    if (!active) return;
    const std::string prefix = FileSetPrefix(active->Channel().dataPath);
    for (int slot : graph_.Plot().Order()) {
        if (slot < 0 || std::find(listedSlots_.begin(), listedSlots_.end(), slot) != listedSlots_.end()) continue;
        const CGraphSeries* series = graph_.Plot().GetSeries(slot);
        if (!series || !series->Channel().ReadFromLoggerChannel()) continue;
        if (!EqualFolded(FileSetPrefix(series->Channel().dataPath), prefix)) continue;
        auto* row = new QTreeWidgetItem(list_, {CodePageText(FormatText("%d - %s", {slot + 1, series->Values().name}))});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, listedSlots_.empty() ? Qt::Checked : Qt::Unchecked);
        listedSlots_.push_back(slot);
    }
}

void CDataFlagsDialog::ReadRegion(int32_t& start, int32_t& end) const
{
    start = GetDlgItemPickerTimeOfDay(this, "1062") + GetDlgItemPickerDaySeconds(this, "1065");
    end = GetDlgItemPickerTimeOfDay(this, "1063") + GetDlgItemPickerDaySeconds(this, "1066");
    if (end < start) start = end;
}

void CDataFlagsDialog::OnOK()
{
    int32_t start = 0, end = 0;
    ReadRegion(start, end);
    const CGraphSeries* active = graph_.Plot().GetSeries(-1);
    if (!active) {
        reject();
        return;
    }
    // A channel shown in several slots is written once, with what all of them ask.
    std::vector<ChannelChange> channels;
    std::vector<std::pair<int, size_t>> slotChannels;  // in list order
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (list_->topLevelItem(row)->checkState(0) != Qt::Checked) continue;
        const int slot = listedSlots_[size_t(row)];
        const CGraphSeries* series = graph_.Plot().GetSeries(slot);
        if (!series) continue;
        const std::optional<FileSampleTiming> timing = FileSampleTimingOf(*series);
        if (!timing) {
            prompts_.Error(FormatText(words_.GetText(kUnknownTimingWord), {series->Values().name}), "Error");
            return;
        }
        const auto range = FileSamplesInRegion(*timing, start, end);
        if (!range) continue;
        const std::string dataPath = ResolveExistingPath(series->Channel().dataPath);
        auto channel = std::find_if(channels.begin(), channels.end(),
                                    [&](const ChannelChange& c) { return c.dataPath == dataPath; });
        if (channel == channels.end()) {
            channels.push_back({dataPath, timing->count, {}, series->Values().name});
            channel = channels.end() - 1;
        } else if (channel->sampleCount != timing->count) {
            // Read from the file at another length: its flags cannot serve both.
            prompts_.Error(FormatText(words_.GetText(kCountMismatchWord),
                                      {series->Values().name, channel->sampleCount, timing->count}),
                           "Error");
            continue;
        }
        channel->ranges.push_back(*range);
        slotChannels.emplace_back(slot, size_t(channel - channels.begin()));
    }

    CStagedFileSet staged(std::filesystem::path(active->Channel().dataPath).parent_path().string());
    bool written = false;
    for (ChannelChange& channel : channels) {
        const FlagWriteResult result =
            ApplyFlags(channel.dataPath, channel.sampleCount, channel.ranges, flagValue_, flag_->isChecked(), staged);
        if (result.result == FlagWriteResult::statusUnreadable) {
            prompts_.Error(FormatText(words_.GetText(kStatusUnreadableWord), {channel.name}) + "\n" +
                               DamagedFileLine(result.damage, words_),
                           "Error");
            return;
        }
        if (result.result == FlagWriteResult::countMismatch) {
            prompts_.Error(FormatText(words_.GetText(kCountMismatchWord),
                                      {channel.name, result.statusCount, channel.sampleCount}),
                           "Error");
            continue;
        }
        written = true;
        channel.staged = result.result == FlagWriteResult::staged;
    }
    if (written && !staged.Commit()) {
        prompts_.Error(FormatText(words_.GetText(kNotWrittenWord), {staged.FailedPath(), staged.ErrorText()}), "Error");
        return;
    }
    changed_.clear();
    for (const auto& [slot, channel] : slotChannels)
        if (channels[channel].staged) changed_.push_back(slot);
    accept();
}
