#pragma once
// The Data Options commands on the active graph window's active series: its units and limit
// lines, its times (averaging, daily window, new start), the scaling of its value axis and the
// logger parameters of its data file, its data flags. The settings and flags dialogs each need
// their right; after OK the view's table and the menus follow.
class AppContext;
class CCommandActions;
class CGraphSeries;
class CGraphWnd;
class IFrameServices;
class IChildView;

class CDataOptionsCommands {
public:
    CDataOptionsCommands(IFrameServices& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnUnitsLimits();
    void OnTimes();
    void OnScaling();
    // The logger parameters of the header file beside the active series' data file.
    void OnShowHeaderParameters();
    // The data flags of a region of the active logger channel, with right (3,11): mode 2 bad
    // data, 4 highlight. The series whose status files changed are read again in their slots.
    void OnBadDataFlags();
    void OnHighlightDataFlags();
    void ShowDataFlagsDialog(int mode);

private:
    // The active view, its graph window and the series of the active slot; false when any is
    // missing.
    bool ActiveSeries(IChildView*& view, CGraphWnd*& graph, CGraphSeries*& series) const;
    // The view's table for the active slot, then the menus.
    void Refresh(IChildView& view);

    IFrameServices& frame_;
    AppContext& context_;
};
