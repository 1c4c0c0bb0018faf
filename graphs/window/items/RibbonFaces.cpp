#include "graphs/window/items/RibbonFaces.h"

#include <algorithm>

#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/SeriesDrawing.h"

namespace {

// The steps that join a face whose first step is d: none when d falls or is not a number.
struct StepBounds {
    float lo;
    float hi;
};

StepBounds BoundsOf(float d) { return {d - 0.0001f * d, d + 0.0001f * d}; }

class RibbonBuilder {
public:
    RibbonBuilder(const RibbonLayout& layout, int64_t first, int64_t end, const std::optional<CoverMargins>& hide)
        : l_(layout), v_(layout.values), end_(end), hide_(hide), faceStart_(first),
          bounds_(BoundsOf(v_[first + 1] - v_[first])), step_(first + 2), growEnd_(FirstBeyond(first))
    {
    }

    std::vector<RibbonFace> Build()
    {
        for (int64_t a = faceStart_; a < end_;) {
            const int64_t b = l_.origin + ColumnEnd(l_.x0, l_.p, a - l_.origin, end_ - l_.origin);
            FindEnds(b);
            EmitColumn(a);
            a = b;
        }
        return std::move(faces_);
    }

private:
    int Column(int64_t k) const { return l_.left + int(ColumnOf(l_.x0, l_.p, k - l_.origin)); }
    int Row(int64_t k) const { return l_.axis->RowOf(v_[k]) - l_.lift; }

    // The first sample from `from` on, or the end, that stands right of lastColumn.
    int64_t FirstBeyond(int64_t from) const
    {
        int64_t lo = from, hi = end_;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (Column(mid) > l_.lastColumn)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

    // The samples before b that end a face: the steps up to the one into sample b decide.
    // Every step is looked at the same way, without a branch on whether it joins, so that
    // runs of short faces cost no mispredictions.
    void FindEnds(int64_t b)
    {
        ends_.resize(size_t(b - step_ + 2));
        size_t n = 0;
        const int64_t stop = std::min(b + 1, end_);
        StepBounds bounds = bounds_;
        for (int64_t t = step_; t < stop; ++t) {
            const float d = v_[t] - v_[t - 1];
            const bool joins = (d >= bounds.lo) & (d <= bounds.hi) & (t < growEnd_);
            ends_[n] = t - 1;
            n += !joins;
            const StepBounds own = BoundsOf(d);
            bounds.lo = joins ? bounds.lo : own.lo;
            bounds.hi = joins ? bounds.hi : own.hi;
        }
        bounds_ = bounds;
        step_ = std::max(step_, stop);
        if (b == end_) ends_[n++] = end_ - 1;
        ends_.resize(n);
    }

    void Emit(int64_t s, int y1, int64_t e, int y2)
    {
        faces_.push_back({Column(s), y1, Column(e), y2, y2 < y1 ? l_.rising : l_.falling});
    }

    // The faces ending in the column whose first sample is a.
    void EmitColumn(int64_t a)
    {
        const size_t n = ends_.size();
        if (n == 0) return;
        rows_.resize(n + 1);
        rows_[0] = Row(faceStart_);
        for (size_t i = 0; i < n; ++i) rows_[i + 1] = Row(ends_[i]);
        // Face i runs from sample ends_[i - 1] (faceStart_ for i = 0) to ends_[i], rows
        // rows_[i] to rows_[i + 1]; all but perhaps the first stand in this column.
        const size_t standing = faceStart_ >= a ? 0 : 1;
        keep_.assign(n, 1);
        if (hide_) MarkCovered(standing);
        for (size_t i = 0; i < n; ++i)
            if (keep_[i]) Emit(i == 0 ? faceStart_ : ends_[i - 1], rows_[i], ends_[i], rows_[i + 1]);
        faceStart_ = ends_.back();
    }

    // Walks the standing faces back from the column's last, keeping the rows the later ones
    // span, and marks those they cover.
    void MarkCovered(size_t standing)
    {
        int64_t top = INT64_MAX / 2, bottom = INT64_MIN / 2;
        for (size_t i = ends_.size(); i-- > standing;) {
            const int lo = std::min(rows_[i], rows_[i + 1]), hi = std::max(rows_[i], rows_[i + 1]);
            keep_[i] = !(lo - top >= hide_->above && bottom - hi >= hide_->below);
            top = std::min<int64_t>(top, lo);
            bottom = std::max<int64_t>(bottom, hi);
        }
    }

    const RibbonLayout& l_;
    const float* v_;
    int64_t end_;
    const std::optional<CoverMargins>& hide_;
    int64_t faceStart_;
    StepBounds bounds_;
    int64_t step_;
    int64_t growEnd_;
    std::vector<int64_t> ends_;
    std::vector<int> rows_;
    std::vector<uint8_t> keep_;
    std::vector<RibbonFace> faces_;
};

}  // namespace

std::vector<RibbonFace> RibbonFaces(const RibbonLayout& layout, int64_t first, int64_t count,
                                    const std::optional<CoverMargins>& hideCovered)
{
    if (count < 2) return {};
    return RibbonBuilder(layout, first, first + count, hideCovered).Build();
}
