#pragma once
// The recent-command list: every opening that loaded something, run again from the File
// menu or the Recent Files dialog. The list is read at start and written back when it changed.
#include <QString>
#include <string>
#include <vector>

#include "datastore/settings/RecentCommandList.h"
#include "libraries/DataRequest.h"

class AppContext;
class CCommandActions;
class IFrameServices;
class IWindowArea;
class QAction;
class QMenu;

class CRecentCommands {
public:
    CRecentCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context);

    // Finds the list's place in the File menu and fills it.
    void Register(CCommandActions& commands);
    void SaveRecentCommands();

    void AddRecentCommand(DataRequestKind kind, const DataRequest& request, const std::string& singleFilePath);
    void RunRecentCommand(int index);
    void BuildRecentMenu();
    void OnRecentFileList();
    const RecentCommandList& GetRecentCommands() const { return recent_; }

private:
    IFrameServices& frame_;
    IWindowArea& windows_;
    AppContext& context_;
    CCommandActions* commands_ = nullptr;
    RecentCommandList recent_;
    RecentCommandList loadedRecent_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentAnchor_ = nullptr;
    std::vector<QAction*> recentItems_;
    QString recentItemText_;
};
