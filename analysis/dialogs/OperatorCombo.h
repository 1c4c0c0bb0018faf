#pragma once
// The operator combo of the derive dialogs: codes 0 to 10 as item data.
class CWordTable;
class QComboBox;

// Empties the combo, adds the operators the switches allow in code order and selects the
// current code: 0-3 always, 4 (none) with the none entry, 5-8 with the change forms, 9 with
// both, 10 with power.
void FillOperatorCombo(QComboBox* combo, const CWordTable& words, int currentCode, bool withNone, bool withChange, bool withPower);
