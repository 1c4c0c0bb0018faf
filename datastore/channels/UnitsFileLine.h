#pragma once
// One line of a units text file: "name factor category [offset]", blank-separated.
#include <string>

struct UnitsFileLine {
    std::string name;
    std::string factor;
    int category = 0;
    std::string offset;
    bool hasOffset = false;
};

// Reads the fields of a line (cut to 254 characters) the way "%s %s %d %s" does; true when
// the line holds a category 1 to 28 after at least three fields.
bool ScanUnitsFileLine(const std::string& line, UnitsFileLine& fields);

std::string BlanksForUnderscores(std::string name);

// The decimal number at the start of a text, in the C locale; 0 when there is none.
double ParseDecimal(const std::string& text);
