#pragma once
// The numbers of a pipe pressure test: the proposal of the two moments, the data each test
// needs, the decay exponents or the drop rate, the grades, the prediction for data that end
// too early and the turning points of the curve. No texts here: the report rows are built
// from these results.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum PipeMaterial : int {
    materialPe = 0,
    materialMediumPe = 1,
    materialHighPe = 2,
    materialPvc = 3,
    materialDuctileIron = 4,
    materialSteel = 5,
    materialAsbestosCement = 6,
};
constexpr int kPipeMaterials = 7;

// 0 to 2: the air-content bands below 4 %, 4 to 6 % and 6 to 8 %; 3: the three-point test.
enum AirContentChoice : int {
    airBelow4 = 0,
    air4To6 = 1,
    air6To8 = 2,
    airThreePoint = 3,
};

// The stored samples of the tested series: sample k stands at start + k * interval.
struct PipeTestSeries {
    std::span<const float> values;
    int32_t start = 0;
    int32_t interval = 0;

    int64_t Count() const { return int64_t(values.size()); }
    // (time - start) / interval, truncated toward zero.
    int64_t IndexOf(int64_t time) const { return (time - start) / interval; }
    int64_t TimeOf(int64_t index) const { return start + index * int64_t(interval); }
};

// The moments the user chose, as sample indexes and seconds.
struct PipeTestMoments {
    int64_t start = 0;        // s
    int64_t reached = 0;      // r
    int64_t startIndex = 0;   // is
    int64_t reachedIndex = 0; // ir

    int64_t TestLength() const { return reached - start; }             // TL
    int64_t SamplesInTest() const { return reachedIndex - startIndex; } // n
};

enum class PipeTestKind { threePoint, fourPoint, dropRate };

// 0 pass, 1 the pressure hardly fell, 2 it fell somewhat too far, 3 fail.
enum PipeTestGrade : int { gradePass = 0, gradeLowExponent = 1, gradeHighExponent = 2, gradeFail = 3 };

enum class GradeReason {
    none,
    exponentAboveLimit,  // "(Exponent N2 > 0.13)"
    ratioAboveLimit,     // "(Ratio N2/N1 > 1.25)"
    ratioBelowZero,      // "(Ratio N2/N1 < 0)"
    rateAboveLimit,      // "(Pressure drop rate > 0.2 Bar/h)"
    rateBelowZero,
};

struct PressurePoint {
    int64_t offset = 0;      // seconds after the reached time
    int64_t index = 0;       // the sample read
    double lawTime = 0.0;    // T = c * TL + offset
    float pressure = 0.0f;   // stored value after the guard
};

struct PipeTestResult {
    PipeTestKind kind = PipeTestKind::threePoint;
    std::vector<PressurePoint> points;
    double n1 = 0.0;
    double n2 = 0.0;
    double n3 = 0.0;     // four-point test with air-content choices 1 and 2 only
    double ratio = 0.0;  // four-point test: N2/N1 or N3/N1
    double rate = 0.0;   // drop-rate test, bar per hour
    bool decidesOnN3 = false;
    float bandLow = 0.0f;   // the expected band of N1 shown by the four-point test
    float bandHigh = 0.0f;
    double exponentLimit = 0.0;
    float correctionFactor = 0.0f;
    int grade = gradePass;
    GradeReason reason = GradeReason::none;
    bool guardReplaced = false;  // a pressure of 0 or below was taken as 0.0001
};

struct PressureRise {
    int64_t start = 0;
    int64_t reached = 0;
};

struct TurningPoints {
    int64_t valley = 0;  // L
    int64_t peak = 0;    // R
};

struct Prediction {
    double exponent = 0.0;
    float lastValue = 0.0f;
    int64_t lastTime = 0;
    double predicted = 0.0;
    int64_t neededEnd = 0;  // r + 15 * TL
};

// 0.4 for materials 0 to 2, 0 for the others.
float CorrectionFactorOf(int material);
// Shown for materials 0 to 3 and for the three-point test.
bool CorrectionFactorShown(int material, int airContent);

// The reached time at the first highest value; the start at the first sample of the strictly
// rising run before it. Empty series propose their start twice.
PressureRise FindPressureRise(const PipeTestSeries& series);

// The moments as indexes when they are usable: an interval above 0, both times inside the
// span of the samples and 0 <= is < ir <= count - 1 (so the test spans at least one interval).
std::optional<PipeTestMoments> CheckMoments(const PipeTestSeries& series, int64_t start, int64_t reached);

// The end of the data the chosen test needs.
int64_t NeededEnd(const PipeTestMoments& moments, int material, int airContent);
// True when the needed end or any sample the chosen test reads lies beyond the data.
bool DataTooShort(const PipeTestSeries& series, const PipeTestMoments& moments, int material, int airContent);
PipeTestKind ChosenTest(int material, int airContent);

// Constraint 0: exponent 0.1, constraint 1: 0.04.
Prediction RunPrediction(const PipeTestSeries& series, const PipeTestMoments& moments, int constraint);

// The tests read only samples inside the data: callers check DataTooShort first.
PipeTestResult RunThreePointTest(const PipeTestSeries& series, const PipeTestMoments& moments, int material);
PipeTestResult RunFourPointTest(const PipeTestSeries& series, const PipeTestMoments& moments, int material,
                                int airContent);
PipeTestResult RunDropRateTest(const PipeTestSeries& series, const PipeTestMoments& moments);

int GradeThreePoint(double n1, double n2);
// F is N2 or N3, Q the ratio to N1.
int GradeFourPoint(double f, double q, double exponentLimit, GradeReason& reason);
int GradeDropRate(double rate, GradeReason& reason);

// The valley near the chosen start and the peak near the reached time; the walks stop at the
// first and last sample.
TurningPoints FindTurningPoints(const PipeTestSeries& series, const PipeTestMoments& moments);
