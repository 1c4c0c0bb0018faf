#pragma once
// The Data Type commands and the graph toolbar's combos on the active graph window: a table
// mode shown, the table pane moved beside or below the graph, a data view or a series chosen.
class CCommandActions;
class IFrameServices;

class CTableCommands {
public:
    explicit CTableCommands(IFrameServices& frame) : frame_(frame) {}

    void Register(CCommandActions& commands);

    // Table modes 0 to 7: cursor values, tabular data, tabular all data, data summary, all
    // data summary, statistics, statistics - all, report.
    void ShowTableMode(int mode);
    void OnToggleTablePosition();
    // The table-mode combo's choice: cursor values and the report show at once, the other
    // modes run their command.
    void ChooseDataView(int mode);
    // The series combo's choice becomes the active series.
    void ChooseSeries(int slot);

private:
    IFrameServices& frame_;
};
