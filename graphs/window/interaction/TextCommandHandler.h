#pragma once
// Who carries out a graph window's text commands: the text tool's click, and the pop-up
// menu's Add at the click's time, Edit and Delete of the text last hit. A window without one
// greys Add and Edit and deletes the text itself, without asking.
// Each command a handler leaves alone does nothing.
#include <cstdint>

class ITextCommandHandler {
public:
    virtual ~ITextCommandHandler() = default;

    // False while nobody opens the text dialogs: the menu greys Add and Edit.
    virtual bool HandlesTextDialogs() const { return false; }
    virtual void OnTextToolClick(int32_t time, float value) {}
    virtual void OnAddText(int32_t time) {}
    virtual void OnEditText() {}
    virtual void OnDeleteText() {}
};
