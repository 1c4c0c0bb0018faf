/*
 * Builds the three-page Derive Graph dialog and carries out OK. The heading above the tabs follows
 * the current page. settings_ is shared: the Output and Graph types pages hold a reference to it
 * and write it in their Validate, and OnOK reads it afterwards. Because settings_ is declared
 * before the page pointers, it exists before the constructor body hands it to the pages. OnOK runs
 * its checks in a fixed order and calls accept() only at the end, so any failed check leaves the
 * dialog open.
 */
#include "analysis/derive/DeriveGraphConfigDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/derive/DeriveGraphElementsTabPage.h"
#include "analysis/derive/DeriveGraphGraphTypesTabPage.h"
#include "analysis/derive/DeriveGraphOutputTabPage.h"
#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"
#include "analysis/derive/FolderLookupTables.h"

namespace {

constexpr int kPageCaptionWords[] = {943, 926, 1251};
constexpr int kPageHeadingWords[] = {1363, 1364, 1365};
constexpr int kNoGraphWord = 1338;
constexpr int kMixedIntervalsWord = 1561;

}  // namespace

CDeriveGraphConfigDialog::CDeriveGraphConfigDialog(const DeriveDialogServices& services, QWidget* parent)
    : QDialog(parent), services_(services), tabs_(new QTabWidget(this)), heading_(new QLabel(this))
{
    // Turns a word-table entry into the QString the widgets show, through CodePageText.
    auto word = [&](int n) { return CodePageText(services.words.GetText(n)); };
    setWindowTitle(word(949));
    resize(640, 500);
    tabs_->setObjectName("1192");
    heading_->setObjectName("1124");
    elements_ = new CDeriveGraphElementsTabPage(services, tabs_);
    output_ = new CDeriveGraphOutputTabPage(settings_, services, tabs_);
    graphTypes_ = new CDeriveGraphGraphTypesTabPage(settings_, services, tabs_);
    tabs_->addTab(elements_, word(kPageCaptionWords[0]));
    tabs_->addTab(output_, word(kPageCaptionWords[1]));
    tabs_->addTab(graphTypes_, word(kPageCaptionWords[2]));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(tabs_, 1);
    // The OK callback is OnOK rather than accept(), so the dialog closes only when OnOK reaches
    // its accept() call.
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); }));

    // Set by hand because the first tab was added before the currentChanged connection below, so
    // that first change reached no slot.
    ShowHeading(0);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) { ShowHeading(page); });
}

void CDeriveGraphConfigDialog::ShowHeading(int page)
{
    // Keeps page inside the three-entry word arrays; -1 arrives when the tab widget has no current
    // page.
    if (page < 0 || page > 2) return;
    QString caption = tabs_->tabText(page);
    // Drops mnemonic markers, so a caption "&Abc" shows in the heading as "Abc".
    caption.remove('&');
    heading_->setText(caption + " - " + CodePageText(services_.words.GetText(kPageHeadingWords[page])));
}

void CDeriveGraphConfigDialog::OnOK()
{
    // Output must be validated before Graph types: it assigns its whole copy back to settings_,
    // which would overwrite a show set written earlier. Short-circuiting also means Graph types is
    // not checked once Output fails.
    if (!output_->Validate() || !graphTypes_->Validate()) return;
    const std::string title = CodePageBytes(elements_->GetTitle());
    // Empty when the grid has no rows; the page has already shown its message.
    const std::optional<std::vector<DeriveElement>> elements = elements_->BuildElementList();
    if (!elements) return;
    // The engine reads every graph on the first graph's time grid.
    switch (CheckElementList(*elements)) {
    case ElementListProblem::noGraph:
        ShowErrorMessage(services_.prompts, services_.words.GetText(kNoGraphWord));
        return;
    case ElementListProblem::mixedIntervals:
        ShowErrorMessage(services_.prompts, services_.words.GetText(kMixedIntervalsWord));
        return;
    case ElementListProblem::none:
        break;
    }
    // Comes after every check, so a rejected list never leaves a new window behind; on failure the
    // dialog stays open.
    if (!graphTypes_->PrepareTargetWindow()) return;

    const DeriveTimes& times = settings_.times;
    const CSeriesDeriver deriver(FolderLookupTables(services_.dataFolder), services_.target, services_.words,
                                 services_.prompts);
    // The unit name is the chosen unit, or else the first graph's own unit (see ResultUnitName).
    deriver.DeriveSeries(*elements, combineElementWise, title, settings_.category,
                         ResultUnitName(settings_, *elements), settings_.showSet, times.windowOn, times.windowStart,
                         times.windowEnd, times.averagingOn, times.AveragingPeriod(), settings_.applyLookup,
                         settings_.lookupName);
    accept();
}
