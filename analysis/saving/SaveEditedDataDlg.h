#pragma once
// Saves the edited samples of the visible span of a plot's series as the next file
// set of its site.
#include <QDialog>
#include <string>

#include "analysis/saving/SiteNames.h"
#include "datastore/words/TextFormat.h"

class CWordTable;
class IPrompts;
class PlotState;

class CSaveEditedDataDlg : public QDialog {
    Q_OBJECT
public:
    CSaveEditedDataDlg(const SiteNames& site, const PlotState& plot, int slot, const CWordTable& words, IPrompts& prompts,
                       QWidget* parent = nullptr);

    // Writes the set; a refusal or failure is told and keeps the dialog open.
    void OnOK();

private:
    void ShowError(const std::string& text);

    const PlotState& plot_;
    int slot_;
    const CWordTable& words_;
    IPrompts& prompts_;
};

// The refusal of a series the program made: it is saved with Save Graph.
inline constexpr const char* kGeneratedDataText = "Cannot save generated data. Use Save Graph";
