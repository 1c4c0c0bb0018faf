#pragma once
// The File menu's New, Exit, Open Temporary Manual File (the data file "T0001001" of the
// data folder in the target window), Save Graph (the shown series of the active window as a
// user file set of a site chosen through the data-choice library, with right (3,2)) and Save
// Edited Data (the edited span of the active logger channel as its next file set; only in the
// edit-data start mode, which is its only gate).
class AppContext;
class CCommandActions;
class IFrameServices;
class IWindowArea;

class CFileCommands {
public:
    CFileCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context);

    void Register(CCommandActions& commands);

    void OnOpenTemporaryManualFile();
    void OnSaveGraph();
    void OnSaveEditedData();

private:
    IFrameServices& frame_;
    IWindowArea& windows_;
    AppContext& context_;
};
