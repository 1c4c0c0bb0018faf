#pragma once
// How long each phase of the program's start took, in wall-clock and processor time, from the
// process's start to the first frame on screen. The application marks the end of each phase; the
// table is printed to standard error when TARNEL_STARTUP_TIMES is set.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// A reading of the monotonic clock and of the processor time the process has used.
struct StartupInstant {
    std::chrono::nanoseconds wall{0};
    std::chrono::nanoseconds cpu{0};
};

class CStartupTimes {
public:
    using Clock = std::function<StartupInstant()>;

    struct Phase {
        std::string name;
        std::chrono::nanoseconds wall{0};
        std::chrono::nanoseconds cpu{0};
    };

    // Phases are counted from `start`; `clock` reads now.
    CStartupTimes(StartupInstant start, Clock clock);
    // Counted from the process's start, on the monotonic and process clocks.
    static CStartupTimes SinceProcessStart();

    // The phase that ends now began at the previous mark (or the start).
    void Mark(std::string phase);
    const std::vector<Phase>& Phases() const { return phases_; }
    // One line a phase with its milliseconds of wall-clock and processor time and the wall
    // clock's running total, then the totals.
    void Print(std::ostream& out) const;

private:
    Clock clock_;
    StartupInstant last_;
    std::vector<Phase> phases_;
};

// Whether the environment asks for the table: TARNEL_STARTUP_TIMES set and not empty or "0".
bool StartupTimesWanted(const char* environmentValue);
