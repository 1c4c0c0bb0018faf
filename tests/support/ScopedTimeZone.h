#pragma once
// Sets TZ for the life of the object and restores the previous value.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// Zones on both sides of UTC, with and without daylight saving, and with a half-hour offset.
inline constexpr const char* kTestTimeZones[] = {
    "UTC", "Europe/Paris", "America/New_York", "Asia/Kolkata", "Australia/Adelaide", "Pacific/Kiritimati",
    "Pacific/Pago_Pago",
};
