/*
 * Shows eight checkable series kinds, which map to the bits of settings.showSet, plus a
 * result-window group that picks either a new window or an open one. Validate writes the ticked
 * bits into the shared settings. PrepareTargetWindow passes the group's choice to the
 * derived-series target, and the dialog calls it only after every check has passed.
 */
#include "analysis/derive/DeriveGraphGraphTypesTabPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/dialogs/FlagChecks.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/words/WordTable.h"
#include "analysis/derive/DerivedSeriesTarget.h"

namespace {

constexpr int kFirstKindWord = 930;
constexpr int kNoKindWord = 1337;
constexpr int kAddedSlots = 8;

}  // namespace

CDeriveGraphGraphTypesTabPage::CDeriveGraphGraphTypesTabPage(DeriveSettings& settings,
                                                             const DeriveDialogServices& services, QWidget* parent)
    : QWidget(parent), settings_(settings), services_(services)
{
    auto word = [&](int n) { return CodePageText(services.words.GetText(n)); };
    auto* kinds = new QGroupBox(word(929), this);
    kinds->setObjectName("1207");
    types_ = new QListWidget(kinds);
    types_->setObjectName("1172");
    // Words 930 to 937, one text for each flag check.
    std::array<QString, 8> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = word(kFirstKindWord + int(i));
    SetFlagChecks(types_, settings.showSet, texts);
    auto* kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addWidget(types_);

    group_ = new CResultWindowGroup(services.words, services.windows, services.activeWindowType, this);
    group_->AppendEmptyWindows();
    group_->setObjectName("1215");
    group_->NewWindowRadio()->setObjectName("1216");
    group_->ExistingWindowRadio()->setObjectName("1217");
    group_->WindowCombo()->setObjectName("1135");
    group_->NameEdit()->setObjectName("1124");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds, 1);
    layout->addWidget(group_);
}

bool CDeriveGraphGraphTypesTabPage::Validate()
{
    const uint8_t showSet = GetFlagChecks(types_);
    // No kind ticked means nothing would be built.
    if (showSet == 0) {
        ShowErrorMessage(services_.prompts, services_.words.GetText(kNoKindWord));
        return false;
    }
    // The shared settings change only when at least one kind is ticked.
    settings_.showSet = showSet;
    return true;
}

bool CDeriveGraphGraphTypesTabPage::PrepareTargetWindow()
{
    // Carries the new-or-existing choice, the chosen window, the active window's type and the name
    // typed for a new window.
    ResultWindowPlan target{group_->NewWindow(), group_->TargetWindow(), services_.activeWindowType,
                            group_->WindowName().toStdString()};
    target.addedSlots = kAddedSlots;
    // The target's answer decides whether OnOK goes on to derive.
    return services_.target.PrepareWindow(target);
}
