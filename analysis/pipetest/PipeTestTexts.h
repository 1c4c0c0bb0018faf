#pragma once
// What the pipe-test report shows beside the numbers: the texts of a time, the displayed
// value and units of the tested slot, and the word texts. Texts are code-page bytes.
#include <cstdint>
#include <string>

class IPipeTestTexts {
public:
    virtual ~IPipeTestTexts() = default;
    // The time of day and the date of a time; both empty for a time the window cannot show.
    virtual std::string TimeOfDayText(int64_t time) const = 0;
    virtual std::string DateText(int64_t time) const = 0;
    virtual float DisplayValue(float stored) const = 0;
    virtual std::string UnitsText() const = 0;
    virtual std::string Word(int number) const = 0;
};
