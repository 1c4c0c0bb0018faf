/*
 * Works out pressure-pipe test results from a sampled pressure series. CheckMoments turns the
 * chosen start and reached times into indexes, and NeededEnd and DataTooShort decide whether the
 * data reach far enough; if not, RunPrediction extrapolates. ChosenTest picks three-point,
 * four-point or drop-rate. Each test lays out its points with TestPoints, reads their pressures
 * with a guard for non-positive values, derives power-law exponents or a drop rate, and grades
 * them. FindPressureRise and FindTurningPoints walk monotone runs of samples.
 */
#include "analysis/pipetest/PipeTestAnalysis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPlasticCorrection = 0.4f;
constexpr int64_t kHour = 3600;
constexpr float kGuardPressure = 0.0001f;
constexpr double kRatioDivisorForZero = 0.000001;
constexpr double kRatioLimit = 1.25;
constexpr double kBarPerMetre = 0.09804139432;
constexpr double kRateLimit = 0.2;
constexpr int64_t kDropFirstOffset = 900;
constexpr int64_t kDropSecondOffset = 4500;
// (4500 - 900) / 3600 = 1, so the drop span is one hour.
constexpr int64_t kDropSpanHours = (kDropSecondOffset - kDropFirstOffset) / kHour;

bool IsPlastic(int material) { return material >= materialPe && material <= materialHighPe; }

// 20, 30 or 45 times TL for the plastics; 5, 8 or 10 hours for PVC.
int64_t PlasticMultiplier(int airContent) { return airContent == air4To6 ? 30 : airContent == air6To8 ? 45 : 20; }
// Any air content besides 4-6% and 6-8%, three-point included, gets the below-4% value.
int64_t PvcHours(int airContent) { return airContent == air4To6 ? 8 : airContent == air6To8 ? 10 : 5; }

PressurePoint PointAt(const PipeTestMoments& m, int64_t offset, int64_t index, float correction)
{
    PressurePoint point;
    point.offset = offset;
    // Indexes count from the reached sample, but the law time adds the correction times the test
    // length to the offset. With correction 0.4, TL 600 and offset 600 that gives 840; with
    // correction 0 it is the offset.
    point.index = m.reachedIndex + index;
    point.lawTime = double(correction) * double(m.TestLength()) + double(offset);
    return point;
}

// The point `offset` seconds after the reached time, read at offset / interval samples.
PressurePoint PointAfter(const PipeTestSeries& series, const PipeTestMoments& m, int64_t offset, float correction)
{
    // Integer division rounds down: 3600 s at interval 70 reads sample 51, which is 3570 s in.
    return PointAt(m, offset, offset / series.interval, correction);
}

// The points the test reads, without their pressures.
std::vector<PressurePoint> TestPoints(const PipeTestSeries& series, const PipeTestMoments& m, int material,
                                      int airContent, float& correction)
{
    const int64_t tl = m.TestLength();
    const int64_t n = m.SamplesInTest();
    std::vector<PressurePoint> points;
    switch (ChosenTest(material, airContent)) {
    case PipeTestKind::threePoint:
        correction = CorrectionFactorOf(material);
        // Three points, at 1, 7 and 15 test lengths and as many multiples of the test's samples.
        for (int64_t c : {1, 7, 15}) points.push_back(PointAt(m, c * tl, c * n, correction));
        break;
    case PipeTestKind::fourPoint:
        if (IsPlastic(material)) {
            correction = kPlasticCorrection;
            const int64_t k = PlasticMultiplier(airContent);
            points.push_back(PointAt(m, tl, n, correction));
            points.push_back(PointAt(m, 8 * tl, 8 * n, correction));
            // For below 4% air, the third point moves to one hour when 20 test lengths of samples
            // fall short of an hour. For example, 10 samples at interval 15 gives 3000 s.
            if (airContent == airBelow4 && 20 * n * series.interval < kHour)
                points.push_back(PointAfter(series, m, kHour, correction));
            else
                points.push_back(PointAt(m, 20 * tl, 20 * n, correction));
            // Only air above 4% gets a fourth point, at k test lengths or one hour, whichever is
            // later. RunFourPointTest reads points[3] only in that case.
            if (airContent != airBelow4) {
                if (k * n * series.interval < kHour)
                    points.push_back(PointAfter(series, m, kHour, correction));
                else
                    points.push_back(PointAt(m, k * tl, k * n, correction));
            }
        } else {
            // Non-plastic four-point materials use correction 0, so their law times are the hour
            // offsets themselves.
            correction = 0.0f;
            for (int64_t hours : {1, 3, 5}) points.push_back(PointAfter(series, m, hours * kHour, correction));
            if (airContent != airBelow4) points.push_back(PointAfter(series, m, PvcHours(airContent) * kHour, correction));
        }
        break;
    case PipeTestKind::dropRate:
        correction = CorrectionFactorOf(material);
        // The drop-rate law times use 0, while the result still records the material's correction
        // factor.
        points.push_back(PointAfter(series, m, kDropFirstOffset, 0.0f));
        points.push_back(PointAfter(series, m, kDropSecondOffset, 0.0f));
        break;
    }
    return points;
}

// Reads the pressures, each one of 0 or below taken as 0.0001.
bool ReadPressures(const PipeTestSeries& series, std::vector<PressurePoint>& points)
{
    bool replaced = false;
    for (PressurePoint& point : points) {
        // Indexes are not checked here; Run calls DataTooShort first to confirm that every point
        // lies in the series.
        point.pressure = series.values[size_t(point.index)];
        if (point.pressure <= 0.0f) {
            point.pressure = kGuardPressure;
            replaced = true;
        }
    }
    return replaced;
}

// The exponent of the power law between two points.
double DecayExponent(const PressurePoint& earlier, const PressurePoint& later)
{
    // n = ln(p1 / p2) / ln(t2 / t1). Pressures 8 and 4 at law times 100 and 1600 give ln 2 / ln 16
    // = 0.25.
    return std::log(double(earlier.pressure) / double(later.pressure)) / std::log(later.lawTime / earlier.lawTime);
}

PipeTestResult MeasuredResult(PipeTestKind kind, const PipeTestSeries& series, const PipeTestMoments& moments,
                              int material, int airContent)
{
    PipeTestResult result;
    result.kind = kind;
    result.points = TestPoints(series, moments, material, airContent, result.correctionFactor);
    result.guardReplaced = ReadPressures(series, result.points);
    return result;
}

}  // namespace

float CorrectionFactorOf(int material) { return IsPlastic(material) ? kPlasticCorrection : 0.0f; }

bool CorrectionFactorShown(int material, int airContent)
{
    // Shown for materials from materialPe to materialPvc, and for any three-point test.
    return (material >= materialPe && material <= materialPvc) || airContent == airThreePoint;
}

PipeTestKind ChosenTest(int material, int airContent)
{
    // Three-point applies to any material; otherwise the material's place against materialPvc
    // decides.
    if (airContent == airThreePoint) return PipeTestKind::threePoint;
    return material <= materialPvc ? PipeTestKind::fourPoint : PipeTestKind::dropRate;
}

PressureRise FindPressureRise(const PipeTestSeries& series)
{
    const std::span<const float> v = series.values;
    size_t peak = 0;
    // Strict > keeps the first of equal maxima.
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i] > v[peak]) peak = i;
    size_t first = peak;
    while (first >= 2 && v[first] > v[first - 1]) --first;
    if (first == 1) first = 0;
    return {series.TimeOf(int64_t(first)), series.TimeOf(int64_t(peak))};
}

std::optional<PipeTestMoments> CheckMoments(const PipeTestSeries& series, int64_t start, int64_t reached)
{
    // The series needs a positive interval and at least two samples, and both times must lie
    // within it.
    if (series.interval <= 0 || series.Count() < 2) return std::nullopt;
    if (start < series.start || reached > series.TimeOf(series.Count() - 1)) return std::nullopt;
    PipeTestMoments m{start, reached, series.IndexOf(start), series.IndexOf(reached)};
    // The indexes must be ordered and within the series, so a start and reached in the same sample
    // are refused.
    if (m.startIndex < 0 || m.startIndex >= m.reachedIndex || m.reachedIndex > series.Count() - 1) return std::nullopt;
    return m;
}

int64_t NeededEnd(const PipeTestMoments& moments, int material, int airContent)
{
    const int64_t r = moments.reached;
    const int64_t tl = moments.TestLength();
    if (airContent == airThreePoint) return r + 15 * tl;
    // Plastics need at least an hour. With TL 600 and 4-6% air, max(30 * 600, 3600) = 18000 s
    // after reached.
    if (IsPlastic(material)) return r + std::max(PlasticMultiplier(airContent) * tl, kHour);
    if (material == materialPvc) return r + PvcHours(airContent) * kHour;
    // Materials that are neither plastic nor PVC need the drop-rate test's second point, 4500 s.
    return r + kDropSecondOffset;
}

bool DataTooShort(const PipeTestSeries& series, const PipeTestMoments& moments, int material, int airContent)
{
    // Both the needed end and every planned point's index must fall inside the series.
    if (series.IndexOf(NeededEnd(moments, material, airContent)) >= series.Count()) return true;
    float correction = 0.0f;
    const std::vector<PressurePoint> points = TestPoints(series, moments, material, airContent, correction);
    return std::any_of(points.begin(), points.end(),
                       [&](const PressurePoint& p) { return p.index >= series.Count(); });
}

Prediction RunPrediction(const PipeTestSeries& series, const PipeTestMoments& moments, int constraint)
{
    Prediction prediction;
    // Constraint 1 picks 0.04; any other value picks 0.1.
    prediction.exponent = constraint == 1 ? 0.04 : 0.1;
    prediction.lastTime = series.TimeOf(series.Count() - 1);
    prediction.lastValue = series.values.back();
    const double tl = double(moments.TestLength());
    const double reachedPressure = series.values[size_t(moments.reachedIndex)];
    // p = p_reached * (1 + 2.5 * (t_last - t_reached) / TL)^-n. With p 10, the last sample two TL
    // after reached and n 0.1, that is 10 * 6^-0.1 ≈ 8.36.
    prediction.predicted =
        reachedPressure * std::pow(1.0 + 2.5 * double(prediction.lastTime - moments.reached) / tl, -prediction.exponent);
    // Always reached plus 15 test lengths, whatever the material.
    prediction.neededEnd = moments.reached + 15 * moments.TestLength();
    return prediction;
}

int GradeThreePoint(double n1, double n2)
{
    // The checks run in order, so n1 0.12 with n2 0.03 grades as a high exponent, not a low one.
    if (n1 > 0.15 || n2 > 0.15) return gradeFail;
    if (n1 > 0.1 || n2 > 0.1) return gradeHighExponent;
    if (n1 < 0.04 || n2 < 0.04) return gradeLowExponent;
    return gradePass;
}

int GradeFourPoint(double f, double q, double exponentLimit, GradeReason& reason)
{
    reason = GradeReason::none;
    // The exponent limit is checked before the ratio, so an exponent over the limit fails even
    // when the ratio would pass.
    if (f > exponentLimit) {
        reason = GradeReason::exponentAboveLimit;
        return gradeFail;
    }
    // The pass band for the ratio is 0 to 1.25 inclusive.
    if (q >= 0.0 && q <= kRatioLimit) return gradePass;
    reason = q > kRatioLimit ? GradeReason::ratioAboveLimit : GradeReason::ratioBelowZero;
    return gradeFail;
}

int GradeDropRate(double rate, GradeReason& reason)
{
    reason = GradeReason::none;
    // The pass band for the rate is 0 to 0.2 inclusive.
    if (rate >= 0.0 && rate <= kRateLimit) return gradePass;
    reason = rate > kRateLimit ? GradeReason::rateAboveLimit : GradeReason::rateBelowZero;
    return gradeFail;
}

PipeTestResult RunThreePointTest(const PipeTestSeries& series, const PipeTestMoments& moments, int material)
{
    // airThreePoint makes TestPoints lay out the three-point points for any material.
    PipeTestResult r = MeasuredResult(PipeTestKind::threePoint, series, moments, material, airThreePoint);
    r.n1 = DecayExponent(r.points[0], r.points[1]);
    r.n2 = DecayExponent(r.points[1], r.points[2]);
    r.grade = GradeThreePoint(r.n1, r.n2);
    return r;
}

PipeTestResult RunFourPointTest(const PipeTestSeries& series, const PipeTestMoments& moments, int material,
                                int airContent)
{
    PipeTestResult r = MeasuredResult(PipeTestKind::fourPoint, series, moments, material, airContent);
    // The band values are stored in the result; grading here uses only exponentLimit.
    if (IsPlastic(material)) {
        r.bandLow = 0.07f;
        r.bandHigh = 0.09f;
        r.exponentLimit = 0.13;
    } else {
        r.bandLow = 0.03f;
        r.bandHigh = 0.07f;
        r.exponentLimit = 0.08;
    }
    r.n1 = DecayExponent(r.points[0], r.points[1]);
    r.n2 = DecayExponent(r.points[1], r.points[2]);
    r.decidesOnN3 = airContent != airBelow4;
    if (r.decidesOnN3) r.n3 = DecayExponent(r.points[2], r.points[3]);
    // The deciding exponent is n3 when there are four points, else n2.
    const double f = r.decidesOnN3 ? r.n3 : r.n2;
    // A zero n1 is replaced by 0.000001 so that the ratio stays finite.
    r.ratio = f / (r.n1 == 0.0 ? kRatioDivisorForZero : r.n1);
    r.grade = GradeFourPoint(f, r.ratio, r.exponentLimit, r.reason);
    return r;
}

PipeTestResult RunDropRateTest(const PipeTestSeries& series, const PipeTestMoments& moments)
{
    // The material and air content given here fix TestPoints' layout and correction factor for
    // every drop-rate run.
    PipeTestResult r = MeasuredResult(PipeTestKind::dropRate, series, moments, materialDuctileIron, airBelow4);
    // The rate is the pressure difference times kBarPerMetre over the one-hour span. Pressures 5
    // and 3 give 2 * 0.098 ≈ 0.196, which passes.
    r.rate = (double(r.points[0].pressure) - double(r.points[1].pressure)) * kBarPerMetre / double(kDropSpanHours);
    r.grade = GradeDropRate(r.rate, r.reason);
    return r;
}

TurningPoints FindTurningPoints(const PipeTestSeries& series, const PipeTestMoments& moments)
{
    const std::span<const float> v = series.values;
    const int64_t last = series.Count() - 1;
    auto at = [&](int64_t k) { return v[size_t(k)]; };

    int64_t valley = moments.startIndex;
    // From a falling or flat step, walk forward to the bottom; otherwise walk back while each
    // sample is strictly above the one before.
    if (valley < last && at(valley) >= at(valley + 1)) {
        while (valley < last && at(valley) >= at(valley + 1)) ++valley;
    } else {
        while (valley > 0 && at(valley) > at(valley - 1)) --valley;
    }

    int64_t peak = moments.reachedIndex;
    // From a rising step, walk forward to the top; otherwise walk back while each sample is below
    // the one before.
    if (peak < last && at(peak) < at(peak + 1)) {
        while (peak < last && at(peak) < at(peak + 1)) ++peak;
    } else {
        while (peak > 0 && at(peak) < at(peak - 1)) --peak;
    }
    return {valley, peak};
}
