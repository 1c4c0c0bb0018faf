/*
 * Computes a derived series from a list of graph and constant elements and passes it to the
 * derived-series target. CommonSpan fixes the result's start, length and interval from the graphs,
 * and ResultBuilder then folds each element into the result. In element-wise mode the elements are
 * combined in order with their operators; in the other modes each sample is averaged, or takes the
 * minimum or maximum, over the graphs that cover it. An output lookup and the category are applied
 * last, and DeriveSeries wraps the result with its display settings for the target.
 */
#include "analysis/derive/SeriesDeriver.h"

#include <algorithm>
#include <cmath>

#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"

namespace {

struct Span {
    int64_t start = 0;
    int64_t end = 0;
    int32_t interval = 0;
};

// A graph element without a values pointer is skipped everywhere, as if it were absent.
bool IsGraph(const DeriveElement& e) { return e.kind == deriveGraph && e.values; }

// The samples an element holds: its count, never more than its array.
int64_t Available(const SeriesValues& v)
{
    // A count larger than the array, or a negative one, is clamped so reads stay within values.
    return std::clamp<int64_t>(v.count, 0, int64_t(v.values.size()));
}

std::optional<Span> CommonSpan(const std::vector<DeriveElement>& elements, int32_t mode)
{
    std::optional<Span> span;
    for (const DeriveElement& e : elements) {
        if (!IsGraph(e)) continue;
        int64_t start = e.values->start;
        // The end uses the element's count, not Available, so a short array still widens or
        // narrows the span by its stated count.
        int64_t end = start + int64_t(e.values->interval) * e.values->count;
        if (!span) {
            // The first graph sets the interval for the whole result; later graphs are read on
            // that grid.
            span = Span{start, end, e.values->interval};
        } else if (mode == combineElementWise) {
            // Element-wise takes the overlap: spans 0-100 and 20-150 with interval 10 give 20-100,
            // 8 samples.
            span->start = std::max(span->start, start);
            span->end = std::min(span->end, end);
        } else {
            // The other modes take the union: the same spans give 0-150, 15 samples.
            span->start = std::min(span->start, start);
            span->end = std::max(span->end, end);
        }
    }
    return span;
}

float ApplyOperator(int op, float r, float x)
{
    switch (op) {
    case deriveAdd: return r + x;
    case deriveSubtract: return r - x;
    case deriveMultiply: return r * x;
    case deriveDivide: return r / x;
    // Any other operator leaves the running value unchanged.
    default: return r;
    }
}

float ApplyConstant(int op, float r, float c)
{
    // Power raises the absolute value, so a negative running value gives the same result as its
    // positive.
    if (op == derivePower) return std::pow(std::fabs(r), c);
    return ApplyOperator(op, r, c);
}

float Look(const LookupFunction& lookup, float x)
{
    if (!lookup) return x;
    std::optional<float> y = lookup(x);
    // No lookup, or a value the table cannot map, passes x through unchanged.
    return y ? *y : x;
}

class ResultBuilder {
public:
    // Every result sample starts at 0, so a first element with add places its own values.
    ResultBuilder(int64_t count, const Span& span, int32_t mode)
        : result_(size_t(count), 0.0f), counts_(size_t(count), 0), span_(span), mode_(mode)
    {
    }

    void AddGraph(const DeriveElement& e, const LookupFunction& lookup)
    {
        const SeriesValues& v = *e.values;
        int64_t available = Available(v);
        int64_t count = int64_t(result_.size());
        if (mode_ == combineElementWise) {
            // Read on the result's grid; an element that runs out adds nothing further.
            int64_t first = (span_.start - v.start) / span_.interval;
            float previous = 0.0f;
            for (int64_t j = 0; j < count; ++j) {
                int64_t at = first + j;
                // Stopping here leaves the later result samples as the previous elements made
                // them.
                if (at < 0 || at >= available) break;
                float x = Look(lookup, v.values[size_t(at)]);
                float& r = result_[size_t(j)];
                // For the change forms the operator applied is e.op minus deriveAddChange, and it
                // is applied to the difference from the previous sample. The first result sample
                // is left as it is because it has no previous sample.
                if (e.op >= deriveAddChange && e.op <= deriveDivideChange) {
                    if (j > 0) r = ApplyOperator(e.op - deriveAddChange, r, x - previous);
                } else {
                    r = ApplyOperator(e.op, r, x);
                }
                previous = x;
            }
            return;
        }
        // In the merge modes the element's own index k maps to result index first + k. Samples
        // before the span are skipped, and the loop stops at the span's end.
        int64_t first = (v.start - span_.start) / span_.interval;
        for (int64_t k = 0; k < available; ++k) {
            int64_t at = first + k;
            if (at < 0) continue;
            if (at >= count) break;
            Merge(size_t(at), Look(lookup, v.values[size_t(k)]));
        }
    }

    void AddConstant(const DeriveElement& e)
    {
        // Constants are folded into every sample; DeriveValues calls this only in element-wise
        // mode.
        for (float& r : result_) r = ApplyConstant(e.op, r, e.constant);
    }

    SampleArray Finish()
    {
        if (mode_ == combineAverage)
            for (size_t i = 0; i < result_.size(); ++i)
                if (counts_[i] > 0) result_[i] /= float(counts_[i]);
        return std::move(result_);
    }

private:
    void Merge(size_t at, float x)
    {
        float& r = result_[at];
        int32_t& n = counts_[at];
        if (mode_ == combineAverage) {
            r += x;
        } else if (n == 0 || (mode_ == combineMinimum && x < r) || (mode_ == combineMaximum && x > r)) {
            r = x;
        }
        ++n;
    }

    SampleArray result_;
    std::vector<int32_t> counts_;
    Span span_;
    int32_t mode_;
};

}  // namespace

CSeriesDeriver::CSeriesDeriver(LookupLoader loadLookup, IDerivedSeriesTarget& target, const CWordTable& words,
                               IPrompts& prompts)
    : loadLookup_(std::move(loadLookup)), target_(target), words_(words), prompts_(prompts)
{
}

bool CSeriesDeriver::DeriveSeries(const std::vector<DeriveElement>& elements, int32_t mode, const std::string& title,
                                  const UnitCategoryRecord& category, const std::string& userUnitName,
                                  uint8_t showSet, bool windowOn, int32_t windowStart, int32_t windowEnd,
                                  bool averagingOn, int32_t averagingPeriod, bool applyOutputLookup,
                                  const std::string& outputLookupName) const
{
    std::optional<DerivedSeries> result =
        DeriveValues(elements, mode, category, applyOutputLookup, outputLookupName);
    // On failure the error has already been shown and nothing reaches the target.
    if (!result) return false;
    DerivedSeriesOutput output;
    output.title = title;
    output.userUnitName = userUnitName;
    output.showSet = showSet;
    output.window = {windowOn, windowStart, windowEnd};
    output.averagingOn = averagingOn;
    output.averagingPeriod = averagingPeriod;
    target_.AddDerivedSeries(std::move(*result), output);
    return true;
}

std::optional<DerivedSeries> CSeriesDeriver::DeriveValues(const std::vector<DeriveElement>& elements, int32_t mode,
                                                          const UnitCategoryRecord& category, bool applyOutputLookup,
                                                          const std::string& outputLookupName) const
{
    std::optional<Span> span = CommonSpan(elements, mode);
    // A missing span, a zero interval or an empty overlap gives a count of 0 or less, which is
    // reported as word 1180.
    int64_t count = span && span->interval > 0 ? (span->end - span->start) / span->interval : 0;
    if (count <= 0) {
        prompts_.Error(words_.GetText(1180), "Error");
        return std::nullopt;
    }

    ResultBuilder builder(count, *span, mode);
    for (const DeriveElement& e : elements) {
        if (IsGraph(e)) {
            LookupFunction lookup;
            // Each element's table is loaded on every call, so one table used by two elements is
            // read twice.
            if (e.applyLookup == 1 && loadLookup_) lookup = loadLookup_(e.lookupName);
            builder.AddGraph(e, lookup);
        } else if (e.kind == deriveConstant && mode == combineElementWise) {
            builder.AddConstant(e);
        }
    }

    DerivedSeries out;
    out.values = builder.Finish();
    // The output lookup applies to the finished values, after averaging.
    if (applyOutputLookup && loadLookup_) {
        LookupFunction lookup = loadLookup_(outputLookupName);
        for (float& v : out.values) v = Look(lookup, v);
    }
    out.start = int32_t(span->start);
    out.interval = span->interval;
    out.category = category;
    // Category code 0 takes the first graph's category. A positive count means CommonSpan found a
    // graph, so find_if does not return end.
    if (category.Code() == 0) {
        auto first = std::find_if(elements.begin(), elements.end(), IsGraph);
        if (first->channel) out.category = first->channel->category;
    }
    return out;
}
