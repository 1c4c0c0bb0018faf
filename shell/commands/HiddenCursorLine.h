#pragma once
// Hides the active graph window's cursor line while a dialog opens or exports data, and shows
// the cursor line of the window then active as the first one had it (as the display settings
// give it when no window was open).
class CAppConfig;
class IFrameServices;

class CHiddenCursorLine {
public:
    CHiddenCursorLine(IFrameServices& frame, const CAppConfig& config);
    ~CHiddenCursorLine();
    CHiddenCursorLine(const CHiddenCursorLine&) = delete;
    CHiddenCursorLine& operator=(const CHiddenCursorLine&) = delete;

private:
    IFrameServices& frame_;
    bool shown_ = false;
};
