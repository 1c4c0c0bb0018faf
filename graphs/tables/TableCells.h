#pragma once
// Texts and looks shared by the tables: cursor time texts, series titles, and the cell of a
// sample with its status image and colour, hidden flagged values and raw counts.
#include <cstdint>
#include <optional>
#include <string>

#include "graphs/tables/TableStore.h"

class CGraphSeries;
class CWordTable;
class ITableGraphWindow;
struct TableSettings;

struct StatusLook {
    int image = -1;
    uint32_t colour = kBlack;
    bool flagged = false;
};

// The image, text colour and flag of a sample's status bits.
StatusLook LookOfStatus(uint16_t status);

// The cursor time text: "time date " or "time " by the table date mode, with the weekday
// name after it when asked for (and in date mode 2 always).
std::string FormatCursorTimeText(const ITableGraphWindow& window, const CWordTable& words, int32_t t,
                                 bool withDayName);

// "slot + 1 - channel name: series name".
std::string SeriesTitle(int slot, const CGraphSeries& series);

// Whether the table shows the series' raw counts instead of its values.
bool ShowsRawValues(const TableSettings& settings, const CGraphSeries& series);
// Word 1351 for counts in decimal, 1352 in hexadecimal.
int RawValueWord(const TableSettings& settings);
// The raw count behind sample n as the table shows it ("%d", or "%X" of its bits); empty
// when there is none.
std::string RawValueText(const TableSettings& settings, const CGraphSeries& series, int64_t n);

// The cell of sample n: status look, "..." for a hidden flagged value, else the raw count or
// the value in the channel's unit with the series' format. `value` replaces the stored
// value when given (the cursor's value); `valid` false counts as flagged.
void FillSampleCell(GridCell& cell, const TableSettings& settings, const CGraphSeries& series, int64_t n,
                    std::optional<float> value = std::nullopt, bool valid = true);
