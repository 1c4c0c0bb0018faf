#pragma once
// The data file's own samples where filling a missing or flagged run wrote over them, by each
// sample's place in the file. An edit of a sample forgets its entry, so a save writes the
// file's sample wherever the user left a filled one alone, and the edit where there was one.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class FilledSamples {
public:
    // A sample filled again keeps the file's sample kept first.
    void Keep(int64_t index, double sample);
    void Forget(int64_t index);
    bool Empty() const { return kept_.empty(); }
    void Clear() { kept_.clear(); }
    // The file's sample at a place that filling wrote over.
    std::optional<double> At(int64_t index) const
    {
        const auto it = Find(index);
        if (it == kept_.end() || it->index != index) return std::nullopt;
        return it->sample;
    }

    // Puts the kept samples of places first .. first + samples.size() - 1 back into samples.
    template <typename T>
    void PutBack(int64_t first, std::span<T> samples) const
    {
        const int64_t end = first + int64_t(samples.size());
        for (auto it = Find(first); it != kept_.end() && it->index < end; ++it)
            samples[size_t(it->index - first)] = T(it->sample);
    }

private:
    struct Kept {
        int64_t index;
        double sample;  // holds every 16-bit, 32-bit and float sample exactly
    };
    std::vector<Kept>::const_iterator Find(int64_t index) const
    {
        return std::lower_bound(kept_.begin(), kept_.end(), index,
                                [](const Kept& k, int64_t i) { return k.index < i; });
    }

    std::vector<Kept> kept_;  // in index order
};
