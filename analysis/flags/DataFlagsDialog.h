#pragma once
// Marks the samples of a time region as bad data or highlights them, in the active series and
// the other series of the plot read from the same logger file set, and rewrites their status
// files.
#include <QDialog>
#include <cstdint>
#include <vector>

class CWordTable;
class IPrompts;
class PlotState;
class QCheckBox;
class QDateTimeEdit;
class QTreeWidget;

class CDataFlagsDialog : public QDialog {
    Q_OBJECT
public:
    // flagValue: 2 bad data, 4 highlight.
    CDataFlagsDialog(const PlotState& plot, int32_t regionStart, int32_t regionEnd, uint16_t flagValue,
                     const CWordTable& words, IPrompts& prompts, QWidget* parent = nullptr);

    QTreeWidget* SeriesList() const { return list_; }
    QCheckBox* FlagCheck() const { return flag_; }
    // The slots whose status files were rewritten, in list order.
    const std::vector<int>& ChangedSlots() const { return changed_; }

    // Applies the flag to the ticked series in one staged write; a failure is told and keeps
    // the dialog open with nothing changed.
    void OnOK();

private:
    void FillSeriesList();
    // An end before the start makes both the end.
    void ReadRegion(int32_t& start, int32_t& end) const;

    const PlotState& plot_;
    uint16_t flagValue_;
    const CWordTable& words_;
    IPrompts& prompts_;
    QTreeWidget* list_;
    QCheckBox* flag_;
    std::vector<int> listedSlots_;
    std::vector<int> changed_;
};
