/*
 * Wires the Help menu and keys to the frame. Every help command toggles the frame's help pane, and
 * Technical Support opens the support dialog with the program's words and prompts, plus one extra
 * text line taken from the word table.
 */
#include "shell/commands/HelpCommands.h"

#include "datastore/words/WordTable.h"
#include "libraries/GuiText.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/help/SupportDlg.h"

namespace {

// The word-table entry shown as the support dialog's extra text line.
constexpr int kWordSupportLine = 89;

}  // namespace

CHelpCommands::CHelpCommands(IFrameServices& frame, AppContext& context) : frame_(frame), context_(context) {}

void CHelpCommands::Register(CCommandActions& commands)
{
    for (int id : {cmd::kHelpTopics, cmd::kHelpIndex, cmd::kHelpF1, cmd::kHelpContext, cmd::kHelpButton})
        commands.SetHandler(id, [this] { OnToggleHelpBar(); });
    commands.SetHandler(cmd::kTechnicalSupport, [this] { OnTechnicalSupport(); });
}

void CHelpCommands::OnToggleHelpBar()
{
    frame_.ToggleHelpPane();
}

void CHelpCommands::OnTechnicalSupport()
{
    CSupportDlg dialog(109, 621, 622, 623, 624, 625, 626, context_.Words(), context_.Prompts(), frame_.DialogParent());
    dialog.SetTextLine(BytesToQString(context_.Words().GetText(kWordSupportLine)));
    dialog.exec();
}
