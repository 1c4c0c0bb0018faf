#pragma once
// A form over fields of the system settings: each field's widget shows the stored value, and
// OK writes the edited values into the settings it was given.
#include <QDialog>
#include <QLabel>
#include <functional>
#include <string>
#include <vector>

#include "libraries/ConfigFields.h"

class CWordTable;
class CConfigDialog : public QDialog {
    Q_OBJECT
public:
    // Gives the folder the user picked, empty when cancelled.
    using FolderChooser = std::function<std::string(QWidget* parent, const std::string& startFolder)>;

    CConfigDialog(const CWordTable& words, const QString& caption, const std::vector<ConfigField>& fields, SystemSettings& settings,
                  FolderChooser chooser, QWidget* parent = nullptr);

    // A line above the fields that says why the dialog opened; none when empty.
    void SetReason(const QString& text);

    void accept() override;

private:
    const std::vector<ConfigField>& fields_;
    SystemSettings& settings_;
    std::vector<QWidget*> editors_;
    QLabel* reason_;
};
