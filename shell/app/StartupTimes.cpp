#include "shell/app/StartupTimes.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace {

std::chrono::nanoseconds Read(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

StartupInstant Now()
{
    return {Read(CLOCK_BOOTTIME), Read(CLOCK_PROCESS_CPUTIME_ID)};
}

// The process's start on the boot-time clock, from field 22 of /proc/self/stat (clock ticks
// since boot); now when it cannot be read. The command name in field 2 may hold spaces, so
// the fields are counted from its closing parenthesis.
std::chrono::nanoseconds ProcessStartOnBootClock()
{
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (close == std::string::npos || ticksPerSecond <= 0) return Read(CLOCK_BOOTTIME);
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int n = 3; n < 22 && fields >> field; ++n) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return Read(CLOCK_BOOTTIME);
    return std::chrono::nanoseconds(std::chrono::seconds(ticks / ticksPerSecond)) +
           std::chrono::nanoseconds((ticks % ticksPerSecond) * 1000000000ULL / ticksPerSecond);
}

// Milliseconds, rounded to one decimal, whatever the locale's decimal separator. Spans on the
// monotonic clocks are never negative.
std::string Milliseconds(std::chrono::nanoseconds span)
{
    const long long tenths = (span.count() + 50000) / 100000;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

CStartupTimes::CStartupTimes(StartupInstant start, Clock clock) : clock_(std::move(clock)), last_(start) {}

CStartupTimes CStartupTimes::SinceProcessStart()
{
    return CStartupTimes({ProcessStartOnBootClock(), std::chrono::nanoseconds(0)}, Now);
}

void CStartupTimes::Mark(std::string phase)
{
    const StartupInstant now = clock_();
    phases_.push_back({std::move(phase), now.wall - last_.wall, now.cpu - last_.cpu});
    last_ = now;
}

void CStartupTimes::Print(std::ostream& out) const
{
    char line[128];
    std::snprintf(line, sizeof line, "%-24s %10s %10s %10s\n", "start-up phase", "wall ms", "cpu ms", "total ms");
    out << line;
    std::chrono::nanoseconds wall{0};
    std::chrono::nanoseconds cpu{0};
    for (const Phase& phase : phases_) {
        wall += phase.wall;
        cpu += phase.cpu;
        std::snprintf(line, sizeof line, "%-24.24s %10s %10s %10s\n", phase.name.c_str(), Milliseconds(phase.wall).c_str(),
                      Milliseconds(phase.cpu).c_str(), Milliseconds(wall).c_str());
        out << line;
    }
    std::snprintf(line, sizeof line, "%-24s %10s %10s\n", "total", Milliseconds(wall).c_str(), Milliseconds(cpu).c_str());
    out << line;
}

bool StartupTimesWanted(const char* environmentValue)
{
    return environmentValue && *environmentValue && std::strcmp(environmentValue, "0") != 0;
}
