#pragma once
// Numeric functions shared by the site loader and the series reprocessing: interpolating a
// raw sample array at any time, averaging and resampling it to another interval, snapping
// times to a sample grid, daily time windows and constant operations.
//
// Raw arrays hold elements of the type their sample code names (SampleCode). Counts are
// 64-bit; times are seconds.
#include <cstdint>
#include <vector>

#include "datastore/channels/SampleArray.h"
#include "datastore/records/SampleCode.h"

class FunctionMember;

constexpr int kFloatSampleCode = 33;

// The value at time t of an array whose element 0 stands at t0: element k on its grid
// point, linear between grid points, 0 outside the array or between the last element and
// the next grid point.
double SampleValueAt(int64_t t0, int32_t interval, int64_t count, const void* array, SampleCode sampleCode, int64_t t);

// Mean of the array over the output interval that ends at t.
double AverageSamples(int64_t t0, int32_t interval, int64_t count, const void* array, SampleCode sampleCode, int64_t t,
                      int32_t outputInterval);

// Resamples an array whose element 0 stands one interval after timeBefore to a new interval
// (0 or less keeps the interval). The count becomes the new count.
SampleArray ResampleToInterval(int64_t timeBefore, int32_t interval, const void* array, SampleCode sampleCode,
                                      int64_t& count, int32_t newInterval);

// A daily window: times of day in seconds; off, or start equal to end, lets everything in.
struct DailyWindow {
    bool on = false;
    int32_t start = 0;
    int32_t end = 0;
};

// As ResampleToInterval, with the samples outside the daily window zeroed: the input before
// averaging to a longer interval, the output otherwise.
SampleArray ResampleWithWindow(int64_t timeBefore, int32_t interval, const void* array, SampleCode sampleCode,
                                      int64_t& count, int32_t newInterval, const DailyWindow& window);

struct ResampleRequest {
    const float* values = nullptr;
    int32_t firstTime = 0;        // time of values[0]
    int32_t interval = 0;
    int64_t count = 0;
    bool dayAligned = false;      // averaging on: output intervals end on midnights
    // With dayAligned: the samples before the first whole output interval make an output of
    // their own, averaged with nothing for the time before the first sample, instead of
    // being left out.
    bool keepFirstPart = false;
    int32_t newInterval = 0;
    DailyWindow window;
    int32_t firstTimeOut = 0;     // time of the first output value
    int64_t countOut = 0;
};

// Averages a series to a new interval (with dayAligned) and applies the daily window.
SampleArray ResampleSeries(ResampleRequest& request);

// The grid point reference + k * interval nearest to t; a tie goes toward the reference.
// t itself when interval or reference is not above 0.
int32_t SnapToSampleGrid(int32_t t, int32_t interval, int32_t reference);

// Whether a time of day (0 ... 86,399) lies inside the window for samples of the interval.
bool IsTimeOfDayInWindow(int32_t timeOfDay, int32_t interval, const DailyWindow& window);
// Whether sample i, at start + i * interval, lies inside the window.
bool IsInDailyWindow(int64_t i, int64_t start, int32_t interval, const DailyWindow& window);

// Zeroes the elements outside the window; element i stands at t0 + i * interval.
void MaskOutsideDailyWindow(int64_t t0, int32_t interval, float* values, int64_t count, const DailyWindow& window);
void MaskOutsideDailyWindow(int64_t t0, int32_t interval, int32_t* values, int64_t count,
                            const DailyWindow& window);

// Applies a constant member's operation and constant to every value.
void ApplyConstantOperation(int64_t count, float* values, const FunctionMember& constant);
