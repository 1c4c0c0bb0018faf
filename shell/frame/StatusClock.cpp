/*
 * Holds the status clock's strftime format and the last local second shown. Tick reports a change
 * only on a new second, and Text builds the pane's string. A pattern of "%d/%m/%Y" gives the
 * format " %d/%m/%Y  %H:%M:%S".
 */
#include "shell/frame/StatusClock.h"

#include <ctime>

CStatusClock::CStatusClock(const std::string& datePattern, int32_t localNow)
    : format_(" " + datePattern + "  %H:%M:%S"), shown_(localNow)
{
}

bool CStatusClock::Tick(int32_t localNow)
{
    if (localNow == shown_) return false;
    shown_ = localNow;
    return true;
}

std::string CStatusClock::Text(int32_t wallSeconds) const
{
    // Wall-clock seconds carry no zone: they break down as they stand.
    const std::time_t t = wallSeconds;
    std::tm parts{};
    // A failed breakdown gives empty text. So does a result longer than the 64-byte buffer, since
    // strftime then returns 0.
    if (!gmtime_r(&t, &parts)) return std::string();
    char text[64];
    const size_t length = std::strftime(text, sizeof text, format_.c_str(), &parts);
    return std::string(text, length);
}
