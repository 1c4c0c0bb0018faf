/*
 * Builds the three toolbars from fixed id lists, in which 0 marks a separator and any other id
 * becomes the action CCommandActions gives for it. The two combo ids are the exception: only the
 * graph toolbar turns them into its own CToolBarCombo widgets, and the other bars skip them.
 * CToolBarCombo reports its list opening and closing through onListShown. CGraphToolBar fills its
 * data-view combo with word-labelled items whose item data is the mode number.
 */
#include "shell/frame/ToolBars.h"

#include <QAction>
#include <QFontMetrics>

#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/WordLabel.h"

namespace {

void AddButtons(QToolBar& bar, CCommandActions& actions, const std::vector<int>& ids)
{
    for (int id : ids) {
        // Combo ids get no widget here, so a start or font list that held one would show nothing
        // at its place.
        if (id == 0)
            bar.addSeparator();
        else if (id != cmd::kSeriesCombo && id != cmd::kDataViewCombo)
            bar.addAction(actions.Action(id));
    }
}

void SetUp(QToolBar& bar, const char* name)
{
    // QMainWindow's saved state identifies toolbars by object name, so each bar needs its own.
    bar.setObjectName(name);
    bar.setMovable(false);
    bar.setFloatable(false);
    // Every bar has fixed 24×20 icon-only buttons and cannot be moved or floated.
    bar.setIconSize(QSize(24, 20));
    bar.setToolButtonStyle(Qt::ToolButtonIconOnly);
}

}  // namespace

const std::vector<int>& StartToolBarButtons()
{
    using namespace cmd;
    // Built once on first call; the returned reference stays valid for the rest of the program.
    static const std::vector<int> ids = {kFileNew, kOpenDataFileButton, 0, kDownloadWizardButton,
                                         kConfigureLoggerButton, 0, kConfigurationButton, kHelpButton};
    return ids;
}

const std::vector<int>& GraphToolBarButtons()
{
    using namespace cmd;
    static const std::vector<int> ids = {kFileNew, kOpenDataFileButton, kPrint, 0, kDownloadWizardButton,
                                         kConfigureLoggerButton, 0, kRemoveGraphButton, kSeriesCombo, kNextGraph, 0,
                                         kDataViewCombo, 0, kConfigurationButton, kHelpButton};
    return ids;
}

const std::vector<int>& FontToolBarButtons()
{
    using namespace cmd;
    static const std::vector<int> ids = {kTablePosition, 0, kZoomRegionButton, kZoomXButton, kZoomYButton,
                                         kZoomXYButton, kZoomOutButton, kZoomFullButton, 0, kTextTool,
                                         kExportButton, 0, kFlowToVolumeButton, kOverlayButton, kMergeButton,
                                         kDeriveButton};
    return ids;
}

void CToolBarCombo::showPopup()
{
    // The flag is set before the callback so that hidePopup knows an open was reported.
    listOpen_ = true;
    if (onListShown) onListShown(true);
    QComboBox::showPopup();
}

void CToolBarCombo::hidePopup()
{
    // hidePopup can run without a list having been opened. The flag makes each reported open get
    // exactly one close: two hidePopup calls after one showPopup report false once.
    QComboBox::hidePopup();
    if (!listOpen_) return;
    listOpen_ = false;
    if (onListShown) onListShown(false);
}

CStartToolBar::CStartToolBar(CCommandActions& actions, QWidget* parent) : QToolBar(parent)
{
    SetUp(*this, "startToolBar");
    AddButtons(*this, actions, StartToolBarButtons());
}

CFontToolBar::CFontToolBar(CCommandActions& actions, QWidget* parent) : QToolBar(parent)
{
    SetUp(*this, "fontToolBar");
    setOrientation(Qt::Vertical);
    AddButtons(*this, actions, FontToolBarButtons());
}

CGraphToolBar::CGraphToolBar(CCommandActions& actions, const CWordTable& words, QWidget* parent)
    : QToolBar(parent), words_(words)
{
    SetUp(*this, "graphToolBar");
    QFont font = this->font();
    font.setPointSize(8);
    // The combos use an 8-point font and widths counted in average characters. With an average of
    // 6 px, the series combo is 60 × 6 = 360 px and the data-view combo 22 × 6 = 132 px.
    const QFontMetrics metrics(font);
    const int averageWidth = metrics.averageCharWidth();
    auto makeCombo = [&](const char* name, int widthInChars) {
        // Parented to the toolbar, which owns and deletes it.
        auto* combo = new CToolBarCombo(this);
        combo->setObjectName(name);
        combo->setFont(font);
        combo->setFixedWidth(widthInChars * averageWidth);
        combo->setMaxVisibleItems(16);
        return combo;
    };
    seriesCombo_ = makeCombo("seriesCombo", 60);
    seriesCombo_->setIconSize(QSize(16, 16));
    dataViewCombo_ = makeCombo("dataViewCombo", 22);
    // Walks the list itself instead of using AddButtons, so each combo lands at its list position.
    for (int id : GraphToolBarButtons()) {
        if (id == 0)
            addSeparator();
        else if (id == cmd::kSeriesCombo)
            addWidget(seriesCombo_);
        else if (id == cmd::kDataViewCombo)
            addWidget(dataViewCombo_);
        else
            addAction(actions.Action(id));
    }
    seriesCombo_->setToolTip(WordLabel(words_, 1232));
    dataViewCombo_->setToolTip(WordLabel(words_, 1233));
    DataViewChoices initial;
    // The first fill offers every mode except the report, with mode 0 current.
    initial.cursorValues = initial.tabular = initial.summaries = initial.statistics = true;
    FillDataViewCombo(initial, 0);
}

void CGraphToolBar::FillDataViewCombo(const DataViewChoices& choices, int currentMode)
{
    // The blocker keeps the clear and the index changes from reaching listeners as selection
    // changes while the combo is refilled.
    const QSignalBlocker blocker(dataViewCombo_);
    dataViewCombo_->clear();
    // Starting from -1 lets the check below see whether currentMode was among the modes added.
    dataViewCombo_->setCurrentIndex(-1);
    // Modes are fixed item data 0 to 7, so a mode's combo index shifts when choices are off. For
    // example, without cursor values and tabular, mode 3 sits at index 0.
    if (choices.cursorValues) AddDataViewItem(1235, 0, currentMode);
    if (choices.tabular) {
        AddDataViewItem(890, 1, currentMode);
        AddDataViewItem(1269, 2, currentMode);
    }
    if (choices.summaries) {
        AddDataViewItem(863, 3, currentMode);
        AddDataViewItem(1407, 4, currentMode);
    }
    if (choices.statistics) {
        AddDataViewItem(1060, 5, currentMode);
        AddDataViewItem(1444, 6, currentMode);
    }
    if (choices.report) AddDataViewItem(1281, 7, currentMode);
    // When currentMode was not offered, the first item is selected instead.
    if (dataViewCombo_->currentIndex() < 0) dataViewCombo_->setCurrentIndex(0);
}

void CGraphToolBar::AddDataViewItem(int word, int mode, int currentMode)
{
    dataViewCombo_->addItem(WordLabel(words_, word), mode);
    // Each mode is added at most once, so at most one item matches currentMode and becomes
    // current.
    if (mode == currentMode) dataViewCombo_->setCurrentIndex(dataViewCombo_->count() - 1);
}
