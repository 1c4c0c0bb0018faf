/*
 * Builds the result-window group: a radio pair that chooses either a new window named in the line
 * edit or an open window from the combo. Each combo item holds its window as a QObject pointer,
 * with its type under a second role. The new-window radio enables exactly one of the edit and the
 * combo.
 */
#include "analysis/dialogs/ResultWindowGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"

namespace {

// Beside each offered window (its data), the window type it was offered as.
constexpr int kWindowTypeRole = Qt::UserRole + 1;

}  // namespace

CResultWindowGroup::CResultWindowGroup(const CWordTable& words, const IResultWindows& windows, int32_t type,
                                       QWidget* parent)
    : QGroupBox(CodePageText(words.GetText(1282)), parent),
      windows_(windows),
      newRadio_(new QRadioButton(CodePageText(words.GetText(1283)), this)),
      existingRadio_(new QRadioButton(CodePageText(words.GetText(1284)), this)),
      combo_(new QComboBox(this)),
      name_(new QLineEdit(windows.NextWindowTitle(type), this))
{
    combo_->setMinimumContentsLength(16);
    auto* layout = new QGridLayout(this);
    layout->addWidget(newRadio_, 0, 0);
    layout->addWidget(name_, 0, 1);
    layout->addWidget(existingRadio_, 1, 0);
    layout->addWidget(combo_, 1, 1);
    layout->setColumnStretch(1, 1);
    // The windows are offered before the radio is set, so the existing-window radio is already
    // disabled when no window of the type is open.
    AppendWindowsOfType(type);
    connect(newRadio_, &QRadioButton::toggled, this, [this](bool on) { ChooseNewWindow(on); });
    newRadio_->setChecked(true);
    ChooseNewWindow(true);
}

void CResultWindowGroup::AppendWindowsOfType(int32_t type)
{
    for (const ResultWindow& w : windows_.OpenWindowsOfType(type)) {
        // A window already in the combo, found by its pointer, is skipped. Appending an
        // overlapping type therefore adds each window once, and the window keeps the type it was
        // first offered as.
        if (combo_->findData(QVariant::fromValue(w.window)) >= 0) continue;
        combo_->addItem(w.icon, w.title, QVariant::fromValue(w.window));
        combo_->setItemData(combo_->count() - 1, type, kWindowTypeRole);
    }
    if (combo_->currentIndex() < 0 && combo_->count() > 0) combo_->setCurrentIndex(0);
    existingRadio_->setEnabled(combo_->count() > 0);
}

void CResultWindowGroup::ChooseNewWindow(bool on)
{
    combo_->setEnabled(!on);
    name_->setEnabled(on);
}

bool CResultWindowGroup::NewWindow() const { return newRadio_->isChecked(); }

QObject* CResultWindowGroup::TargetWindow() const
{
    if (NewWindow() || combo_->currentIndex() < 0) return nullptr;
    return combo_->currentData().value<QObject*>();
}

int32_t CResultWindowGroup::TargetWindowType() const
{
    // The result is also -1 when the existing radio is chosen but the combo has no current item.
    if (!TargetWindow()) return -1;
    return combo_->currentData(kWindowTypeRole).toInt();
}

QString CResultWindowGroup::WindowName() const { return name_->text(); }
