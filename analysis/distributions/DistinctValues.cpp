/*
 * Counts how often each distinct sample value occurs in a series' span. It first counts into an
 * open-addressing hash table keyed on the value's bits. Once more than kMostHashed distinct values
 * appear, it drops the table and counts the whole span again by radix-sorting order-preserving
 * keys and counting equal runs. Both paths give entries ascending by value, with 0 and -0 merged
 * and NaN or unobserved samples skipped. Progress is reported per chunk while hashing and once
 * more when done.
 */
#include "analysis/distributions/DistinctValues.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <utility>

#include "graphs/series/ObservedSamples.h"
#include "graphs/series/SeriesValues.h"

namespace {

// While hashing, progress is reported after every 65536 samples examined; the sorting fallback
// reports nothing until the final call.
constexpr int64_t kProgressChunk = 1 << 16;
// Past this many distinct values the table no longer fits the caches and sorting wins.
constexpr size_t kMostHashed = 1 << 16;
constexpr uint32_t kEmpty = 0xFFFFFFFFu;  // a NaN, and NaNs are never counted

uint32_t KeyOf(float v)
{
    return v == 0.0f ? 0u : std::bit_cast<uint32_t>(v);  // -0 counts as 0
}

// Open addressing over the value's bits; the table stays at most half full.
class ValueCounter {
public:
    // The size must be a power of two, because Resize derives the mask and the shift from it.
    ValueCounter() { Resize(4096); }

    // False once there are too many distinct values to go on hashing.
    bool Add(uint32_t key)
    {
        size_t i = Slot(key);
        while (keys_[i] != key) {
            if (keys_[i] == kEmpty) {
                // The limit is checked only when a new key would go in, so values already in the
                // table are still counted. The key that hits the limit is not counted, and the
                // caller then counts the whole span again by sorting.
                if (used_ >= kMostHashed) return false;
                keys_[i] = key;
                ++used_;
                // The table grows when it becomes more than half full: with 4096 slots, the 2049th
                // distinct key doubles it to 8192. The half-full rule always leaves an empty slot,
                // so the probe loops in Add and Find end.
                if (used_ * 2 > keys_.size()) {
                    Resize(keys_.size() * 2);
                    // Rehashing moves every key, so the new key's slot is looked up again before
                    // its count is raised.
                    i = Find(key);
                }
                break;
            }
            i = (i + 1) & mask_;
        }
        // A new key's count starts at 0 from Resize's assign, so this one increment covers both a
        // first and a repeated occurrence.
        ++counts_[i];
        return true;
    }

    // Keys are never NaN, so comparing them as floats gives a proper order for the sort.
    std::vector<DistinctValueCount> Entries() const
    {
        std::vector<DistinctValueCount> entries;
        entries.reserve(used_);
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != kEmpty) entries.push_back({std::bit_cast<float>(keys_[i]), counts_[i]});
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
        return entries;
    }

private:
    // Multiplicative hash: it keeps the top log2(size) bits of the 32-bit product. With 4096 slots
    // the shift is 20, which leaves 12 bits.
    size_t Slot(uint32_t key) const { return size_t((key * 0x9E3779B1u) >> shift_) & mask_; }
    // Returns the key's slot, or the empty slot where the probe sequence would put it.
    size_t Find(uint32_t key) const
    {
        size_t i = Slot(key);
        while (keys_[i] != key && keys_[i] != kEmpty) i = (i + 1) & mask_;
        return i;
    }
    // Counts move along with their keys. used_ stays the same, because the old keys are distinct
    // and each lands in its own empty slot.
    void Resize(size_t size)
    {
        std::vector<uint32_t> oldKeys = std::move(keys_);
        std::vector<int32_t> oldCounts = std::move(counts_);
        keys_.assign(size, kEmpty);
        counts_.assign(size, 0);
        mask_ = size - 1;
        shift_ = 32 - std::countr_zero(size);
        for (size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i] == kEmpty) continue;
            const size_t j = Find(oldKeys[i]);
            keys_[j] = oldKeys[i];
            counts_[j] = oldCounts[i];
        }
    }

    // Parallel arrays: counts_[i] is the count of keys_[i], and it is 0 where keys_[i] is kEmpty.
    std::vector<uint32_t> keys_;
    std::vector<int32_t> counts_;
    size_t used_ = 0;
    size_t mask_ = 0;
    int shift_ = 0;
};

// Float bits turned so that unsigned order is the order of the values.
uint32_t OrderedKey(uint32_t bits) { return bits & 0x80000000u ? ~bits : bits | 0x80000000u; }
// Inverse of OrderedKey. A key with the top bit set came from a non-negative value, so that bit is
// cleared; any other key came from a negative value, whose bits were complemented.
float ValueOfOrdered(uint32_t key) { return std::bit_cast<float>(key & 0x80000000u ? key & 0x7FFFFFFFu : ~key); }

// Least significant byte first; the four counts are taken in one pass, and a byte that is the
// same in every key is skipped.
void RadixSort(std::vector<uint32_t>& keys)
{
    // One pass fills the histograms of all four bytes; each later pass reuses its histogram as
    // bucket starts.
    std::array<std::array<size_t, 256>, 4> counts{};
    for (uint32_t k : keys)
        for (int b = 0; b < 4; ++b) ++counts[size_t(b)][(k >> (8 * b)) & 255];
    // Left uninitialised: every place is written before it is read.
    std::unique_ptr<uint32_t[]> buffer(new uint32_t[keys.size()]);
    uint32_t* from = keys.data();
    uint32_t* to = buffer.get();
    for (int b = 0; b < 4; ++b) {
        std::array<size_t, 256>& starts = counts[size_t(b)];
        // A bucket holding every key means that byte is the same in all keys, so the pass is
        // skipped. For no keys every bucket equals 0, so all passes are skipped.
        if (std::find(starts.begin(), starts.end(), keys.size()) != starts.end()) continue;
        size_t sum = 0;
        // Turns counts into exclusive starting offsets: counts {2, 0, 3} become starts {0, 2, 2}.
        for (size_t& s : starts) sum += std::exchange(s, sum);
        const int shift = 8 * b;
        // The scatter is stable, which keeps the order set by the lower bytes in earlier passes.
        for (size_t i = 0; i < keys.size(); ++i) to[starts[(from[i] >> shift) & 255]++] = from[i];
        std::swap(from, to);
    }
    // After an odd number of passes the sorted keys are in the buffer, so they are copied back.
    if (from != keys.data()) std::copy(from, from + keys.size(), keys.data());
}

// Whether sample i of the span counts: not NaN, and observed when the span has a status.
bool Counts(const float* samples, const std::vector<uint8_t>& observed, int64_t i)
{
    // observed is indexed from the span's first sample, the same as samples.
    return !std::isnan(samples[i]) && (observed.empty() || observed[size_t(i)]);
}

std::vector<DistinctValueCount> CountBySorting(const float* samples, const std::vector<uint8_t>& observed, int64_t n)
{
    std::vector<uint32_t> keys;
    keys.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i)
        if (Counts(samples, observed, i)) keys.push_back(OrderedKey(KeyOf(samples[i])));
    RadixSort(keys);
    // Counts the runs first so that entries is reserved exactly once.
    size_t distinct = keys.empty() ? 0 : 1;
    for (size_t i = 1; i < keys.size(); ++i) distinct += keys[i] != keys[i - 1];
    std::vector<DistinctValueCount> entries;
    entries.reserve(distinct);
    for (size_t i = 0; i < keys.size();) {
        size_t j = i + 1;
        while (j < keys.size() && keys[j] == keys[i]) ++j;
        // Each run of equal keys becomes one entry whose count is the run's length.
        entries.push_back({ValueOfOrdered(keys[i]), int32_t(j - i)});
        i = j;
    }
    return entries;
}

}  // namespace

int CountDistinctValues(const SeriesValues& values, const ChannelSetup& channel, int64_t firstTime, int64_t lastTime,
                        DistinctValues& out, const ProgressStep& progress)
{
    // Resetting first means every early return leaves no entries and a minimum and maximum of 0.
    out = {};
    if (values.interval <= 0) return 0;
    const int64_t interval = values.interval;
    // Takes the smaller of the declared count and the buffer size, so indexing never runs past the
    // stored values.
    const int64_t stored = std::min<int64_t>(values.count, int64_t(values.values.size()));
    firstTime = std::max<int64_t>(firstTime, values.start);
    if (lastTime < firstTime) return 0;
    // For a start of 100, an interval of 10 and times 120 to 150: first is 2, and n below is (150
    // - 120) / 10 + 1 = 4 samples.
    const int64_t first = (firstTime - values.start) / interval;
    const int64_t n = std::min((lastTime - firstTime) / interval + 1, stored - first);
    if (n <= 0 || first >= stored) return 0;

    const float* samples = values.values.data() + first;
    const std::vector<uint8_t> observed = ObservedSamples(values, channel, first, n);
    ValueCounter counter;
    bool hashed = true;
    // The loop also stops once hashing has given up, skipping the remaining chunks.
    for (int64_t done = 0; done < n && hashed; done += kProgressChunk) {
        const int64_t end = std::min(n, done + kProgressChunk);
        for (int64_t i = done; i < end; ++i) {
            if (!Counts(samples, observed, i)) continue;
            if (!counter.Add(KeyOf(samples[i]))) {
                hashed = false;
                break;
            }
        }
        if (progress) progress(end, n);
    }
    // The fallback counts all n samples from the start, not just those left after hashing stopped.
    out.entries = hashed ? counter.Entries() : CountBySorting(samples, observed, n);
    if (progress) progress(n, n);
    if (out.entries.empty()) return 0;
    // The entries are ascending, so the ends give the minimum and maximum.
    out.minimum = out.entries.front().value;
    out.maximum = out.entries.back().value;
    return int(out.entries.size());
}
