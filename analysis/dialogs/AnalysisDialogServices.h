#pragma once
// What the dialogs of the analyses that make graphs work with besides their source.
class CUnitTable;
class CWordTable;
class IPrompts;
class IResultWindows;
struct SeriesSettings;

struct AnalysisDialogServices {
    const CWordTable& words;
    IPrompts& prompts;
    const IResultWindows& windows;
    const SeriesSettings& settings;
    const CUnitTable* units = nullptr;  // the active window's
};
