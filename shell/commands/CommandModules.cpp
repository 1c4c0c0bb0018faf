/*
 * Builds the fifteen command modules over the frame services, the window area and the application
 * context, then lets each one add its handlers to the command table. The modules are built in the
 * order their members are declared in the header, not the order written here, which is what lets
 * the opening module take the recent module at construction. Register passes the same table to
 * every module in turn; the modules share no other state through this class.
 */
#include "shell/commands/CommandModules.h"

#include "shell/commands/ConfigurationCommands.h"
#include "shell/commands/DataOptionsCommands.h"
#include "shell/commands/DownloadCommands.h"
#include "shell/commands/ExportCommands.h"
#include "shell/commands/FileCommands.h"
#include "shell/commands/GraphOptionsCommands.h"
#include "shell/commands/HelpCommands.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/commands/PrintCommands.h"
#include "shell/commands/RecentCommands.h"
#include "shell/commands/SpecialCommands.h"
#include "shell/commands/StartCommands.h"
#include "shell/commands/TableCommands.h"
#include "shell/commands/TransducerCommands.h"
#include "shell/commands/WindowCommands.h"

CCommandModules::CCommandModules(IFrameServices& frame, IWindowArea& windows, AppContext& context)
    : configuration_(std::make_unique<CConfigurationCommands>(frame, context)),
      dataOptions_(std::make_unique<CDataOptionsCommands>(frame, context)),
      download_(std::make_unique<CDownloadCommands>(frame, windows, context)),
      export_(std::make_unique<CExportCommands>(frame, context)),
      file_(std::make_unique<CFileCommands>(frame, windows, context)),
      graphOptions_(std::make_unique<CGraphOptionsCommands>(frame, context)),
      help_(std::make_unique<CHelpCommands>(frame, context)),
      recent_(std::make_unique<CRecentCommands>(frame, windows, context)),
      opening_(std::make_unique<COpeningCommands>(frame, windows, *recent_, context)),
      print_(std::make_unique<CPrintCommands>(frame, windows, context)),
      special_(std::make_unique<CSpecialCommands>(frame, windows, context)),
      start_(std::make_unique<CStartCommands>(context)),
      tables_(std::make_unique<CTableCommands>(frame)),
      transducer_(std::make_unique<CTransducerCommands>(frame, context)),
      window_(std::make_unique<CWindowCommands>(frame, windows, context))
{
}

// Defined here, where every module type is complete, because unique_ptr needs the full type to
// destroy its object.
CCommandModules::~CCommandModules() = default;

// Must be called after construction and once per table; each module sets its own handlers, so a
// later module setting an id already used would replace the earlier handler.
void CCommandModules::Register(CCommandActions& commands)
{
    configuration_->Register(commands);
    dataOptions_->Register(commands);
    download_->Register(commands);
    export_->Register(commands);
    file_->Register(commands);
    graphOptions_->Register(commands);
    help_->Register(commands);
    opening_->Register(commands);
    print_->Register(commands);
    recent_->Register(commands);
    special_->Register(commands);
    start_->Register(commands);
    tables_->Register(commands);
    transducer_->Register(commands);
    window_->Register(commands);
}
