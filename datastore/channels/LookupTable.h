#pragma once
// Lookup tables: a pair of record files "L<name>001.00H" and "L<name>001.00D" in the LOOKUP
// folder that turn one quantity into another by straight lines between points.
#include <string>
#include <string_view>
#include <vector>

struct LookupPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct LookupTable {
    std::vector<LookupPoint> points;  // ascending x
    float xScale = 1.0f;
    float yScale = 1.0f;
};

constexpr size_t kMaxLookupNameLength = 4;
// A table holds at most the 8,000 points of one full data record (64,000 bytes); the exchange
// that orders points of equal x is quadratic, and this keeps it to a moment. A data file that
// declares more (fill runs included) gives no points.
constexpr size_t kMaxLookupPoints = 8000;
constexpr size_t kLookupNameRecordSize = 30;

// A table name may become part of a path: 1 to 4 letters, digits or '_'.
bool IsValidLookupTableName(std::string_view name);
// The header ('H') or data ('D') file of a table in the data folder; empty for a bad name.
std::string LookupTablePath(const std::string& folder, const std::string& name, char lastLetter);

// Loads a table; always 0. A missing header leaves the scales 1.0; missing data or a bad name
// leave no points. The D/3 and D/4 values, when present, come back times the x and y scale;
// when absent the caller's values stay.
int ReadLookupTable(LookupTable& table, const std::string& folder, const std::string& name, float& d4Value,
                    float& d3Value);

// Sorts points by ascending x with the exchange the stored tables were made with: for each
// position, every later point of smaller x is swapped into it. Points of distinct x are sorted
// in O(n log n); equal or unordered (NaN) x take the exchange, which decides their order.
void SortLookupPoints(std::vector<LookupPoint>& points);

// 0 with y set; 255 when x lies below the first point, the table has one point or the chosen
// segment has no width (y unchanged). No table or no points: y = x.
int InterpolateLookup(const LookupTable* table, float x, float& y);

// The table's 30-byte name record D/2, cut to 29 characters; false when the header lacks it.
bool ReadLookupTableName(const std::string& dataFolder, const std::string& name, std::string& text);
