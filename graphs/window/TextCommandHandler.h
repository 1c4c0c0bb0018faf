#pragma once
// Who carries out a graph window's text commands: the text tool's click, and the pop-up
// menu's Add at the click's time, Edit and Delete of the text last hit. A window without one
// greys Add and Edit and deletes the text itself, without asking.
#include <cstdint>

class ITextCommandHandler {
public:
    virtual ~ITextCommandHandler() = default;

    // False while nobody opens the text dialogs: the menu greys Add and Edit.
    virtual bool HandlesTextDialogs() const = 0;
    virtual void OnTextToolClick(int32_t time, float value) = 0;
    virtual void OnAddText(int32_t time) = 0;
    virtual void OnEditText() = 0;
    virtual void OnDeleteText() = 0;
};
