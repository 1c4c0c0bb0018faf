#pragma once
// Series of logger channels made in memory for the data and pane graph window tests.
#include <QImage>
#include <cmath>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

namespace datawindow_test {

constexpr int32_t kBase = 1740787200;  // a midnight

// n samples of 900 s from one interval after kBase, a sine wave around `level` in a channel of
// the category, with the unit name.
inline std::unique_ptr<CGraphSeries> ChannelSeries(int n, float level, int16_t category, const char* categoryName,
                                   const char* unit)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = n;
    v.interval = 900;
    v.baseTime = kBase;
    v.start = kBase + 900;
    v.end = v.start + 900 * n;
    v.values.resize(size_t(n));
    for (int i = 0; i < n; ++i) v.values[size_t(i)] = level + level / 2 * float(std::sin(i / 8.0));
    v.minimum = level / 2;
    v.maximum = level * 1.5f;
    v.categoryCode = category;
    v.name = categoryName;
    ChannelSetup& c = series->Channel();
    c.category.SetName(categoryName);
    c.category.SetCode(category);
    c.unitName = unit;
    return series;
}

inline int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

}  // namespace datawindow_test
