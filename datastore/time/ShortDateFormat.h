#pragma once
// The user's short date format and the date order the configuration takes from it.
#include <cstdint>
#include <functional>
#include <string>

// Formats a date (four-digit year, month 1-12, day) with the user's short date format.
using ShortDateFormatter = std::function<std::string(int year, int month, int day)>;

// The C library's short date ("%x") of the user's locale, as the environment names it.
std::string FormatShortDateWithCLibrary(int year, int month, int day);

// The date order (0-5) of a short date format, judged from the text it makes of
// 30 October 2011. A month written as a name stands where the first letter stands; a text
// in which the day or the month cannot be found gives order 3.
uint8_t DateOrderFromSample(const std::string& sample);

// The strftime pattern of a date order; any order above 5 reads as 3.
const char* DateOrderPattern(int order);
