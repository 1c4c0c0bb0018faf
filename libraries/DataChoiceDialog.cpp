/*
 * Builds the dialog that picks the data to open: three tabs above a shared box of channel, period,
 * data kind, averaging and window controls. The constructor builds every widget, loads the
 * incoming request into them with ShowRequest, and then shows the tab that matches the incoming
 * kind. Signals chain the refills: a zone change refills a site list, a site change refills the
 * channels (and the file sets on the file tab), and each selection change calls UpdateOk. UpdateOk
 * enables OK only while the current tab has a selection. accept writes the controls back into
 * request_ and kind_, and for a file also into result_.
 */
#include "libraries/DataChoiceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVBoxLayout>

#include "datastore/loading/SiteDataLoader.h"
#include "libraries/GuiText.h"

namespace {

// Indices into the word table, passed to LibraryWord for the captions, labels and button texts.
constexpr int kWordOk = 0;
constexpr int kWordCancel = 1;
constexpr int kWordAllChannels = 131;
constexpr int kWordChannel = 386;
constexpr int kWordCaption = 429;
constexpr int kWordSiteTab = 430;
constexpr int kWordFunctionTab = 431;
constexpr int kWordFileTab = 432;
constexpr int kWordZone = 433;
constexpr int kWordSites = 434;
constexpr int kWordChannelLabel = 435;
constexpr int kWordPeriod = 436;
constexpr int kWordDays = 437;
constexpr int kWordUpTo = 438;
constexpr int kWordDataKinds = 439;
constexpr int kWordAveraging = 440;
constexpr int kWordWindow = 441;
constexpr int kWordWindowTo = 442;
constexpr int kWordGroup = 443;
constexpr int kWordDefaultGroup = 444;
constexpr int kWordSets = 445;
constexpr int kWordFileSets = 446;
constexpr int kWordWatch = 447;
constexpr int kWordAnnotations = 448;

// Period types 0 to 7 in order.
constexpr int kPeriodWords[] = {520, 523, 521, 524, 522, 525, 449, 450};
// Period type 6 uses both the count and the reference date, and 7 uses only the count. Type 9
// arrives in requests, is shown as 6, and survives StorePeriod while 6 stays selected.
constexpr int kDaysUpToDate = 6;
constexpr int kLastDaysOfData = 7;
constexpr int kLoadedAsDaysUpToDate = 9;

// Parallel arrays: check box k is labelled kKindLetters[k] and stands for kKindBits[k], so their
// order must stay the same.
const char* const kKindLetters[] = {"A", "M", "U", "I"};
constexpr uint16_t kKindBits[] = {kDataKindA, kDataKindM, kDataKindU, kDataKindI};

QString EntryText(const CatalogEntry& entry)
{
    // Either the code alone or the code, two spaces and the name.
    return entry.name.empty() ? BytesToQString(entry.code)
                              : BytesToQString(entry.code) + "  " + BytesToQString(entry.name);
}

void FillCatalogList(QListWidget* list, const std::vector<CatalogEntry>& entries, const std::string& select)
{
    // Each item keeps its code under Qt::UserRole for SelectedCode. The select code must match
    // exactly, case included; with no match no item is current, and UpdateOk then leaves OK
    // disabled.
    list->clear();
    for (const CatalogEntry& entry : entries) {
        auto* item = new QListWidgetItem(EntryText(entry), list);
        item->setData(Qt::UserRole, QString::fromStdString(entry.code));
        if (entry.code == select) list->setCurrentItem(item);
    }
}

std::string SelectedCode(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // Empty when the list has no current item.
    return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

// Seconds since 1970 of a date, as the system's time convention counts them.
int32_t DateSeconds(const QDate& date) { return int32_t(QDate(1970, 1, 1).daysTo(date) * 86400); }
// Integer division drops the time of day: 90000 seconds gives 2 January 1970.
QDate SecondsDate(int32_t seconds) { return QDate(1970, 1, 1).addDays(seconds / 86400); }

// 01:30:15 gives 5415, and SecondsTime clamps its input to one day, 0 to 86399.
int32_t TimeSeconds(const QTime& time) { return time.msecsSinceStartOfDay() / 1000; }
QTime SecondsTime(int32_t seconds) { return QTime(0, 0).addSecs(std::clamp(seconds, 0, 86399)); }

QSpinBox* Spin(int maximum, int value, const char* name)
{
    auto* spin = new QSpinBox;
    spin->setRange(0, maximum);
    // The value is clamped into 0..maximum, so an out-of-range stored value shows as the nearest
    // limit.
    spin->setValue(std::clamp(value, 0, maximum));
    spin->setObjectName(name);
    return spin;
}

}  // namespace

CDataChoiceDialog::CDataChoiceDialog(const CWordTable& words, const CDataChoiceCatalog& catalog, DataRequestKind kind,
                                     const DataRequest& request, int32_t flags, QWidget* parent)
    : QDialog(parent), words_(words), catalog_(catalog), zones_(catalog.Zones()), kind_(kind), request_(request)
{
    setWindowTitle(LibraryWord(words_, kWordCaption));
    // Set before MakeFileTab runs, because the annotations box takes its first state from these
    // flags.
    result_.flags = flags;

    tabs_ = new QTabWidget;
    tabs_->setObjectName("tabs");
    tabs_->addTab(MakeSiteTab(), LibraryWord(words_, kWordSiteTab));
    tabs_->addTab(MakeFunctionTab(), LibraryWord(words_, kWordFunctionTab));
    tabs_->addTab(MakeFileTab(), LibraryWord(words_, kWordFileTab));

    auto* buttons = new QDialogButtonBox;
    // ok_ stays null while the tabs are built, so UpdateOk calls raised during construction return
    // at once.
    ok_ = buttons->addButton(LibraryWord(words_, kWordOk), QDialogButtonBox::AcceptRole);
    ok_->setObjectName("ok");
    ok_->setDefault(true);
    buttons->addButton(LibraryWord(words_, kWordCancel), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(MakePeriodBox());
    layout->addWidget(buttons);

    // Runs only after every widget exists, because setting the zone combos fires the site refills.
    ShowRequest();
    if (kind_ == kKindFunctionSet || kind_ == kKindFunctionGroupSet) tabs_->setCurrentIndex(functionTab);
    else if (kind_ == kKindFile || kind_ == kKindFileAlike) tabs_->setCurrentIndex(fileTab);
    else tabs_->setCurrentIndex(siteTab);
    // Connected only after the first tab is chosen. The first tab added is already current, so
    // setting index 0 emits nothing, and the two calls below do the first fill.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        FillChannels();
        UpdateOk();
    });
    FillChannels();
    UpdateOk();
}

int CDataChoiceDialog::CurrentTab() const { return tabs_->currentIndex(); }
void CDataChoiceDialog::SetCurrentTab(int tab) { tabs_->setCurrentIndex(tab); }

QWidget* CDataChoiceDialog::MakeSiteTab()
{
    auto* page = new QWidget;
    siteZone_ = new QComboBox;
    siteZone_->setObjectName("siteZone");
    sites_ = new QListWidget;
    sites_->setObjectName("sites");
    auto* form = new QFormLayout(page);
    form->addRow(LibraryWord(words_, kWordZone), siteZone_);
    form->addRow(LibraryWord(words_, kWordSites), sites_);
    // Items are added before the connection, so filling the combo triggers no refill; ShowRequest
    // does the first one.
    for (const CatalogEntry& zone : zones_)
        siteZone_->addItem(EntryText(zone), QString::fromStdString(zone.code));
    connect(siteZone_, &QComboBox::currentIndexChanged, this, [this] { FillSites(siteZone_, sites_); });
    connect(sites_, &QListWidget::currentItemChanged, this, [this] {
        FillChannels();
        UpdateOk();
    });
    // A double click goes through accept, which checks the selection again.
    connect(sites_, &QListWidget::itemDoubleClicked, this, &CDataChoiceDialog::accept);
    return page;
}

QWidget* CDataChoiceDialog::MakeFunctionTab()
{
    auto* page = new QWidget;
    functionGroup_ = new QComboBox;
    functionGroup_->setObjectName("functionGroup");
    // The default group carries an empty code, which FunctionSets reads as the data folder's
    // default function folder.
    functionGroup_->addItem(LibraryWord(words_, kWordDefaultGroup), QString());
    for (const std::string& group : catalog_.FunctionGroups())
        functionGroup_->addItem(BytesToQString(group), QString::fromStdString(group));
    functionSets_ = new QListWidget;
    functionSets_->setObjectName("functionSets");
    auto* form = new QFormLayout(page);
    form->addRow(LibraryWord(words_, kWordGroup), functionGroup_);
    form->addRow(LibraryWord(words_, kWordSets), functionSets_);
    connect(functionGroup_, &QComboBox::currentIndexChanged, this, &CDataChoiceDialog::FillFunctionSets);
    connect(functionSets_, &QListWidget::currentItemChanged, this, &CDataChoiceDialog::UpdateOk);
    connect(functionSets_, &QListWidget::itemDoubleClicked, this, &CDataChoiceDialog::accept);
    return page;
}

QWidget* CDataChoiceDialog::MakeFileTab()
{
    auto* page = new QWidget;
    fileZone_ = new QComboBox;
    fileZone_->setObjectName("fileZone");
    for (const CatalogEntry& zone : zones_)
        fileZone_->addItem(EntryText(zone), QString::fromStdString(zone.code));
    fileSites_ = new QListWidget;
    fileSites_->setObjectName("fileSites");
    fileSetList_ = new QListWidget;
    fileSetList_->setObjectName("fileSets");
    watchFile_ = new QCheckBox(LibraryWord(words_, kWordWatch));
    watchFile_->setObjectName("watchFile");
    annotations_ = new QCheckBox(LibraryWord(words_, kWordAnnotations));
    annotations_->setObjectName("annotations");
    // The watch box always starts unchecked, and annotations starts from the incoming flags.
    annotations_->setChecked(result_.flags & DataRequestResult::kReadAnnotations);
    auto* form = new QFormLayout(page);
    form->addRow(LibraryWord(words_, kWordZone), fileZone_);
    form->addRow(LibraryWord(words_, kWordSites), fileSites_);
    form->addRow(LibraryWord(words_, kWordFileSets), fileSetList_);
    form->addRow(watchFile_);
    form->addRow(annotations_);
    connect(fileZone_, &QComboBox::currentIndexChanged, this, [this] { FillSites(fileZone_, fileSites_); });
    connect(fileSites_, &QListWidget::currentItemChanged, this, [this] {
        // The file sets are refilled before the channels, and both use the selected file site.
        FillFileSets();
        FillChannels();
    });
    connect(fileSetList_, &QListWidget::currentItemChanged, this, &CDataChoiceDialog::UpdateOk);
    connect(fileSetList_, &QListWidget::itemDoubleClicked, this, &CDataChoiceDialog::accept);
    return page;
}

QWidget* CDataChoiceDialog::MakePeriodBox()
{
    auto* box = new QWidget;
    channel_ = new QComboBox;
    channel_->setObjectName("channel");
    periodType_ = new QComboBox;
    periodType_->setObjectName("periodType");
    for (int type = 0; type < int(std::size(kPeriodWords)); ++type) periodType_->addItem(LibraryWord(words_, kPeriodWords[type]), type);
    // The count starts at 1 and can never go below 1.
    count_ = Spin(9999, 1, "count");
    count_->setMinimum(1);
    referenceDate_ = new QDateEdit;
    referenceDate_->setObjectName("referenceDate");
    referenceDate_->setCalendarPopup(true);
    referenceDate_->setDateRange(QDate(1970, 1, 2), QDate(2037, 12, 31));
    auto* period = new QHBoxLayout;
    period->addWidget(periodType_);
    period->addWidget(new QLabel(LibraryWord(words_, kWordDays)));
    period->addWidget(count_);
    period->addWidget(new QLabel(LibraryWord(words_, kWordUpTo)));
    period->addWidget(referenceDate_);

    auto* kinds = new QHBoxLayout;
    for (const char* letter : kKindLetters) {
        auto* check = new QCheckBox(letter);
        check->setObjectName(QString("kind") + letter);
        dataKinds_.push_back(check);
        kinds->addWidget(check);
    }
    kinds->addStretch();

    averaging_ = new QCheckBox(LibraryWord(words_, kWordAveraging));
    averaging_->setObjectName("averaging");
    averageHours_ = Spin(23, 0, "averageHours");
    averageMinutes_ = Spin(59, 0, "averageMinutes");
    averageSeconds_ = Spin(59, 0, "averageSeconds");
    auto* averaging = new QHBoxLayout;
    averaging->addWidget(averaging_);
    averaging->addWidget(averageHours_);
    averaging->addWidget(averageMinutes_);
    averaging->addWidget(averageSeconds_);
    averaging->addStretch();

    window_ = new QCheckBox(LibraryWord(words_, kWordWindow));
    window_->setObjectName("window");
    windowStart_ = new QTimeEdit;
    windowStart_->setObjectName("windowStart");
    windowStart_->setDisplayFormat("HH:mm:ss");
    windowEnd_ = new QTimeEdit;
    windowEnd_->setObjectName("windowEnd");
    windowEnd_->setDisplayFormat("HH:mm:ss");
    auto* window = new QHBoxLayout;
    window->addWidget(window_);
    window->addWidget(windowStart_);
    window->addWidget(new QLabel(LibraryWord(words_, kWordWindowTo)));
    window->addWidget(windowEnd_);
    window->addStretch();

    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(LibraryWord(words_, kWordChannelLabel), channel_);
    form->addRow(LibraryWord(words_, kWordPeriod), period);
    form->addRow(LibraryWord(words_, kWordDataKinds), kinds);
    form->addRow(averaging);
    form->addRow(window);

    // A file set opens whole: its period and data kinds do not apply.
    auto enable = [this] {
        const bool period = tabs_->currentIndex() != fileTab;
        const int type = periodType_->currentData().toInt();
        periodType_->setEnabled(period);
        count_->setEnabled(period && (type == kDaysUpToDate || type == kLastDaysOfData));
        referenceDate_->setEnabled(period && type == kDaysUpToDate);
        for (QCheckBox* check : dataKinds_) check->setEnabled(period);
        for (QSpinBox* spin : {averageHours_, averageMinutes_, averageSeconds_}) spin->setEnabled(averaging_->isChecked());
        windowStart_->setEnabled(window_->isChecked());
        windowEnd_->setEnabled(window_->isChecked());
    };
    connect(periodType_, &QComboBox::currentIndexChanged, this, enable);
    connect(averaging_, &QCheckBox::toggled, this, enable);
    connect(window_, &QCheckBox::toggled, this, enable);
    connect(tabs_, &QTabWidget::currentChanged, this, enable);
    // Run once so the controls start in the right state before any signal fires.
    enable();
    return box;
}

void CDataChoiceDialog::FillSites(QComboBox* zones, QListWidget* sites)
{
    const std::string zone = zones->currentData().toString().toStdString();
    std::string select;
    // The site is preselected only in the site tab's list and only for site kinds: first text
    // "__7" and second text "AB" select "__7AB".
    if (sites == sites_ && (kind_ == kKindSite || kind_ == kKindSiteAlike))
        select = request_.FirstText() + request_.SecondText();
    // A combo set to -1 yields an empty code, which empties the list.
    FillCatalogList(sites, zone.empty() ? std::vector<CatalogEntry>{} : catalog_.Sites(zone), select);
    UpdateOk();
}

void CDataChoiceDialog::FillChannels()
{
    // Keeps the channel already shown; only the first fill takes the channel from the request.
    const int keep = channel_->count() ? channel_->currentData().toInt() : request_.Channel();
    // The function tab falls back on the site tab's list.
    const std::string site = SelectedCode(tabs_->currentIndex() == fileTab ? fileSites_ : sites_);
    // With no site the combo still lists 16 channels, without texts.
    const std::vector<std::string> texts = site.empty() ? std::vector<std::string>(16) : catalog_.ChannelTexts(site);
    // Signals are blocked so that clearing and refilling emits no change of channel.
    channel_->blockSignals(true);
    channel_->clear();
    channel_->addItem(LibraryWord(words_, kWordAllChannels), DataRequest::kAllChannels);
    for (int n = 0; n < int(texts.size()); ++n) {
        QString text = LibraryWord(words_, kWordChannel) + " " + QString::number(n + 1);
        if (!texts[size_t(n)].empty()) text += "  " + BytesToQString(texts[size_t(n)]);
        // The value is the 0-based channel and the label is 1-based; the all-channels entry comes
        // first.
        channel_->addItem(text, n);
    }
    const int index = channel_->findData(keep);
    // A kept channel the new list lacks falls back to every channel.
    channel_->setCurrentIndex(index < 0 ? 0 : index);
    channel_->blockSignals(false);
    channel_->setEnabled(tabs_->currentIndex() != functionTab);
}

void CDataChoiceDialog::FillFunctionSets()
{
    const std::string group = functionGroup_->currentData().toString().toStdString();
    std::string select;
    // The previous set is preselected only for a matching kind: a function set when the default
    // group is shown, or a group set when the shown group equals the first text.
    if ((kind_ == kKindFunctionSet && group.empty()) || (kind_ == kKindFunctionGroupSet && group == request_.FirstText()))
        select = request_.SecondText();
    FillCatalogList(functionSets_, catalog_.FunctionSets(group), select);
    UpdateOk();
}

void CDataChoiceDialog::FillFileSets()
{
    // fileSets_ and the list are rebuilt together so that row n is fileSets_[n], which accept
    // relies on.
    fileSets_ = catalog_.FileSets(SelectedCode(fileSites_));
    fileSetList_->clear();
    for (const FileSetEntry& set : fileSets_) {
        // Without a '/' the position is npos, and npos + 1 wraps to 0, so the whole path is shown.
        const std::string name = set.basePath.substr(set.basePath.find_last_of('/') + 1);
        QString text = BytesToQString(name);
        if (!set.text.empty()) text += "  " + BytesToQString(set.text);
        new QListWidgetItem(text, fileSetList_);
    }
    UpdateOk();
}

void CDataChoiceDialog::ShowRequest()
{
    const bool site = kind_ == kKindSite || kind_ == kKindSiteAlike;
    // The request's zone is used only for site kinds; any other kind shows the first zone.
    const std::string zone = site ? request_.FirstText() : std::string();
    for (QComboBox* combo : {siteZone_, fileZone_}) {
        int index = 0;
        for (int i = 0; i < int(zones_.size()); ++i)
            if (!zone.empty() && PadCodePart(zones_[size_t(i)].code, catalog_.Widths().width1) == zone) index = i;
        // Going through -1 makes the final index always a change, so FillSites runs even when the
        // index is the same.
        combo->setCurrentIndex(-1);
        combo->setCurrentIndex(zones_.empty() ? -1 : index);
    }
    if (kind_ == kKindFunctionGroupSet) {
        const int index = functionGroup_->findData(QString::fromStdString(request_.FirstText()));
        functionGroup_->setCurrentIndex(index < 0 ? 0 : index);
    }
    // Called directly because the group index may not have changed, and then no signal would fire.
    FillFunctionSets();

    const int type = request_.PeriodType() == kLoadedAsDaysUpToDate ? kDaysUpToDate : request_.PeriodType();
    const int typeIndex = periodType_->findData(type);
    periodType_->setCurrentIndex(typeIndex < 0 ? 0 : typeIndex);
    // A zero or negative count shows as 1.
    count_->setValue(std::max(1, request_.Count()));
    // A reference date of 86400 seconds or less shows today.
    referenceDate_->setDate(request_.ReferenceDate() > 86400 ? SecondsDate(request_.ReferenceDate())
                                                             : QDate::currentDate());
    for (size_t k = 0; k < dataKinds_.size(); ++k) dataKinds_[k]->setChecked(request_.DataKinds() & kKindBits[k]);
    averaging_->setChecked(request_.Averaging());
    averageHours_->setValue(request_.AverageHours());
    averageMinutes_->setValue(request_.AverageMinutes());
    averageSeconds_->setValue(request_.AverageSeconds());
    window_->setChecked(request_.Window());
    windowStart_->setTime(SecondsTime(request_.WindowStart()));
    windowEnd_->setTime(SecondsTime(request_.WindowEnd()));
}

void CDataChoiceDialog::UpdateOk()
{
    if (!ok_) return;
    switch (tabs_->currentIndex()) {
    // Each tab needs its own selection; the file tab also needs its row to be inside fileSets_.
    case siteTab: ok_->setEnabled(sites_->currentItem() != nullptr); break;
    case functionTab: ok_->setEnabled(functionSets_->currentItem() != nullptr); break;
    default: ok_->setEnabled(fileSetList_->currentRow() >= 0 && fileSetList_->currentRow() < int(fileSets_.size()));
    }
}

void CDataChoiceDialog::StorePeriod()
{
    request_.SetChannel(channel_->currentData().toInt());
    const int type = periodType_->currentData().toInt();
    // A request that already asks for days up to a date keeps the form it came in.
    if (!(type == kDaysUpToDate && request_.PeriodType() == kLoadedAsDaysUpToDate)) request_.SetPeriodType(type);
    request_.SetCount(count_->value());
    request_.SetReferenceDate(DateSeconds(referenceDate_->date()));
    uint16_t kinds = 0;
    for (size_t k = 0; k < dataKinds_.size(); ++k)
        if (dataKinds_[k]->isChecked()) kinds |= kKindBits[k];
    request_.SetDataKinds(kinds);
    request_.SetAveraging(averaging_->isChecked());
    // SetAveragePeriod takes the parts in the order seconds, minutes, hours.
    request_.SetAveragePeriod(uint16_t(averageSeconds_->value()), uint16_t(averageMinutes_->value()),
                              uint16_t(averageHours_->value()));
    request_.SetWindow(window_->isChecked());
    request_.SetWindowStart(TimeSeconds(windowStart_->time()));
    request_.SetWindowEnd(TimeSeconds(windowEnd_->time()));
}

void CDataChoiceDialog::accept()
{
    UpdateOk();
    // Without a selection the dialog stays open.
    if (!ok_->isEnabled()) return;
    // Runs for every tab, so the file tab also stores the values of its disabled period controls.
    StorePeriod();
    const SiteCodeWidths widths = catalog_.Widths();
    switch (tabs_->currentIndex()) {
    case siteTab: {
        const std::string code = SelectedCode(sites_);
        kind_ = kKindSite;
        // With widths 3 and 4, code "__7AB" gives the first text "__7" and the second text "__AB".
        // A code no longer than width1 gives a second text of width2 underscores.
        request_.SetFirstText(PadCodePart(code.substr(0, size_t(widths.width1)), widths.width1));
        request_.SetSecondText(PadCodePart(code.size() > size_t(widths.width1) ? code.substr(size_t(widths.width1)) : "",
                                           widths.width2));
        break;
    }
    case functionTab: {
        const std::string group = functionGroup_->currentData().toString().toStdString();
        kind_ = group.empty() ? kKindFunctionSet : kKindFunctionGroupSet;
        request_.SetFirstText(group);
        request_.SetSecondText(SelectedCode(functionSets_));
        break;
    }
    default: {
        const FileSetEntry& set = fileSets_[size_t(fileSetList_->currentRow())];
        kind_ = kKindFile;
        result_.path = set.basePath;
        result_.fileKind = set.fileKind;
        // The flags are rebuilt from the two boxes alone, so any other incoming bits are dropped.
        // The request's texts stay as they came.
        result_.flags = (watchFile_->isChecked() ? DataRequestResult::kWatchFile : 0) |
                        (annotations_->isChecked() ? DataRequestResult::kReadAnnotations : 0);
    }
    }
    QDialog::accept();
}
