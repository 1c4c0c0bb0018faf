#pragma once
// Which view receives a newly opened file, by the open mode of the system settings.

enum class TargetViewStep {
    UseActive,       // the active view as it is
    NewWindowFirst,  // File New, then the active view
    CloseAllFirst,   // close every child window without asking, File New, then the active view
};

// Mode 1 reuses an empty active window, mode 2 closes all first, any other mode takes the
// active view and opens a window only when there is none.
TargetViewStep ChooseTargetView(int dataOpenMode, bool hasActiveView, bool activeWindowShowsSeries);
