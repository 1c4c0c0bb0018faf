#pragma once
// Open Data File: the data-choice library asks what to open, the frame's openers load it into
// the graph windows. The request of the last site or function-set opening is kept for the
// next choice.
#include "datastore/loading/SiteDataLoader.h"
#include "libraries/DataRequest.h"
#include "shell/opening/DataOpener.h"

class AppContext;
class CCommandActions;
class CRecentCommands;
class IFrameServices;
class IWindowArea;
struct DefaultPeriod;

class COpeningCommands {
public:
    COpeningCommands(IFrameServices& frame, IWindowArea& windows, CRecentCommands& recent, AppContext& context);

    void Register(CCommandActions& commands);

    void OnOpenDataFile();
    // 0 loaded, -1 failure; the missing-data list follows a load.
    int OpenSelectedDataSet(const DataRequest& request);
    int OpenSelectedLoggerFiles(const DataRequest& request);

    const DataRequest& GetDataRequest() const { return request_; }
    DataRequestKind GetDataRequestKind() const { return requestKind_; }
    // A changed default period of the settings becomes the request's.
    void TakeDefaultPeriod(const DefaultPeriod& period);

private:
    // The data-choice library asks what to open; the choice opens under the wait cursor.
    void ChooseAndOpen();
    // The active view's table again and the missing-data list of an opening.
    void ShowOpenedData(const GapList& gaps);

    IFrameServices& frame_;
    IWindowArea& windows_;
    CRecentCommands& recent_;
    AppContext& context_;
    DataRequest request_;
    DataRequestKind requestKind_ = kKindSite;
};
