/*
 * Builds the shared body of the totals dialogs. MakeTotalPeriodCombo fills a combo from a period
 * list, and LayOutTotalsDialog stacks those combos in a titled group, a wrapped explanation and
 * the button row in one vertical layout.
 */
#include "analysis/volume/TotalsDialogLayout.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"

QComboBox* MakeTotalPeriodCombo(const TotalPeriodList& periods, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // Each item's data is its period in seconds, which the dialog's Request reads back as an int.
    for (const TotalPeriodItem& item : periods.items) combo->addItem(CodePageText(item.text), item.seconds);
    combo->setCurrentIndex(periods.selected);
    return combo;
}

void LayOutTotalsDialog(QDialog& dialog, const QString& groupTitle,
                        const std::vector<std::pair<QString, QComboBox*>>& rows, const QString& explanation,
                        const QString& ok, const QString& cancel)
{
    auto* group = new QGroupBox(groupTitle, &dialog);
    auto* form = new QFormLayout(group);
    for (const auto& [label, combo] : rows) {
        // The combos arrive parented to the dialog; they move into the group whose form holds
        // them.
        combo->setParent(group);
        form->addRow(label, combo);
    }
    auto* text = new QLabel(explanation, &dialog);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(group);
    layout->addWidget(text);
    layout->addWidget(MakeDialogButtons(dialog, ok, cancel));
    dialog.setMinimumWidth(360);
}
