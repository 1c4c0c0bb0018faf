#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "datastore/channels/SampleArray.h"

// An array of a few megabytes lies on a 2 MiB boundary, however it came by its room, so that
// huge pages can back it whole; a small one takes only the room it asks for.
TEST(SampleArray, LargeArraysLieOnHugePageBoundaries)
{
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    struct Case {
        const char* name;
        size_t elements;
        bool huge;
    } cases[] = {
        {"a hundred samples", 100, false},
        {"just under 2 MiB", (kHugePage - 4) / 4, false},
        {"2 MiB", kHugePage / 4, true},
        {"ten million samples", 10000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleArray reserved;
        reserved.reserve(c.elements);
        SampleArray sized(c.elements, 1.5f);
        const SampleArray copied = sized;
        for (const SampleArray* array : std::initializer_list<const SampleArray*>{&reserved, &sized, &copied}) {
            const uintptr_t at = reinterpret_cast<uintptr_t>(array->data());
            EXPECT_EQ(at % alignof(float), 0u);
            if (c.huge) {
                EXPECT_EQ(at % kHugePage, 0u);
            }
        }
        EXPECT_EQ(copied, sized);
        EXPECT_EQ(sized.back(), 1.5f);
    }
}

// A cache of figures drawn from an array knows the array changed by its version: every way a
// caller can reach the samples to change them counts, whether or not it writes.
TEST(SampleArray, EveryAccessThatCouldChangeItCounts)
{
    struct Case {
        const char* name;
        std::function<void(SampleArray&)> touch;
    } cases[] = {
        {"element access", [](SampleArray& a) { a[1] = 9; }},
        {"checked element access", [](SampleArray& a) { a.at(1) = 9; }},
        {"front", [](SampleArray& a) { a.front() = 9; }},
        {"back", [](SampleArray& a) { a.back() = 9; }},
        {"data", [](SampleArray& a) { a.data()[2] = 9; }},
        {"begin", [](SampleArray& a) { *a.begin() = 9; }},
        {"end", [](SampleArray& a) { *(a.end() - 1) = 9; }},
        {"reverse begin", [](SampleArray& a) { *a.rbegin() = 9; }},
        {"reverse end", [](SampleArray& a) { *(a.rend() - 1) = 9; }},
        {"a loop over references", [](SampleArray& a) { for (float& v : a) v = -v; }},
        {"an algorithm", [](SampleArray& a) { std::fill(a.begin(), a.end(), 9.0f); }},
        {"resize", [](SampleArray& a) { a.resize(2); }},
        {"resize with a value", [](SampleArray& a) { a.resize(6, 9.0f); }},
        {"assign a count", [](SampleArray& a) { a.assign(4, 9.0f); }},
        {"assign a range", [](SampleArray& a) { const std::vector<float> b{1, 2, 3, 9}; a.assign(b.begin(), b.end()); }},
        {"assign a list", [](SampleArray& a) { a.assign({1, 2, 3, 9}); }},
        {"assign a list with =", [](SampleArray& a) { a = {1, 2, 3, 9}; }},
        {"copy assignment", [](SampleArray& a) { a = SampleArray(4, 9.0f); }},
        {"move assignment", [](SampleArray& a) { SampleArray b(4, 9.0f); a = std::move(b); }},
        {"moved from", [](SampleArray& a) { SampleArray b(std::move(a)); }},
        {"moved from by assignment", [](SampleArray& a) { SampleArray b; b = std::move(a); }},
        {"swap", [](SampleArray& a) { SampleArray b(4, 9.0f); a.swap(b); }},
        {"std::swap", [](SampleArray& a) { SampleArray b(4, 9.0f); std::swap(a, b); }},
        {"clear", [](SampleArray& a) { a.clear(); }},
        {"push_back", [](SampleArray& a) { a.push_back(9); }},
        {"emplace_back", [](SampleArray& a) { a.emplace_back(9); }},
        {"pop_back", [](SampleArray& a) { a.pop_back(); }},
        {"insert", [](SampleArray& a) { a.insert(a.cbegin(), 9.0f); }},
        {"insert a range", [](SampleArray& a) { const float b[2] = {8, 9}; a.insert(a.cend(), b, b + 2); }},
        {"erase", [](SampleArray& a) { a.erase(a.cbegin()); }},
        {"reserve", [](SampleArray& a) { a.reserve(1000); }},
        {"shrink_to_fit", [](SampleArray& a) { a.shrink_to_fit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleArray a{1, 2, 3, 4};
        const SampleVersion before = a.Version();
        c.touch(a);
        EXPECT_NE(a.Version(), before);
        const SampleVersion after = a.Version();
        c.touch(a);
        EXPECT_NE(a.Version(), after) << "a second time";
    }
}

TEST(SampleArray, ReadingAConstArrayDoesNotCount)
{
    struct Case {
        const char* name;
        std::function<float(const SampleArray&)> read;
    } cases[] = {
        {"element access", [](const SampleArray& a) { return a[1]; }},
        {"checked element access", [](const SampleArray& a) { return a.at(1); }},
        {"front and back", [](const SampleArray& a) { return a.front() + a.back(); }},
        {"data", [](const SampleArray& a) { return a.data()[2]; }},
        {"iterators", [](const SampleArray& a) { return *std::max_element(a.begin(), a.end()); }},
        {"const iterators", [](const SampleArray& a) { return *(a.cend() - 1) + *a.cbegin(); }},
        {"reverse iterators", [](const SampleArray& a) { return *a.rbegin() + *(a.rend() - 1); }},
        {"a loop", [](const SampleArray& a) { float s = 0; for (float v : a) s += v; return s; }},
        {"size", [](const SampleArray& a) { return float(a.size() + a.capacity()) + float(a.empty()); }},
        {"a copy", [](const SampleArray& a) { const SampleArray b = a; return b[0]; }},
        {"comparison", [](const SampleArray& a) { return float(a == SampleArray{1, 2, 3, 4}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SampleArray a{1, 2, 3, 4};
        const SampleVersion before = a.Version();
        c.read(a);
        EXPECT_EQ(a.Version(), before);
    }
}

// The version names the contents, not the place: an array made where another stood, or given
// another array's contents whole with a count of changes like its own, has a version of its own.
TEST(SampleArray, NoTwoArraysShareAVersion)
{
    alignas(SampleArray) unsigned char place[sizeof(SampleArray)];
    auto* first = new (place) SampleArray(4, 1.0f);
    const SampleVersion gone = first->Version();
    first->~SampleArray();
    auto* second = new (place) SampleArray(4, 1.0f);
    EXPECT_NE(second->Version(), gone) << "an array made at a recycled address";
    second->~SampleArray();

    SampleArray target(4, 1.0f), other(4, 2.0f);
    EXPECT_EQ(target.Version().changes, other.Version().changes);
    const SampleVersion before = target.Version();
    target = std::move(other);
    EXPECT_NE(target.Version(), before) << "an array moved in";
    const SampleArray copied = target;
    EXPECT_NE(copied.Version(), target.Version()) << "a copy";
    EXPECT_EQ(target.Version(), target.Version());
}

// A freed array of 2 to 16 MiB is kept, pages and all, for the next array of its size: a set
// loaded again takes the room its last load freed instead of mapping and clearing new pages.
TEST(SampleArray, AFreedLargeArrayServesTheNextOfItsSize)
{
    constexpr size_t kMiB = size_t(1) << 20;
    struct Case {
        const char* name;
        size_t elements;
    } cases[] = {
        {"2 MiB", 2 * kMiB / 4},
        {"a year of minutes", 525600},
        {"16 MiB", 16 * kMiB / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float* freedAt = nullptr;
        {
            const SampleArray freed(c.elements, 2.5f);
            freedAt = freed.data();
        }
        SampleArray next;
        next.resize(c.elements);
        const SampleArray& read = next;
        EXPECT_EQ(read.data(), freedAt);
        EXPECT_EQ(read.back(), 2.5f) << "the pages were replaced";
    }
}

// The two large arrays freed last wait for the next of their size, the newer one taken first.
TEST(SampleArray, TheTwoLargeArraysFreedLastAreKept)
{
    constexpr size_t kBytes = size_t(3) << 20;
    void* arrays[3];
    for (void*& array : arrays) array = AllocateSampleBytes(kBytes, alignof(float));
    for (void* array : arrays) FreeSampleBytes(array, kBytes, alignof(float));
    void* newest = AllocateSampleBytes(kBytes, alignof(float));
    void* older = AllocateSampleBytes(kBytes, alignof(float));
    EXPECT_EQ(newest, arrays[2]);
    EXPECT_EQ(older, arrays[1]);
    FreeSampleBytes(newest, kBytes, alignof(float));
    FreeSampleBytes(older, kBytes, alignof(float));
}
