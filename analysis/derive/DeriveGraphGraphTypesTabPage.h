#pragma once
// The Graph types page of Derive Graph: which series are built from the result (the plain
// series and the daily statistics) and the window they go to.
#include <QWidget>

#include "analysis/derive/DeriveDialogServices.h"
#include "analysis/derive/DeriveSettings.h"

class CResultWindowGroup;
class QListWidget;

class CDeriveGraphGraphTypesTabPage : public QWidget {
    Q_OBJECT
public:
    CDeriveGraphGraphTypesTabPage(DeriveSettings& settings, const DeriveDialogServices& services,
                                  QWidget* parent = nullptr);

    // The ticked kinds become the show set; none ticked gives word 1337.
    bool Validate();
    // A new window of the active window's type with the title of the edit, or the chosen open
    // window grown by 8 slots, all shown; false when no window could be readied.
    bool PrepareTargetWindow();

    QListWidget* TypeList() const { return types_; }
    CResultWindowGroup* ResultGroup() const { return group_; }

private:
    DeriveSettings& settings_;
    const DeriveDialogServices services_;
    QListWidget* types_;
    CResultWindowGroup* group_;
};
