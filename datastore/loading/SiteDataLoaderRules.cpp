// The rules of CSiteDataLoader that need no files: kinds, spans, overlap, operations and fills.
#include <algorithm>

#include "datastore/loading/SiteDataLoader.h"
#include "datastore/channels/StatusScan.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/channels/Units.h"

namespace {

constexpr int32_t kDay = 86400;
constexpr char kKindLetters[4] = {'A', 'M', 'U', 'I'};

// The two-digit year and month some months before a month; year 00 wraps to 99.
void MonthsBefore(int months, int& month, int& year)
{
    month -= months;
    while (month < 1) {
        month += 12;
        year = year == 0 ? 99 : year - 1;
    }
}

}  // namespace

CSiteDataLoader::CSiteDataLoader(uint16_t kinds, SiteLoaderSettings settings)
    : kinds_(kinds), settings_(std::move(settings))
{
}

int CSiteDataLoader::CountKinds() const
{
    int n = 0;
    for (int i = 0; i < 4; ++i) n += (kinds_ >> i) & 1;
    return n;
}

uint16_t CSiteDataLoader::GetKindBit(int n) const
{
    for (int i = 0; i < 4; ++i) {
        if ((kinds_ >> i) & 1) {
            if (n-- == 0) return uint16_t(1u << i);
        }
    }
    return 0;
}

char CSiteDataLoader::GetKindLetter(int n) const
{
    const uint16_t bit = GetKindBit(n);
    for (int i = 0; i < 4; ++i) {
        if (bit == (1u << i)) return kKindLetters[i];
    }
    return '\0';
}

void CSiteDataLoader::AddFileEntry(GapList& list, const std::string& siteCode, int32_t start, int32_t end,
                                   uint8_t loggerType, const std::string& name, uint16_t kind)
{
    GapEntry entry{siteCode.substr(0, 7), start, end, loggerType, name.substr(0, 50), kind};
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(std::move(entry));
}

bool CSiteDataLoader::HeaderOverlapsSpan(int64_t hf, int64_t hl, int64_t first, int64_t last)
{
    if (hf == first) return true;
    if (hf < first) return hl > first || hl >= last;
    return hf < last || hl <= last;
}

bool CSiteDataLoader::ComputePeriodSpan(const PeriodChoice& period, int todayDay, int todayMonth, int todayYear,
                                        int32_t& first, int32_t& last)
{
    const int year = todayYear % 100;
    const int32_t midnight = DateToSeconds(year, todayMonth, todayDay);
    switch (period.choice) {
    case 0:
        first = midnight - kDay;
        last = midnight;
        return true;
    case 1:
        first = midnight - 7 * kDay;
        last = midnight;
        return true;
    case 2: case 3: case 4: case 5: {
        static constexpr int kMonths[4] = {1, 3, 6, 12};
        int month = todayMonth;
        int startYear = year;
        MonthsBefore(kMonths[period.choice - 2], month, startYear);
        first = DateToSeconds(startYear, month, 1);
        last = DateToSeconds(year, todayMonth, 1);
        return true;
    }
    case 6:
        first = int32_t(std::max<int64_t>(INT32_MIN, int64_t(period.referenceDate) - int64_t(period.dayCount) * kDay));
        last = period.referenceDate;
        return true;
    case 8:
        first = period.first;
        last = period.last;
        return true;
    default:
        return false;
    }
}

namespace {

template <typename Join>
void JoinValues(int64_t n, float* out, const float* v, bool stepwise, Join join)
{
    if (stepwise) {
        for (int64_t j = 1; j < n; ++j) join(out[j], v[j] - v[j - 1]);
    } else {
        for (int64_t j = 0; j < n; ++j) join(out[j], v[j]);
    }
}

constexpr auto kAdd = [](float& o, float x) { o += x; };

// Calls use with the join of a plain operation (0 add, 1 subtract, 2 multiply, 3 divide);
// false for any other operation.
template <typename Use>
bool WithPlainJoin(uint8_t operation, Use use)
{
    switch (operation) {
    case 0: use(kAdd); return true;
    case 1: use([](float& o, float x) { o -= x; }); return true;
    case 2: use([](float& o, float x) { o *= x; }); return true;
    case 3: use([](float& o, float x) { if (x != 0.0f) o /= x; }); return true;
    default: return false;
    }
}

// The final fill of one sample that is not loaded: an unloaded sample becomes missing; a sample
// without a gap bit gives the value that fills those before it, one with a gap bit is filled.
void FillSample(float& value, uint16_t& status, const FillRule& rule, float& next)
{
    if (status == kStatusNotLoaded) status = kStatusMissing;
    if ((status & (kStatusMissing | kStatusFlagged)) == 0) {
        next = value;
    } else {
        value = rule.on ? rule.value : next;
    }
}

}  // namespace

void CSiteDataLoader::ApplyLoadOperation(uint8_t operation, int64_t n, float* out, const float* v)
{
    const bool stepwise = operation >= 5 && operation <= 8;
    WithPlainJoin(stepwise ? operation - 5 : operation, [&](auto join) { JoinValues(n, out, v, stepwise, join); });
}

void CSiteDataLoader::FillFromNextValid(int64_t n, float* values, uint16_t* status, const FillRule& rule)
{
    if (n <= 0) return;
    float next = values[n - 1];
    for (int64_t j = n - 1; j >= 0; --j) {
        if (status[j] == 0) {
            // Of a run of loaded samples only the earliest matters to the samples before it.
            j = status_scan::LoadedRunStart(status, j);
            next = values[j];
            continue;
        }
        FillSample(values[j], status[j], rule, next);
    }
}

namespace {

// FillFromNextValid joining each sample to the output as soon as its value is final. A run of
// loaded samples joins as a block and leaves the output status as it is.
// Loaded samples already joined are passed over; the fill still takes their first values.
template <bool kLoadedJoined, typename Join>
void FillAndJoinEach(int64_t n, float* values, uint16_t* status, const FillRule& rule, float* out,
                     uint16_t* outStatus, Join join)
{
    float next = values[n - 1];
    for (int64_t j = n - 1; j >= 0; --j) {
        if (status[j] == 0) {
            const int64_t start = status_scan::LoadedRunStart(status, j);
            if constexpr (!kLoadedJoined) {
                for (int64_t k = start; k <= j; ++k) join(out[k], values[k]);
            }
            next = values[start];
            j = start;
            continue;
        }
        FillSample(values[j], status[j], rule, next);
        join(out[j], values[j]);
        outStatus[j] |= status[j];
    }
}

}  // namespace

void CSiteDataLoader::FillAndJoin(uint8_t operation, int64_t n, float* values, uint16_t* status,
                                  const FillRule& rule, float* out, uint16_t* outStatus)
{
    if (n <= 0) return;
    const bool joined = WithPlainJoin(operation, [&](auto join) {
        FillAndJoinEach<false>(n, values, status, rule, out, outStatus, join);
    });
    if (!joined) {
        // Steps join differences of neighbours, which are final only once the whole fill is done.
        FillFromNextValid(n, values, status, rule);
        ApplyLoadOperation(operation, n, out, values);
        for (int64_t j = 0; j < n; ++j) outStatus[j] |= status[j];
    }
}

void CSiteDataLoader::FillAndAddUnloaded(int64_t n, float* values, uint16_t* status, const FillRule& rule, float* out,
                                         uint16_t* outStatus)
{
    if (n <= 0) return;
    FillAndJoinEach<true>(n, values, status, rule, out, outStatus, kAdd);
}
