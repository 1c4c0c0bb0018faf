#pragma once
// Export Table: picks the span of the table rows to export.
#include <QDialog>

#include "analysis/export/ExportChoices.h"

class CGraphSeries;
class CWordTable;
class QComboBox;

class CExportGridDialog : public QDialog {
    Q_OBJECT
public:
    // A null series means the window's active series.
    CExportGridDialog(const IExportWindow& window, const CGraphSeries* series, const CWordTable& words,
                      QWidget* parent = nullptr);

    // After OK: whether the visible span was chosen, and the chosen start and end.
    bool VisibleChosen() const { return visible_; }
    int32_t ChosenStart() const { return start_; }
    int32_t ChosenEnd() const { return end_; }

    void accept() override;

private:
    ExportSpans spans_;
    QComboBox* span_;
    bool visible_ = false;
    int32_t start_ = 0;
    int32_t end_ = 0;
};
