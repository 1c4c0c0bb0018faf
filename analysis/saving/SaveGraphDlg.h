#pragma once
// Saves the shown series of a plot as the next user file set of a chosen site.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "analysis/saving/SiteNames.h"
#include "datastore/words/TextFormat.h"

class CWordTable;
class IPrompts;
class PlotState;
class QLineEdit;

class CSaveGraphDlg : public QDialog {
    Q_OBJECT
public:
    // The site's folder exists. clock: the moment of saving in seconds (the system clock's
    // when not given).
    CSaveGraphDlg(const SiteNames& site, const std::string& siteFolder, const PlotState& plot, const CWordTable& words,
                  IPrompts& prompts, std::function<int32_t()> clock = {}, QWidget* parent = nullptr);

    int FileNumber() const { return fileNumber_; }
    QLineEdit* CommentEdit() const { return comment_; }

    // Writes the set; a refusal or failure is told and keeps the dialog open.
    void OnOK();

private:
    void ShowError(int word, std::initializer_list<FormatArg> args);

    SiteNames site_;
    std::string siteFolder_;
    const PlotState& plot_;
    const CWordTable& words_;
    IPrompts& prompts_;
    std::function<int32_t()> clock_;
    int fileNumber_ = 0;
    QLineEdit* comment_;
};
