#pragma once
// The true times of the active series and its three time treatments: averaging to a longer
// sample rate, a daily window, and a new start that moves the whole series.
#include <QDialog>
#include <array>
#include <cstdint>

#include "analysis/graphoptions/LeaveFieldChecks.h"
#include "analysis/graphoptions/TimesSettings.h"

class CGraphSeries;
class CGraphWnd;
class CWordTable;
class IPrompts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

class CTimesDlg : public QDialog {
    Q_OBJECT
public:
    // The window's active series.
    CTimesDlg(CGraphWnd& window, CGraphSeries& series, const CWordTable& words, IPrompts& prompts,
              QWidget* parent = nullptr);

    // After OK: whether the series changed.
    bool Changed() const { return changed_; }

    void accept() override;

private:
    enum RateField { rateHours, rateMinutes, rateSeconds, rateHundredths, startHundredths, fieldCount };

    void EnableDailyWindow();
    void EnableSampleRate();
    void OnFieldLeft(int field);
    QString Word(int number) const;

    CGraphWnd& window_;
    CGraphSeries& series_;
    const CWordTable& words_;
    IPrompts& prompts_;
    bool highRate_;
    bool changed_ = false;
    std::array<int32_t, fieldCount> fields_{};
    std::array<QLineEdit*, fieldCount> edits_{};

    QGroupBox* newTimes_;
    QComboBox* reference_;
    QGroupBox* windowGroup_;
    QCheckBox* windowCheck_;
    QGroupBox* rateGroup_;
    QCheckBox* rateCheck_;
    QWidget* windowFields_;
    QWidget* rateFields_;
    CLeaveFieldChecks fieldChecks_;
};
