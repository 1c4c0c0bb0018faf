#include "graphs/series/FilledSamples.h"

void FilledSamples::Keep(int64_t index, double sample)
{
    // Runs are filled in time order, so a new place mostly goes last.
    if (kept_.empty() || kept_.back().index < index) {
        kept_.push_back({index, sample});
        return;
    }
    const auto at = Find(index);
    if (at != kept_.end() && at->index == index) return;
    kept_.insert(at, {index, sample});
}

void FilledSamples::Forget(int64_t index)
{
    const auto at = Find(index);
    if (at != kept_.end() && at->index == index) kept_.erase(at);
}
