#pragma once
// What a graph window asks of the application shell: the text commands of the main frame,
// and the profile export of the profile start mode. The shell hands them to each window it
// makes; without them nothing happens.
#include <cstdint>

class CFontScaleReference;
class CGraphSeries;
class CGraphWnd;
class CWordTable;
class IPrompts;

class IGraphShell {
public:
    virtual ~IGraphShell() = default;

    // True once the shell opens the dialogs of the text commands; until then the window's menu
    // greys them.
    virtual bool HandlesTextDialogs() const = 0;
    // Adds a text at a time and value (value -1: the user places it).
    virtual void AddTextAt(int32_t time, float value) = 0;
    // Edits the text at a 1-based position of the window's active series (the text last hit).
    virtual void EditTextAnnotation(CGraphWnd& window, int position) = 0;
    // Asks whether to delete that text (word 1372 with the text, caption 1373, OK and Cancel);
    // OK deletes it, repainting, and marks the series' texts changed.
    virtual void DeleteTextAnnotation(CGraphWnd& window, int position) = 0;
};

// The profile export, made only while the program runs to export the user's profile.
class IProfileExport {
public:
    virtual ~IProfileExport() = default;
    // Writes the profile of a series after a repaint from the visible start.
    virtual void WriteProfileExport(const CGraphSeries& series, int32_t visibleStart) = 0;
};

// What the shell hands a graph window it makes (not owned; each null when the shell has none).
struct GraphShellLinks {
    IGraphShell* shell = nullptr;
    IProfileExport* profileExport = nullptr;
    // The reference that every window of the main frame scales its fonts against.
    CFontScaleReference* fontReference = nullptr;
    // The word table of the window's menu, line labels and questions, and the prompts that ask them.
    const CWordTable* words = nullptr;
    IPrompts* prompts = nullptr;
};
