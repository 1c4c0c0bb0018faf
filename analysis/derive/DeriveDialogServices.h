#pragma once
// What the Derive Graph dialogs need of the program: words, prompts, the main frame's windows
// and graphs, the target of the derived series, the lookup-table list, the active unit table,
// the folders of lookup tables and user categories, and the main frame's icons.
#include <QIcon>
#include <cstdint>
#include <functional>
#include <string>

class CUnitTable;
class CWordTable;
class IDerivedSeriesTarget;
class ILookupTableChooser;
class IPrompts;
class IResultWindows;

struct DeriveDialogServices {
    const CWordTable& words;
    IPrompts& prompts;
    const IResultWindows& windows;
    IDerivedSeriesTarget& target;
    ILookupTableChooser& lookups;
    const CUnitTable& units;
    std::string dataFolder;        // holds the LOOKUP folder
    std::string unitsFolder;       // holds the user category files
    std::function<QIcon(int)> icons;  // the main frame's icon list by index
    int32_t activeWindowType = 1;  // of the window active when the command ran
};
