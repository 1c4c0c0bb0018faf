#pragma once
// Merge Graphs: which graphs of the active graph's category to merge, into which results
// (average, minimum, maximum) and in which window. OK stays open until a result and a graph
// are ticked; the caller then derives each result.
#include <QDialog>
#include <vector>

#include "analysis/dialogs/AverageMinimumMaximumChecks.h"
#include "analysis/merge/MergeList.h"

class CGraphWnd;
class CResultWindowGroup;
class CWordTable;
class IPrompts;
class IResultWindows;
class QCheckBox;
class QTreeWidget;

class CMergeGraphsDlg : public QDialog {
    Q_OBJECT
public:
    // The results go to a new window of the window's type or to an open one of that type or
    // an empty one.
    CMergeGraphsDlg(const CGraphWnd& window, int32_t windowType, const CWordTable& words, IPrompts& prompts,
                    const IResultWindows& windows, QWidget* parent = nullptr);

    // The ticked results in the order they are built.
    std::vector<MergeKind> Kinds() const;
    // The slots of the ticked graphs, in list order.
    std::vector<int> Slots() const;
    bool NewWindow() const;
    QObject* TargetWindow() const;
    QString WindowName() const;
    // The results, the graphs and the window, which a new window takes with the source window's
    // type and table date mode.
    MergeChoice Choice() const;

    QCheckBox* AverageCheck() const { return kinds_->Average(); }
    QCheckBox* MinimumCheck() const { return kinds_->Minimum(); }
    QCheckBox* MaximumCheck() const { return kinds_->Maximum(); }
    CResultWindowGroup* ResultGroup() const { return group_; }
    QTreeWidget* GraphList() const { return list_; }

private:
    void OnOK();

    const CWordTable& words_;
    IPrompts& prompts_;
    int32_t windowType_;
    int tableDateMode_;
    CAverageMinimumMaximumChecks* kinds_;
    CResultWindowGroup* group_;
    QTreeWidget* list_;
};
