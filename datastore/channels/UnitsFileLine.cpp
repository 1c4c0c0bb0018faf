/*
 * Splits a units text file line into its fields, turns underscores into blanks, and reads decimal
 * numbers the same way whatever the locale.
 */
#include "datastore/channels/UnitsFileLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

bool ScanUnitsFileLine(const std::string& line, UnitsFileLine& fields)
{
    const std::string text = line.substr(0, 254);
    char name[255], factor[255], offset[255];
    int category = 0;
    // The width of 254 keeps each field inside its 255-byte buffer. An empty line makes sscanf
    // return EOF, and the count check refuses it.
    int count = std::sscanf(text.c_str(), "%254s %254s %d %254s", name, factor, &category, offset);
    if (count < 3 || category < 1 || category > 28) return false;
    fields.name = name;
    fields.factor = factor;
    fields.category = category;
    fields.hasOffset = count > 3;
    fields.offset = fields.hasOffset ? offset : "";
    return true;
}

std::string BlanksForUnderscores(std::string name)
{
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

double ParseDecimal(const std::string& text)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    // std::from_chars takes a minus sign but not a plus, so a plus is stepped over here; any text
    // after the number is ignored.
    if (begin < end && *begin == '+') ++begin;
    double value = 0.0;
    if (std::from_chars(begin, end, value).ec != std::errc()) return 0.0;
    return value;
}
