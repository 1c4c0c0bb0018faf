/*
 * Shifts a time series' samples by the clock changes and undoes that shift, using a table of
 * periods kept in the channel. Building the table turns each change into a sample index and a
 * shift counted in samples. Before moving anything, it saves the samples that a drop back to a
 * smaller shift would lose. Each sample j then moves to j plus the shift of its period. Removing
 * the shift reads each slot back from the same offset and then restores the saved samples.
 * PeriodWalker only moves forward, so each walk must visit indices in increasing order.
 */
#include <algorithm>

#include "graphs/series/GraphSeries.h"

namespace {

// Changes beyond this count are ignored.
constexpr size_t kMaxPeriods = 134;

// The first period whose change lies at or after the data start, or -1.
int FirstPeriodInData(const DaylightSegmentTable& table)
{
    // Periods whose change came before the data start have negative indices; the table keeps the
    // order of the changes.
    for (size_t p = 0; p < table.size(); ++p)
        if (table[p].changeIndex >= 0) return int(p);
    return -1;
}

// Walks the samples with the period in force at each: the period before the first change in
// the data (the first itself when it is period 0) until that change, then each period from
// its change index on.
class PeriodWalker {
public:
    // Periods before the data start were given a shift of 0, so either way the samples before the
    // first change in the data stay where they are.
    PeriodWalker(const DaylightSegmentTable& table, int first)
        : table_(table), current_(first > 0 ? first - 1 : first)
    {
    }
    int32_t ShiftAt(int64_t i)
    {
        while (size_t(current_ + 1) < table_.size() && i >= table_[size_t(current_ + 1)].changeIndex) ++current_;
        const DaylightSegment& period = table_[size_t(current_)];
        return i >= period.changeIndex ? period.shift : 0;
    }

private:
    const DaylightSegmentTable& table_;
    int current_;
};

}  // namespace

void CGraphSeries::BuildDaylightSavingSegments(const std::vector<DaylightChange>& changes)
{
    // An existing table means the shift was already applied, and applying it a second time would
    // move the samples again.
    if (kind_ != seriesTime || channel_.daylightSavingOn != 1 || channel_.daylightSegments) return;
    SeriesValues& v = values_;
    if (v.interval <= 0) return;

    auto table = std::make_shared<DaylightSegmentTable>(std::min(changes.size(), kMaxPeriods));
    for (size_t p = 0; p < table->size(); ++p) {
        DaylightSegment& segment = (*table)[p];
        // Example: with an interval of 900 and a midnight 86400 after the start, (86400 + 3600) /
        // 900 gives index 100; 60 minutes then give a shift of 3600 / 900 = 4 samples.
        int64_t index = (int64_t(changes[p].midnight) - v.start + 3600) / v.interval;
        segment.changeIndex = int32_t(std::clamp<int64_t>(index, INT32_MIN, INT32_MAX));
        segment.shift = index >= 0 ? int32_t(int64_t(changes[p].minutes) * 60 / v.interval) : 0;
    }
    int first = FirstPeriodInData(*table);
    // Without a change at or after the start nothing moves and no table is stored, so a later call
    // tries again.
    if (first < 0) return;

    int64_t count = std::max<int64_t>(v.count, 0);
    // Reads past a short array give 0 and clear flags rather than failing.
    auto valueAt = [&](int64_t i) { return size_t(i) < v.values.size() ? v.values[size_t(i)] : 0.0f; };
    auto statusAt = [&](int64_t i) { return size_t(i) < v.status.size() ? v.status[size_t(i)] : uint16_t(0); };

    // Keep the samples that the next change back to a smaller shift lays other samples over.
    for (size_t p = size_t(first); p + 1 < table->size(); ++p) {
        DaylightSegment& segment = (*table)[p];
        const DaylightSegment& next = (*table)[p + 1];
        if (segment.shift <= next.shift) continue;
        // Example: a shift of 4 dropping to 0 at index 100 sends samples 96..99 to slots 100..103,
        // where samples 100..103 also land and win; so samples 96..99 are saved here.
        segment.overlaidFirst = next.changeIndex - (segment.shift - next.shift);
        segment.overlaidCount = segment.shift - next.shift;
        for (int64_t i = segment.overlaidFirst; i < int64_t(segment.overlaidFirst) + segment.overlaidCount; ++i) {
            bool inside = i >= 0 && i < count;
            segment.savedValues.push_back(inside ? valueAt(i) : 0.0f);
            segment.savedStatus.push_back(inside ? statusAt(i) : uint16_t(statusMissing));
        }
    }

    // Slots that no sample moves to stay missing, such as the 4 slots opened by a forward change
    // of 4 samples.
    SampleArray values(size_t(count), 0.0f);
    std::vector<uint16_t> status(size_t(count), statusMissing);
    PeriodWalker walker(*table, first);
    for (int64_t j = 0; j < count; ++j) {
        int64_t to = j + walker.ShiftAt(j);
        // Samples moved past either end are dropped.
        if (to < 0 || to >= count) continue;
        values[size_t(to)] = valueAt(j);
        status[size_t(to)] = statusAt(j);
    }
    // The shift moves the values off the float samples they were until now.
    if (channel_.sampleKind == 3 && channel_.origin == SeriesOrigin::loggerDataFile && channel_.rawF32.empty())
        channel_.rawF32 = std::move(v.values);
    v.values = std::move(values);
    v.status = std::move(status);
    channel_.daylightSegments = std::move(table);
    daylightSavingApplied_ = 1;
    BuildFlagRuns();
}

void CGraphSeries::RemoveDaylightSavingShift()
{
    // The applied flag is cleared even when there is no table.
    daylightSavingApplied_ = 0;
    if (!channel_.daylightSegments) return;
    std::shared_ptr<const DaylightSegmentTable> table = std::move(channel_.daylightSegments);
    channel_.daylightSegments.reset();

    int first = FirstPeriodInData(*table);
    if (first < 0) {
        BuildFlagRuns();
        return;
    }
    SeriesValues& v = values_;
    int64_t count = std::max<int64_t>(v.count, 0);
    SampleArray values(size_t(count), 0.0f);
    std::vector<uint16_t> status(size_t(count), statusMissing);
    PeriodWalker walker(*table, first);
    for (int64_t i = 0; i < count; ++i) {
        // Slot i reads from i plus the shift of its own period, which reverses the move for every
        // sample except the overlaid ones restored below.
        int64_t from = i + walker.ShiftAt(i);
        if (from < 0 || from >= count || size_t(from) >= v.values.size()) continue;
        values[size_t(i)] = v.values[size_t(from)];
        status[size_t(i)] = size_t(from) < v.status.size() ? v.status[size_t(from)] : uint16_t(0);
    }
    // The overlaid slots just read the later samples, so the saved originals are written over them
    // after the general pass.
    for (const DaylightSegment& segment : *table) {
        if (segment.changeIndex < 0) continue;
        for (size_t k = 0; k < segment.savedValues.size(); ++k) {
            int64_t at = int64_t(segment.overlaidFirst) + int64_t(k);
            if (at < 0 || at >= count) continue;
            values[size_t(at)] = segment.savedValues[k];
            status[size_t(at)] = segment.savedStatus[k];
        }
    }
    v.values = std::move(values);
    v.status = std::move(status);
    BuildFlagRuns();
}

int64_t CGraphSeries::SourceSampleOf(int64_t shown) const
{
    const int64_t count = std::max<int64_t>(values_.count, 0);
    if (shown < 0 || shown >= count) return -1;
    if (!channel_.daylightSegments) return shown;
    const DaylightSegmentTable& table = *channel_.daylightSegments;
    const int first = FirstPeriodInData(table);
    if (first < 0) return shown;
    // A sample j moves to j + its period's shift; try the shift of every period.
    std::vector<int32_t> shifts{0};
    for (const DaylightSegment& segment : table) shifts.push_back(segment.shift);
    for (int32_t shift : shifts) {
        const int64_t j = shown - shift;
        if (j < 0 || j >= count) continue;
        PeriodWalker walker(table, first);
        if (j + walker.ShiftAt(j) == shown) return j;
    }
    return -1;
}
