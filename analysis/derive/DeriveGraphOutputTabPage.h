#pragma once
// The Output page of Derive Graph: the result's category and unit, its lookup table, and, among
// the advanced controls, the averaging period and the daily window.
#include <QWidget>
#include <array>

#include "analysis/derive/DeriveDialogServices.h"
#include "analysis/derive/DeriveSettings.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

class CDeriveGraphOutputTabPage : public QWidget {
    Q_OBJECT
public:
    // Edits a copy of the dialog's settings and writes it back when validated.
    CDeriveGraphOutputTabPage(DeriveSettings& settings, const DeriveDialogServices& services,
                              QWidget* parent = nullptr);

    // With the lookup on its table must be readable (word 1177 with the name); the settings
    // are written back either way.
    bool Validate();

    void OnCategoryChanged();
    void OnChooseLookup();
    void OnToggleAdvanced();

    QComboBox* CategoryCombo() const { return category_; }
    QComboBox* UnitCombo() const { return unit_; }
    QCheckBox* LookupCheck() const { return lookupCheck_; }
    QTreeWidget* LookupList() const { return lookupList_; }
    QPushButton* AdvancedButton() const { return advanced_; }
    QCheckBox* AveragingCheck() const { return averagingCheck_; }
    QLineEdit* TimeEdit(TimeField field) const { return timeEdits_[size_t(field)]; }
    QCheckBox* WindowCheck() const { return windowCheck_; }
    QDateTimeEdit* WindowStart() const { return windowStart_; }
    QDateTimeEdit* WindowEnd() const { return windowEnd_; }
    bool AdvancedShown() const { return advancedShown_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillUnits();
    void ShowLookup(const std::string& description);
    void ShowAdvanced(bool shown);
    void ReadTime(TimeField field);
    uint16_t& TimeValue(TimeField field);
    void EnableTimes();

    DeriveSettings& settings_;
    DeriveSettings copy_;
    const DeriveDialogServices services_;
    bool advancedShown_ = false;
    QComboBox* category_;
    QComboBox* unit_;
    QCheckBox* lookupCheck_;
    QTreeWidget* lookupList_;
    QToolButton* lookupButton_;
    QPushButton* advanced_;
    QGroupBox* averaging_;
    QGroupBox* window_;
    QCheckBox* averagingCheck_;
    std::array<QLineEdit*, 3> timeEdits_;
    std::array<QLabel*, 2> separators_;
    QCheckBox* windowCheck_;
    QLabel* windowLabel_;
    QDateTimeEdit* windowStart_;
    QDateTimeEdit* windowEnd_;
};
