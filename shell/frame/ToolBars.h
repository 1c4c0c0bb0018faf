#pragma once
// The three toolbars: start (no graph shown), graph (with the series and data-view combos)
// and the vertical font toolbar of graph tools.
#include <QComboBox>
#include <QToolBar>
#include <functional>

#include "shell/frame/MenuState.h"

class CCommandActions;
class CWordTable;

// The button ids of a toolbar in order; 0 is a separator.
const std::vector<int>& StartToolBarButtons();
const std::vector<int>& GraphToolBarButtons();
const std::vector<int>& FontToolBarButtons();

// A combo that tells when its list opens and closes.
class CToolBarCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CToolBarCombo(QWidget* parent) : QComboBox(parent) {}
    std::function<void(bool open)> onListShown;
    void showPopup() override;
    void hidePopup() override;

private:
    bool listOpen_ = false;
};

class CStartToolBar : public QToolBar {
    Q_OBJECT
public:
    CStartToolBar(CCommandActions& actions, QWidget* parent);
};

class CFontToolBar : public QToolBar {
    Q_OBJECT
public:
    CFontToolBar(CCommandActions& actions, QWidget* parent);
};

class CGraphToolBar : public QToolBar {
    Q_OBJECT
public:
    CGraphToolBar(CCommandActions& actions, const CWordTable& words, QWidget* parent);

    CToolBarCombo* SeriesCombo() const { return seriesCombo_; }
    CToolBarCombo* DataViewCombo() const { return dataViewCombo_; }
    // Offers the table modes the choices allow and selects the current one, else the first.
    void FillDataViewCombo(const DataViewChoices& choices, int currentMode);
    void AddDataViewItem(int word, int mode, int currentMode);

private:
    const CWordTable& words_;
    CToolBarCombo* seriesCombo_ = nullptr;
    CToolBarCombo* dataViewCombo_ = nullptr;
};
