/*
 * Owns one object per command module through unique_ptr and hands out references to them for as
 * long as this object lives. The module types are only forward-declared, so files that include
 * this header do not pull in every module's header. The opening module is given the recent module
 * when built, which ties the order of the two member declarations.
 */
#pragma once
// The command modules, one per menu group, made together over the main window's services and
// registered with its command table.
#include <memory>

class AppContext;
class CCommandActions;
class CConfigurationCommands;
class CDataOptionsCommands;
class CDownloadCommands;
class CExportCommands;
class CFileCommands;
class CGraphOptionsCommands;
class CHelpCommands;
class COpeningCommands;
class CPrintCommands;
class CRecentCommands;
class CSpecialCommands;
class CStartCommands;
class CTableCommands;
class CTransducerCommands;
class CWindowCommands;
class IFrameServices;
class IWindowArea;

class CCommandModules {
public:
    CCommandModules(IFrameServices& frame, IWindowArea& windows, AppContext& context);
    // Declared here and defined in the source file, where the module types are complete enough for
    // unique_ptr to delete them.
    ~CCommandModules();
    // With copying deleted and a destructor declared, no move is generated either, so the modules
    // and the handlers that capture them stay tied to one object.
    CCommandModules(const CCommandModules&) = delete;
    CCommandModules& operator=(const CCommandModules&) = delete;

    void Register(CCommandActions& commands);

    CConfigurationCommands& Configuration() { return *configuration_; }
    CDataOptionsCommands& DataOptions() { return *dataOptions_; }
    CDownloadCommands& Download() { return *download_; }
    CExportCommands& Export() { return *export_; }
    CFileCommands& File() { return *file_; }
    CGraphOptionsCommands& GraphOptions() { return *graphOptions_; }
    CHelpCommands& Help() { return *help_; }
    COpeningCommands& Opening() { return *opening_; }
    CPrintCommands& Print() { return *print_; }
    CRecentCommands& Recent() { return *recent_; }
    CSpecialCommands& Special() { return *special_; }
    CStartCommands& Start() { return *start_; }
    CTableCommands& Tables() { return *tables_; }
    CTransducerCommands& Transducer() { return *transducer_; }
    CWindowCommands& Window() { return *window_; }

private:
    std::unique_ptr<CConfigurationCommands> configuration_;
    std::unique_ptr<CDataOptionsCommands> dataOptions_;
    std::unique_ptr<CDownloadCommands> download_;
    std::unique_ptr<CExportCommands> export_;
    std::unique_ptr<CFileCommands> file_;
    std::unique_ptr<CGraphOptionsCommands> graphOptions_;
    std::unique_ptr<CHelpCommands> help_;
    // Keep this above opening_: members are built in declaration order, and the opening module
    // receives `*recent_` in its constructor.
    std::unique_ptr<CRecentCommands> recent_;
    std::unique_ptr<COpeningCommands> opening_;
    std::unique_ptr<CPrintCommands> print_;
    std::unique_ptr<CSpecialCommands> special_;
    std::unique_ptr<CStartCommands> start_;
    std::unique_ptr<CTableCommands> tables_;
    std::unique_ptr<CTransducerCommands> transducer_;
    std::unique_ptr<CWindowCommands> window_;
};
