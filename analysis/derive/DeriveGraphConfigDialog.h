#pragma once
// Derive Graph: a new series combined from graphs of the open windows and constants, with its
// category, unit, lookup table, averaging and daily window, built as the plain series and the
// daily series ticked, in a new window or an open one. OK checks every page, readies the
// window and derives; the dialog stays open at the first failure before a window is made.
#include <QDialog>

#include "analysis/derive/DeriveDialogServices.h"
#include "analysis/derive/DeriveSettings.h"

class CDeriveGraphElementsTabPage;
class CDeriveGraphGraphTypesTabPage;
class CDeriveGraphOutputTabPage;
class QLabel;
class QTabWidget;

class CDeriveGraphConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDeriveGraphConfigDialog(const DeriveDialogServices& services, QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return tabs_; }
    QLabel* Heading() const { return heading_; }
    CDeriveGraphElementsTabPage* ElementsPage() const { return elements_; }
    CDeriveGraphOutputTabPage* OutputPage() const { return output_; }
    CDeriveGraphGraphTypesTabPage* GraphTypesPage() const { return graphTypes_; }

    void OnOK();

private:
    void ShowHeading(int page);

    const DeriveDialogServices services_;
    DeriveSettings settings_;
    QTabWidget* tabs_;
    QLabel* heading_;
    CDeriveGraphElementsTabPage* elements_;
    CDeriveGraphOutputTabPage* output_;
    CDeriveGraphGraphTypesTabPage* graphTypes_;
};
