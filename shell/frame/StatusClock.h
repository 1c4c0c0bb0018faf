#pragma once
// The clock pane of the main status bar: its format and the once-a-second change.
#include <cstdint>
#include <string>

class CStatusClock {
public:
    // `datePattern` is the configured strftime date pattern, such as "%d/%m/%Y".
    CStatusClock(const std::string& datePattern, int32_t localNow);

    // True when the local time in seconds differs from the one last shown; it is then kept.
    bool Tick(int32_t localNow);
    // The pane's text for wall-clock seconds (local time with any configured offset added).
    std::string Text(int32_t wallSeconds) const;
    const std::string& Format() const { return format_; }

    // The text the pane's width is measured on.
    static const char* WidthSample() { return " 00//00//0000  00:00:00 "; }

private:
    std::string format_;
    int32_t shown_;
};
