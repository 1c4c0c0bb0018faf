#pragma once
// The least and greatest of a range of samples: scanned from the samples, or taken from a
// summary of the array's blocks for the blocks the range covers whole, so that a repaint of
// a dense series need not scan every sample again.
#include <cstdint>
#include <vector>

#include "datastore/channels/SampleArray.h"

inline bool IsDrawable(float v) { return v - v == 0; }

// The least and greatest of count (at least one) samples, and whether every one of them is
// a finite number; least and greatest mean nothing when one is not.
struct SampleExtent {
    float minimum = 0;
    float maximum = 0;
    bool finite = true;
};
SampleExtent ScanSamples(const float* values, int64_t count);

class SampleBlockSummary;

// A series' samples as one paint reduces them; without a summary every range is scanned.
class ColumnSamples {
public:
    ColumnSamples(const float* values, SampleBlockSummary* summary = nullptr) : values_(values), summary_(summary) {}

    float operator[](int64_t i) const { return values_[i]; }
    const float* Data() const { return values_; }
    // The extent of samples [begin, end), at least one.
    SampleExtent Extent(int64_t begin, int64_t end) const;

private:
    const float* values_;
    SampleBlockSummary* summary_;
};

// The least and greatest sample of each whole block of kBlockSamples samples of one array.
// A block is filled in by the first reduction that covers it and kept while the array's
// version stays the same; any change to the array starts the summary afresh.
class SampleBlockSummary {
public:
    static constexpr int64_t kBlockSamples = 256;

    // The array's samples for a paint's reduction, through this summary, which is dropped
    // first when it was made of other samples or of these before a change.
    ColumnSamples Of(const SampleArray& values);

    // The extent of the whole blocks [firstBlock, endBlock) of values, the array last given
    // to Of, filling in the blocks not yet known.
    SampleExtent Extent(const float* values, int64_t firstBlock, int64_t endBlock);

    // Blocks known so far.
    int64_t KnownBlocks() const;

private:
    // Not yet known: minimum NaN; holding a sample that is not a finite number: minimum +inf.
    struct Block {
        float minimum;
        float maximum;
    };
    // Fills out[0, count) from the count blocks from values on.
    static void ScanBlocks(const float* values, int64_t count, Block* out);

    SampleVersion version_;
    std::vector<Block> blocks_;
};
