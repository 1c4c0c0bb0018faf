/*
 * Implements the data-choice calls by building a catalog from the settings' folders afresh at each
 * call and running a modal dialog over it. The view-data call seeds its dialog from the caller's
 * request, or from the settings' default when that request is all zero, and keeps the last tab in
 * the caller's context block. The location and lookup calls list catalog entries in a code-choice
 * dialog and copy the chosen entry into the caller's texts. Each dialog call returns 1 on a choice
 * and 0 on cancel, a missing output or no selection.
 */
#include "libraries/FolderDataChoiceLibrary.h"

#include "libraries/CodeChoiceDialog.h"
#include "libraries/DataChoiceCatalog.h"
#include "libraries/DataChoiceDialog.h"
#include "libraries/GuiText.h"
#include "libraries/LibraryContext.h"

int CFolderDataChoiceLibrary::PyxorDLLInitialiseDatabase(void*, const uint8_t*, const DataChoiceSettings& settings)
{
    // Reports only whether the location index can be read; the context and rights are not used.
    return CDataChoiceCatalog(settings.folders).HasLocationIndex() ? 1 : 0;
}

int CFolderDataChoiceLibrary::PyxorDLLViewDataSelect(QWidget* frame, void* context, const uint8_t*,
                                                     const DataChoiceSettings& settings, const IIconList*, int,
                                                     DataRequestKind* kind, DataRequestResult* result,
                                                     DataRequest* request, int, int, int, int)
{
    if (!kind || !result || !request) return 0;
    const CDataChoiceCatalog catalog(settings.folders);
    const DataRequest start = request->IsEmpty() ? settings.defaultRequest : *request;
    CDataChoiceDialog dialog(words_, catalog, *kind, start, result->flags, frame);
    LibraryContext& block = ContextOf(context);
    // The stored tab is -1 until a choice is accepted, and -1 leaves the dialog on the tab it
    // picks itself.
    if (block.dataChoiceTab >= 0) dialog.SetCurrentTab(block.dataChoiceTab);
    if (dialog.exec() != QDialog::Accepted) return 0;
    // The tab is saved only on accept, so a cancelled dialog keeps the earlier choice.
    block.dataChoiceTab = dialog.CurrentTab();
    *kind = dialog.Kind();
    *request = dialog.Request();
    // Only a single-file choice writes the result; other kinds leave the caller's result as it
    // was.
    if (*kind == kKindFile) *result = dialog.Result();
    return 1;
}

int CFolderDataChoiceLibrary::PyxorDLLFunctionSetLocationSelect(QWidget* frame, void*, const uint8_t*,
                                                                const char* caption, const DataChoiceSettings& settings,
                                                                const IIconList*, int, int, int*, std::string texts[4])
{
    if (!texts) return 0;
    const CDataChoiceCatalog catalog(settings.folders);
    const std::vector<CatalogEntry> sites = catalog.SitesOfAllZones();
    CCodeChoiceDialog dialog(words_, BytesToQString(caption ? caption : ""), sites, frame);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0) return 0;
    const CatalogEntry& site = sites[size_t(dialog.Chosen())];
    const size_t width1 = size_t(catalog.Widths().width1);
    // The first width1 characters are the zone part: with width1 3, the code "_AB0012" gives "_AB"
    // here and "0012" as the location part.
    texts[0] = site.code.substr(0, width1);
    texts[1].clear();
    // Zone codes are padded to width1 before comparing; no match leaves the name empty, and with
    // several matches the last one wins.
    for (const CatalogEntry& zone : catalog.Zones())
        if (PadCodePart(zone.code, int(width1)) == texts[0]) texts[1] = zone.name;
    // A code no longer than width1 has an empty location part.
    texts[2] = site.code.size() > width1 ? site.code.substr(width1) : std::string();
    texts[3] = site.name;
    return 1;
}

int CFolderDataChoiceLibrary::PyxorDLLFunctionSetLookupSelect(QWidget* parent, void*, const uint8_t*,
                                                              const char* caption, const DataChoiceSettings& settings,
                                                              int, int, int, int*, std::string texts[2])
{
    if (!texts) return 0;
    const std::vector<CatalogEntry> tables = CDataChoiceCatalog(settings.folders).LookupTables();
    CCodeChoiceDialog dialog(words_, BytesToQString(caption ? caption : ""), tables, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0) return 0;
    texts[0] = tables[size_t(dialog.Chosen())].code;
    texts[1] = tables[size_t(dialog.Chosen())].name;
    return 1;
}
