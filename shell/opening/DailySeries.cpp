/*
 * BuildDailySeries computes the daily statistics of one value array once. It then walks the eight
 * show-set bits from low to high and makes one piece for each set bit. The plain piece copies or
 * moves the input, the running total adds up in-window samples, and the other pieces take the
 * matching daily array. Each piece's file name gets the bit's letters at the end of its name part.
 * Flow totals and running totals become volumes through MakeVolume. FunctionCodeFromFileName reads
 * four characters at a fixed distance from the end of the name part.
 */
#include "shell/opening/DailySeries.h"

#include "shell/opening/DailyStatistics.h"

namespace {

// Returns the index after the last slash or backslash, or 0 when there is none. For "data/ABC.T"
// it gives 5.
size_t FileNamePart(const std::string& fileName)
{
    const size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Daily pieces start at the statistics' start with a one-day interval and zero status. Only the
// minimum, maximum and mean take the user unit; the two time pieces get the time-of-day type code.
DailySeriesPiece DailyPiece(uint8_t bit, const DailySeriesInput& input, const DailyStatistics& days,
                            SampleArray values)
{
    DailySeriesPiece piece;
    piece.bit = bit;
    piece.fileName = ReplaceNameEnding(input.fileName, ShowSetLetters(bit));
    piece.typeCode = input.typeCode;
    piece.start = days.start;
    piece.interval = kSecondsPerDay;
    piece.values = std::move(values);
    piece.status.assign(piece.values.size(), 0);
    piece.takesUserUnit = bit == kShowDailyMinimum || bit == kShowDailyMaximum || bit == kShowDailyMean;
    piece.carriesStatisticOption = true;
    if (bit == kShowTimeOfMinimum || bit == kShowTimeOfMaximum) piece.typeCode = kTimeOfDayTypeCode;
    return piece;
}

// Only the flow type changes. Each value is multiplied by the sample interval, so 2.5 at an
// interval of 900 becomes 2250.
void MakeVolume(DailySeriesPiece& piece, int32_t sampleInterval)
{
    if (piece.typeCode != kFlowTypeCode) return;
    piece.typeCode = kVolumeTypeCode;
    for (float& v : piece.values) v *= float(sampleInterval);
}

}  // namespace

const char* ShowSetLetters(uint8_t bit)
{
    switch (bit) {
    case kShowDailyMinimum: return "MNT";
    case kShowDailyMaximum: return "MXT";
    case kShowDailyMean: return "AVT";
    case kShowPlain: return "T";
    case kShowTimeOfMinimum: return "TNT";
    case kShowTimeOfMaximum: return "TMT";
    case kShowDailyTotal: return "TOT";
    case kShowRunningTotal: return "SUM";
    default: return "";
    }
}

// The ending overwrites as many last characters as it has, so "ABCDEFG" with "TOT" gives
// "ABCDTOT". An empty ending, or a name part shorter than the ending, returns the name unchanged.
std::string ReplaceNameEnding(const std::string& fileName, const std::string& ending)
{
    const size_t part = FileNamePart(fileName);
    if (fileName.size() - part < ending.size() || ending.empty()) return fileName;
    std::string renamed = fileName;
    renamed.replace(renamed.size() - ending.size(), ending.size(), ending);
    return renamed;
}

// A name part shorter than 11 characters gives empty. Otherwise the result is the 4 characters
// starting 11 from the end, so "ABCD1234567" gives "ABCD".
std::string FunctionCodeFromFileName(const std::string& fileName)
{
    const size_t part = FileNamePart(fileName);
    if (fileName.size() - part < 11) return {};
    return fileName.substr(fileName.size() - 11, 4);
}

std::vector<DailySeriesPiece> BuildDailySeries(DailySeriesInput input)
{
    std::vector<DailySeriesPiece> pieces;
    const auto count = int64_t(input.values.size());
    if (input.interval <= 0 || count == 0) return pieces;
    // Status is padded with zeros to the value count so that the plain piece's arrays match in
    // length.
    input.status.resize(input.values.size(), 0);
    DailyStatistics days =
        ComputeDailyStatistics(input.start, input.interval, input.values.data(), count, input.showSet, input.window);
    // This is indexed by bit position. Slots 3 (plain) and 7 (running total) are null because
    // those pieces are built from the input, not from the daily statistics.
    SampleArray* daily[] = {&days.minimum, &days.maximum, &days.mean, nullptr,
                                   &days.timeOfMinimum, &days.timeOfMaximum, &days.total, nullptr};

    // Walking in bit order puts the plain piece (bit 3) before the running total (bit 7), which
    // the move decision below relies on.
    for (int b = 0; b < 8; ++b) {
        const auto bit = uint8_t(1u << b);
        if ((input.showSet & bit) == 0) continue;
        if (bit == kShowPlain) {
            DailySeriesPiece plain;
            plain.bit = bit;
            plain.fileName = ReplaceNameEnding(input.fileName, ShowSetLetters(bit));
            plain.typeCode = input.typeCode;
            plain.start = input.start;
            plain.interval = input.interval;
            // Only the running total, built after this piece, reads the input's samples again;
            // without it they move into the plain series.
            const bool inputReadLater = (input.showSet & kShowRunningTotal) != 0;
            plain.values = inputReadLater ? input.values : std::move(input.values);
            plain.status = inputReadLater ? input.status : std::move(input.status);
            plain.takesUserUnit = true;
            pieces.push_back(std::move(plain));
        } else if (bit == kShowRunningTotal) {
            DailySeriesPiece sum;
            sum.bit = bit;
            sum.fileName = ReplaceNameEnding(input.fileName, ShowSetLetters(bit));
            sum.typeCode = input.typeCode;
            sum.start = input.start;
            sum.interval = input.interval;
            // Sums are kept in double. A sample outside the daily window repeats the previous
            // total, so all-in-window values 1, 2, 3 give 1, 3, 6.
            sum.values.resize(input.values.size());
            double running = 0.0;
            for (int64_t i = 0; i < count; ++i) {
                if (IsInDailyWindow(i, input.start, input.interval, input.window)) running += input.values[size_t(i)];
                sum.values[size_t(i)] = float(running);
            }
            sum.status.assign(sum.values.size(), 0);
            MakeVolume(sum, input.interval);
            pieces.push_back(std::move(sum));
        } else if (days.days > 0) {
            // The daily array is moved out; each bit is visited only once, so no array is moved
            // twice.
            DailySeriesPiece piece = DailyPiece(bit, input, days, std::move(*daily[b]));
            // Among the daily pieces only the total becomes a volume; the minimum, maximum and
            // mean keep their type code.
            if (bit == kShowDailyTotal) MakeVolume(piece, input.interval);
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}
