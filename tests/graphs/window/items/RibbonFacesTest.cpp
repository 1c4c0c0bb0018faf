#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "graphs/window/raster/LineRaster.h"
#include "graphs/window/items/RibbonFaces.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/SeriesDrawing.h"
#include "support/QtApp.h"
#include "support/RibbonOneByOne.h"

namespace {

constexpr QRgb kOutline = 0xFF000080;
constexpr QRgb kRising = 0xFFAAAAD4;
constexpr QRgb kFalling = 0xFF7F7FBF;
constexpr float kGap = std::numeric_limits<float>::quiet_NaN();

// A run of samples placed as the ribbon drawer places them.
struct Ribbon {
    std::vector<float> values;
    int64_t first = 0;
    int64_t count = 0;
    double x0 = 0;
    double p = 1;
    int left = 4;
    int lastColumn = 1000;
    int ex = 6;
    int ey = 4;
    int lift = 0;
    double zeroRow = 40;
    double pixelsPerUnit = 1;

    SeriesAxis Axis() const
    {
        SeriesAxis axis(nullptr);
        axis.zeroRow = int32_t(zeroRow);
        axis.pixelsPerUnit = float(pixelsPerUnit);
        return axis;
    }

    RibbonLayout Layout(const SeriesAxis& axis) const
    {
        return {values.data(), 0, x0, p, left, lastColumn, &axis, lift, kRising, kFalling};
    }
};

// Every face, found the plain way: from each face's first segment, the following ones while
// their steps stay within a ten-thousandth of its first step and their samples stand up to
// the last column.
std::vector<RibbonFace> FacesOneByOne(const RibbonLayout& l, int64_t first, int64_t count)
{
    auto x = [&](int64_t i) { return l.left + int(ColumnOf(l.x0, l.p, i - l.origin)); };
    auto y = [&](float v) { return l.axis->RowOf(v) - l.lift; };
    const float* v = l.values;
    const int64_t end = first + count;
    std::vector<RibbonFace> faces;
    for (int64_t i = first + 1; i < end;) {
        const int64_t start = i - 1;
        const float d = v[i] - v[start];
        int64_t j = i;
        while (j + 1 < end) {
            const float d2 = v[j + 1] - v[j];
            if (!(d2 >= d - 0.0001f * d && d2 <= d + 0.0001f * d) || x(j + 1) > l.lastColumn) break;
            ++j;
        }
        const int y1 = y(v[start]), y2 = y(v[j]);
        faces.push_back({x(start), y1, x(j), y2, y2 < y1 ? kRising : kFalling});
        i = j + 1;
    }
    return faces;
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// What the drawer writes on a window's image: the faces left after hiding, through the
// column fill.
QImage ColumnFilled(const QImage& blank, const std::vector<RibbonFace>& faces, int ex, int ey, const GraphRect& clip)
{
    QImage image = blank;
    EXPECT_TRUE(FillRibbon3D(image, faces, ex, ey, kOutline, clip));
    return image;
}

// Checks one ribbon: every face as found the plain way, and the faces left after hiding
// drawn both ways with the pixels of drawing every face in turn. Returns how many were left.
size_t CheckRibbon(const Ribbon& r, int width, int height, const GraphRect& clip, const std::string& name)
{
    const SeriesAxis axis = r.Axis();
    const RibbonLayout layout = r.Layout(axis);
    const std::vector<RibbonFace> every = FacesOneByOne(layout, r.first, r.count);
    EXPECT_EQ(RibbonFaces(layout, r.first, r.count, std::nullopt), every) << name;
    const std::vector<RibbonFace> shown = RibbonFaces(layout, r.first, r.count, StandingFaceCover(r.ex, r.ey));
    const QImage blank = WhiteImage(width, height);
    const QImage expected = RibbonOneByOne(blank, every, r.ex, r.ey, kOutline, clip);
    EXPECT_TRUE(RibbonOneByOne(blank, shown, r.ex, r.ey, kOutline, clip) == expected) << name;
    EXPECT_TRUE(ColumnFilled(blank, shown, r.ex, r.ey, clip) == expected) << name;
    return shown.size();
}

std::vector<float> Sampled(int n, float (*f)(int))
{
    std::vector<float> v(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) v[size_t(i)] = f(i);
    return v;
}

Ribbon Dense(std::vector<float> values, double p)
{
    Ribbon r;
    r.count = int64_t(values.size());
    r.values = std::move(values);
    r.p = p;
    return r;
}

}  // namespace

TEST(RibbonFaces, LeaveOutOnlyFacesThatChangeNoPixel)
{
    TestApp();
    struct Case {
        const char* name;
        Ribbon ribbon;
    } cases[] = {
        {"slope changes inside a column",
         Dense(Sampled(600, [](int i) { return float((i % 37) < 20 ? (i % 37) * 1.5 : 60 - (i % 37) * 1.5); }), 0.07)},
        {"flat runs within and across columns",
         Dense(Sampled(500, [](int i) { return float((i / 45) % 3 * 12 - 10); }), 0.1)},
        {"gaps of samples that are not numbers",
         Dense(Sampled(500, [](int i) { return i % 53 < 3 ? kGap : float(std::sin(i * 0.3) * 20); }), 0.08)},
        {"rising and falling every sample",
         Dense(Sampled(700, [](int i) { return float(i % 2 ? 15 + i % 7 : -12 - i % 5); }), 0.06)},
        {"equal rising steps merged across columns", Dense(Sampled(300, [](int i) { return -20 + i * 0.125f; }), 0.2)},
        {"rows beyond the clamp", Dense(Sampled(400, [](int i) { return float(i % 9 == 0 ? 1e6 : i % 11 == 0 ? -1e6 : i % 13); }), 0.1)},
        {"a few samples a column apart", Dense(Sampled(30, [](int i) { return float((i * 7919) % 41 - 20); }), 2.5)},
    };
    for (const Case& c : cases) CheckRibbon(c.ribbon, 120, 90, {0, 0, 120, 90}, c.name);

    // A window starting and ending inside columns, a face stopped from growing at the
    // layer's last column, a depth straight to the right, a plot clip and a lifted layer.
    Ribbon window = Dense(Sampled(900, [](int i) { return float(std::sin(i * 0.05) * 25 + (i % 5) * 0.5); }), 0.09);
    window.x0 = -3.7;
    window.first = 41;
    window.count = 900 - 41 - 17;
    CheckRibbon(window, 120, 90, {0, 0, 120, 90}, "a window starting and ending inside columns");
    Ribbon stopped = Dense(Sampled(400, [](int i) { return i < 250 ? float(i % 40) : 0.25f * i; }), 0.3);
    stopped.lastColumn = 60;
    CheckRibbon(stopped, 140, 90, {0, 0, 140, 90}, "the last column stops faces growing");
    Ribbon level = window;
    level.ey = 0;
    level.ex = 9;
    level.lift = 7;
    CheckRibbon(level, 120, 90, {10, 20, 80, 70}, "a lifted layer with a level depth, clipped");

    // Where a column repeats one swing many times, nearly every face is left out.
    const Ribbon dense = Dense(Sampled(4000, [](int i) { return float((i % 17) * 2 - 15 + (i / 400) % 3); }), 0.005);
    EXPECT_LT(CheckRibbon(dense, 120, 90, {0, 0, 120, 90}, "a swing repeated") * 5, size_t(dense.count));
}

TEST(RibbonFaces, LeaveOutOnlyFacesThatChangeNoPixelOfRandomSeries)
{
    TestApp();
    std::mt19937 random(61);
    const double spacings[] = {0.01, 0.03, 0.11, 0.26, 0.9, 3};
    for (int trial = 0; trial < 100; ++trial) {
        Ribbon r;
        r.p = spacings[random() % 6];
        r.ex = 1 + int(random() % 16);
        r.ey = int(random() % 16);
        r.x0 = -double(random() % 1000) / 200;
        r.pixelsPerUnit = 0.2 + double(random() % 100) / 25;
        r.lift = int(random() % 5);
        const int n = int(std::min(600.0, 80 / r.p));
        // Flat runs, runs of equal rising steps, jumps, alternation, drift and gaps.
        float v = 0;
        while (int(r.values.size()) < n) {
            const int length = 1 + int(random() % 60);
            const int kind = int(random() % 6);
            const float step = float(int(random() % 8) + 1) / 8;
            for (int k = 0; k < length; ++k) {
                if (kind == 1) v += step;
                if (kind == 2) v = float(int(random() % 81) - 40);
                if (kind == 3) v = k % 2 ? v + 7 * step : v - 7 * step;
                if (kind == 4) v += float(int(random() % 21) - 10) / 10;
                r.values.push_back(kind == 5 && k % 3 == 0 ? kGap : v);
            }
            if (std::fabs(v) > 40) v = 0;
        }
        r.values.resize(size_t(n));
        r.first = random() % 4 == 0 ? int64_t(random() % 40) : 0;
        r.count = n - r.first - (random() % 3 == 0 ? int64_t(random() % 30) : 0);
        r.lastColumn = random() % 5 == 0 ? r.left + int(random() % 90) : 1000;
        const GraphRect clip = trial % 4 == 0 ? GraphRect{int(random() % 40), int(random() % 30), 70 + int(random() % 40),
                                                          50 + int(random() % 40)}
                                              : GraphRect{0, 0, 110, 90};
        CheckRibbon(r, 110, 90, clip, "trial " + std::to_string(trial));
        if (HasFailure()) return;
    }
}

// A dense ribbon of the drawing benchmark's shape, a plot's width of columns, at 100,000 and
// 1,000,000 samples: the faces left drawn through the column fill give every byte that all
// faces drawn through it gave.
TEST(RibbonFacesSlow, DenseRibbonsDrawAsEveryFaceDid)
{
    TestApp();
    for (const int samples : {100000, 1000000}) {
        Ribbon r;
        r.values.resize(size_t(samples));
        for (int i = 0; i < samples; ++i)
            r.values[size_t(i)] = i % 100003 == 5000 ? kGap : float(std::sin(i * 0.0007 * 10000000.0 / samples) * 40 + (i % 97) * 0.1);
        r.count = samples;
        r.p = 640.0 / samples;
        r.left = 2;
        r.ex = 12;
        r.ey = 9;
        r.zeroRow = 160;
        r.pixelsPerUnit = 3;
        const SeriesAxis axis = r.Axis();
        const RibbonLayout layout = r.Layout(axis);
        const GraphRect clip{0, 0, 660, 320};
        const QImage blank = WhiteImage(660, 320);
        const QImage every = ColumnFilled(blank, FacesOneByOne(layout, 0, r.count), r.ex, r.ey, clip);
        const QImage shown =
            ColumnFilled(blank, RibbonFaces(layout, 0, r.count, StandingFaceCover(r.ex, r.ey)), r.ex, r.ey, clip);
        EXPECT_TRUE(shown == every) << samples << " samples";
    }
}
