/*
 * Interpolates, averages and resamples raw sample arrays and float series, and zeroes values
 * outside a daily time window. SampleValueAt is the base: AverageSamples averages its point values
 * over one output interval, ResampleFrom calls AverageSamples for each output time, and the
 * windowed and series entry points build on ResampleFrom. Element 0 of an input stands one
 * interval after timeBefore. Each output value is taken at the time that ends its interval.
 */
#include "datastore/loading/Resampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "datastore/locations/FunctionMember.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// The remainder is never negative for a positive modulus, so times before 0 still map into 0 to
// 86,399: FloorMod(-10, 86400) is 86390.
int64_t FloorMod(int64_t value, int64_t modulus)
{
    int64_t r = value % modulus;
    return r < 0 ? r + modulus : r;
}

int32_t ClampToInt32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

template <typename T>
void MaskElements(int64_t t0, int32_t interval, T* values, int64_t count, const DailyWindow& window)
{
    // An off or empty window lets every element in, so nothing is zeroed.
    if (!window.on || window.start == window.end || values == nullptr) return;
    for (int64_t i = 0; i < count; ++i) {
        if (!IsInDailyWindow(i, t0, interval, window)) values[i] = T(0);
    }
}

// A copy of a raw array with the elements outside the window zeroed, in the array's own type.
std::vector<uint8_t> MaskedCopy(int64_t t0, int32_t interval, const void* array, SampleCode sampleCode, int64_t count,
                                const DailyWindow& window)
{
    const size_t size = size_t(sampleCode.ElementSize());
    std::vector<uint8_t> copy(size * size_t(count));
    // With no elements the array is never read, so it may then be null.
    if (count > 0) std::memcpy(copy.data(), array, copy.size());
    for (int64_t i = 0; i < count; ++i) {
        if (!IsInDailyWindow(i, t0, interval, window)) std::memset(&copy[size_t(i) * size], 0, size);
    }
    return copy;
}

}  // namespace

double SampleValueAt(int64_t t0, int32_t interval, int64_t count, const void* array, SampleCode sampleCode, int64_t t)
{
    if (interval <= 0 || array == nullptr) return 0.0;
    // Example: t0 = 0, interval = 60 and t = 90 give k = 1 and grid point g = 60, so the result is
    // element 1 plus half the step to element 2.
    const int64_t k = (t - t0) / interval;  // truncated toward zero
    if (k < 0 || k >= count) return 0.0;
    const int64_t g = t0 + k * interval;
    const double v = sampleCode.Read(array, k);
    if (t == g) return v;
    if (k < count - 1) {
        const double next = sampleCode.Read(array, k + 1);
        return v + double(t - g) / interval * (next - v);
    }
    // Between the last element and the next grid point there is no next value to interpolate
    // toward.
    return 0.0;
}

double AverageSamples(int64_t t0, int32_t interval, int64_t count, const void* array, SampleCode sampleCode, int64_t t,
                      int32_t outputInterval)
{
    const int64_t b = interval;
    const int64_t d = outputInterval;
    // With no usable intervals, or an input interval that is a whole multiple of the output
    // interval, the point value at t is taken without averaging.
    if (b <= 0 || d <= 0) return SampleValueAt(t0, interval, count, array, sampleCode, t);
    if (b >= d && b % d == 0) return SampleValueAt(t0, interval, count, array, sampleCode, t);
    // An output interval that is a multiple of the input one is averaged over its input samples;
    // any other pair is averaged over one-second points. Example: interval 60 and output 900 give
    // step 60 and n = 15, the values at t, t - 60, ..., t - 840; interval 60 and output 90 give
    // step 1 and n = 90.
    const int64_t step = (b < d && d % b == 0) ? b : 1;
    const int64_t n = d / step;
    double sum = 0.0;
    for (int64_t i = 0; i < n; ++i) sum += SampleValueAt(t0, interval, count, array, sampleCode, t - i * step);
    return sum / double(n);
}

namespace {

// As ResampleToInterval, with the output intervals counted from `lead` seconds before the
// interval of element 0 (0 to the new interval).
SampleArray ResampleFrom(int64_t timeBefore, int64_t lead, int32_t interval, const void* array, SampleCode sampleCode,
                         int64_t& count, int32_t newInterval)
{
    const int64_t b = interval;
    const int64_t d = newInterval <= 0 ? b : newInterval;
    if (b <= 0 || count <= 0 || array == nullptr) {
        count = 0;
        return {};
    }
    // The span from the first output interval's start to the last element, cut into output
    // intervals. Example: lead 0, interval 60, count 60 and new interval 900 give 3540 / 900 + 1 =
    // 4 outputs.
    const int64_t m = (lead + b * (count - 1)) / d + 1;
    SampleArray out(static_cast<size_t>(m));  // every element is set below
    const int64_t t0 = timeBefore + b;
    // Output i averages the interval that ends at outputBefore + (i + 1) * d.
    const int64_t outputBefore = timeBefore - lead;
    for (int64_t i = 0; i < m; ++i) {
        out[size_t(i)] = float(AverageSamples(t0, interval, count, array, sampleCode, outputBefore + (i + 1) * d,
                                              int32_t(d)));
    }
    count = m;
    return out;
}

SampleArray ResampleWithWindowFrom(int64_t timeBefore, int64_t lead, int32_t interval, const void* array,
                                   SampleCode sampleCode, int64_t& count, int32_t newInterval,
                                   const DailyWindow& window)
{
    const int32_t d = newInterval <= 0 ? interval : newInterval;
    const bool windowed = window.on && window.start != window.end;
    // When averaging to a longer interval the input is masked first, so samples outside the window
    // enter the averages as zeros. Otherwise the outputs are masked at their own times, the first
    // at timeBefore - lead + d.
    if (windowed && interval < d && count > 0 && array != nullptr) {
        std::vector<uint8_t> masked = MaskedCopy(timeBefore + interval, interval, array, sampleCode, count, window);
        return ResampleFrom(timeBefore, lead, interval, masked.data(), sampleCode, count, d);
    }
    SampleArray out = ResampleFrom(timeBefore, lead, interval, array, sampleCode, count, d);
    if (windowed) MaskOutsideDailyWindow(timeBefore - lead + d, d, out.data(), count, window);
    return out;
}

}  // namespace

SampleArray ResampleToInterval(int64_t timeBefore, int32_t interval, const void* array, SampleCode sampleCode,
                                      int64_t& count, int32_t newInterval)
{
    return ResampleFrom(timeBefore, 0, interval, array, sampleCode, count, newInterval);
}

SampleArray ResampleWithWindow(int64_t timeBefore, int32_t interval, const void* array, SampleCode sampleCode,
                                      int64_t& count, int32_t newInterval, const DailyWindow& window)
{
    return ResampleWithWindowFrom(timeBefore, 0, interval, array, sampleCode, count, newInterval, window);
}

SampleArray ResampleSeries(ResampleRequest& request)
{
    const int64_t b = request.interval;
    int64_t d = request.newInterval;
    int64_t skipped = 0;
    int64_t lead = 0;
    int64_t count = std::max<int64_t>(request.count, 0);
    // Without day alignment, or with an interval not above 0, the series keeps its interval and no
    // sample is skipped.
    if (!request.dayAligned || d <= 0 || b <= 0) {
        d = b;
    } else {
        const int64_t e = request.firstTime;
        // f is the time of day at which the first sample's interval begins.
        const int64_t f = FloorMod(e - b, kSecondsPerDay);
        if (request.keepFirstPart) {
            // The first output interval begins at the last midnight, or on the grid of output
            // intervals from it, before the first sample's interval.
            lead = f % d;
        } else if (f != 0) {
            // Skips the samples before the first output boundary, counting the boundaries back
            // from the next midnight. c counts the samples up to midnight, g the whole output
            // intervals in that time, and what is left of c is the part before them. Example: f =
            // 2700, interval 900, new interval 7200: c = 93, g = 11, c = 93 - 88 = 5, so the
            // output starts at 2700 + 4500 = 7200, which is 02:00.
            int64_t c = (kSecondsPerDay - f) / b;
            const int64_t g = b * c / d;
            c -= d * g / b;
            skipped = std::clamp<int64_t>(c, 0, count);
        }
    }
    count -= skipped;
    // One interval before the first sample kept: the time the resampling counts from.
    const int64_t timeBefore = int64_t(request.firstTime) - b + b * skipped;
    // A null series stays null; the resampling answers it with no output and a count of 0.
    const float* first = request.values ? request.values + skipped : nullptr;
    SampleArray out = ResampleWithWindowFrom(timeBefore, lead, int32_t(b), first, kFloatSampleCode, count,
                                             int32_t(d), request.window);
    // The end of the first output interval, clamped into the int32 range.
    request.firstTimeOut = ClampToInt32(timeBefore - lead + d);
    request.countOut = count;
    return out;
}

int32_t SnapToSampleGrid(int32_t t, int32_t interval, int32_t reference)
{
    if (interval <= 0 || reference <= 0) return t;
    const int64_t offset = int64_t(t) - reference;
    const int64_t distance = offset < 0 ? -offset : offset;
    int64_t steps = distance / interval;
    // Rounds away from the reference only when the remainder is more than half an interval.
    // Example: with reference 0 and interval 60, t = 90 snaps to 60, t = -90 snaps to -60 and t =
    // 91 snaps to 120.
    if ((distance % interval) * 2 > interval) ++steps;
    return ClampToInt32(reference + (offset < 0 ? -steps : steps) * interval);
}

bool IsTimeOfDayInWindow(int32_t timeOfDay, int32_t interval, const DailyWindow& window)
{
    if (!window.on || window.start == window.end) return true;
    // A sample stands at the end of its interval, so the first sample inside the window comes one
    // interval after the window's start.
    const int64_t opens = int64_t(window.start) + interval;
    if (opens < window.end) return timeOfDay >= opens && timeOfDay <= window.end;
    // Otherwise the window runs over midnight. Example: start 79200, end 21600 and interval 900
    // let in times of day of 80100 or later, or 21600 or earlier.
    return timeOfDay >= opens || timeOfDay <= window.end;
}

bool IsInDailyWindow(int64_t i, int64_t start, int32_t interval, const DailyWindow& window)
{
    const int64_t timeOfDay = FloorMod(start + i * interval, kSecondsPerDay);
    return IsTimeOfDayInWindow(int32_t(timeOfDay), interval, window);
}

void MaskOutsideDailyWindow(int64_t t0, int32_t interval, float* values, int64_t count, const DailyWindow& window)
{
    MaskElements(t0, interval, values, count, window);
}

void MaskOutsideDailyWindow(int64_t t0, int32_t interval, int32_t* values, int64_t count,
                            const DailyWindow& window)
{
    MaskElements(t0, interval, values, count, window);
}

void ApplyConstantOperation(int64_t count, float* values, const FunctionMember& constant)
{
    // The operation is read from the constant member for each value; codes not handled below leave
    // the values unchanged.
    const float c = constant.Constant();
    for (int64_t i = 0; i < count; ++i) {
        float& x = values[i];
        switch (constant.Operation()) {
        case 0: x += c; break;
        case 1: x -= c; break;
        case 2: x *= c; break;
        // A constant of 0 leaves the value unchanged.
        case 3: if (c != 0.0f) x /= c; break;
        // Operation 10 raises the absolute value to the power of the constant.
        case 10: x = std::pow(std::fabs(x), c); break;
        default: break;
        }
    }
}
