#pragma once
// The shared body of the two totals dialogs: a group of labelled combos, an explanation and
// the OK/Cancel row.
#include <QString>
#include <utility>
#include <vector>

#include "analysis/volume/TotalPeriods.h"

class QComboBox;
class QDialog;
class QWidget;

// A combo filled with the periods, the chosen one selected, each item's data its seconds.
QComboBox* MakeTotalPeriodCombo(const TotalPeriodList& periods, QWidget* parent);
void LayOutTotalsDialog(QDialog& dialog, const QString& groupTitle,
                        const std::vector<std::pair<QString, QComboBox*>>& rows, const QString& explanation,
                        const QString& ok, const QString& cancel);
