#pragma once
// Export Data: picks a span and an export type for one series, previews the file and writes
// it through the save step.
#include <QDialog>
#include <QIcon>

#include "analysis/export/ExportChoices.h"
#include "analysis/export/ExportWriters.h"

class CGraphSeries;
class CWordTable;
class IPrompts;
class ISaveFileChooser;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

class CExportDataDlg : public QDialog {
    Q_OBJECT
public:
    // A null series means the window's active series. typeIcon is the icon of every type item.
    // The SLI letters name the file offered for type 5.
    CExportDataDlg(const IExportWindow& window, const CGraphSeries* series, const QIcon& typeIcon,
                   const ExportSettings& settings, char sliLetter1, char sliLetter2, ISaveFileChooser& chooser,
                   const CWordTable& words, IPrompts& prompts, QWidget* parent = nullptr);

    int ChosenType() const { return type_; }
    // Export (the dialog's OK): closes only when the file was written.
    void accept() override;
    void Preview();

private:
    void TakeType();
    // The chosen span's rows, or false (with the message shown) when the type does not fit.
    bool ChosenRows(ExportRows& rows, int32_t& end, int32_t maxCount);

    const IExportWindow& window_;
    const CGraphSeries* series_;
    ExportSettings settings_;
    char sliLetters_[2];
    ISaveFileChooser& chooser_;
    const CWordTable& words_;
    IPrompts& prompts_;
    int type_ = 0;
    ExportSpans spans_;
    QListWidget* types_;
    QLabel* typeName_;
    QComboBox* span_;
};
