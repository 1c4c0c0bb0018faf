/*
 * Shows the data-choice library's lookup-table list with the context's library block, user rights,
 * caption and data-choice settings, and returns the two strings it fills in, or nothing when the
 * list returns zero.
 */
#include "shell/frame/FrameLookupTableChooser.h"

#include "libraries/DataChoiceLibrary.h"
#include "shell/app/AppContext.h"
#include "shell/settings/LibrarySettingsFromConfig.h"

std::optional<ChosenLookupTable> CFrameLookupTableChooser::ChooseLookupTable(QWidget* parent,
                                                                             const std::string& caption)
{
    std::string texts[2];
    int unread = 0;
    if (context_.DataChoice().PyxorDLLFunctionSetLookupSelect(parent, context_.LibraryBlock(),
                                                              context_.UserRights().Table(), caption.c_str(),
                                                              DataChoiceSettingsFrom(context_.Config(), context_.Words(),
                                                                                     context_.Prompts()),
                                                              0, 0, 0, &unread, texts) == 0)
        return std::nullopt;
    // texts[0] and texts[1] become the chosen table's two strings in that order.
    return ChosenLookupTable{texts[0], texts[1]};
}
