#pragma once
// Pressure curves and a text source for the pipe-test tests. The curves are minute samples
// from midnight of day 19675: flat at 50 before the start, rising to 100 at the reached
// time, then through the given knots.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "analysis/pipetest/PipeTestAnalysis.h"
#include "analysis/pipetest/PipeTestTexts.h"
#include "datastore/words/WordTable.h"
#include "support/EnglishWords.h"

constexpr int32_t kDay = 19675 * 86400;
constexpr int32_t kMinute = 60;

// Linear between the knots (index, value), flat before the first and after the last.
inline std::vector<float> Curve(int64_t count, const std::vector<std::pair<int64_t, float>>& knots)
{
    std::vector<float> v(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        size_t k = 0;
        while (k + 1 < knots.size() && knots[k + 1].first <= i) ++k;
        if (i <= knots.front().first) {
            v[size_t(i)] = knots.front().second;
        } else if (k + 1 == knots.size()) {
            v[size_t(i)] = knots.back().second;
        } else {
            const auto [i0, v0] = knots[k];
            const auto [i1, v1] = knots[k + 1];
            v[size_t(i)] = i == i0 ? v0 : float(v0 + (v1 - v0) * double(i - i0) / double(i1 - i0));
        }
    }
    return v;
}

// A rise from sample `startIndex` (50) to `reachedIndex` (100), then the pressures at the
// given indexes after the reached time, exact at each knot.
inline std::vector<float> TestCurve(int64_t count, int64_t startIndex, int64_t reachedIndex,
                                    const std::vector<std::pair<int64_t, float>>& after)
{
    std::vector<std::pair<int64_t, float>> knots = {{0, 50.0f}, {startIndex, 50.0f}, {reachedIndex, 100.0f}};
    for (auto [offset, value] : after) knots.push_back({reachedIndex + offset, value});
    return Curve(count, knots);
}

inline PipeTestSeries MinuteSeries(const std::vector<float>& values) { return {values, kDay, kMinute}; }

inline int64_t MinuteTime(int64_t index) { return kDay + index * kMinute; }

// Times as "hh:mm:ss", dates as "day N", displayed values as stored times a scale, units "m",
// and the English words.
class FakePipeTestTexts : public IPipeTestTexts {
public:
    FakePipeTestTexts() : words_(ScopedEnglishWords::BinFolder())
    {
        words_.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
    }
    std::string TimeOfDayText(int64_t time) const override
    {
        const int64_t s = ((time % 86400) + 86400) % 86400;
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
        return text;
    }
    std::string DateText(int64_t time) const override { return "day " + std::to_string(time / 86400); }
    float DisplayValue(float stored) const override { return stored * scale; }
    std::string UnitsText() const override { return "m"; }
    std::string Word(int number) const override { return words_.GetText(number); }

    float scale = 1.0f;

private:
    CWordTable words_;
};
