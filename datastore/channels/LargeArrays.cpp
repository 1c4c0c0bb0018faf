#include "datastore/channels/LargeArrays.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TARNEL_POISON(data, bytes) ASAN_POISON_MEMORY_REGION(data, bytes)
#define TARNEL_UNPOISON(data, bytes) ASAN_UNPOISON_MEMORY_REGION(data, bytes)
#else
#define TARNEL_POISON(data, bytes) ((void)(data), (void)(bytes))
#define TARNEL_UNPOISON(data, bytes) ((void)(data), (void)(bytes))
#endif

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// A set load or a reload frees an array and asks at once for one of the same size. Mapping it
// afresh costs a map, a fault and a clearing of every page and an unmap, several times the
// writing of its samples; the pages of the freed one cost nothing. Longer arrays hold a long
// channel, opened seldom, and keeping one would hold too much memory.
constexpr size_t kLargestKept = size_t(16) << 20;

bool OnHugePages(size_t bytes) { return bytes >= kHugePage; }

void* NewOnHugePages(size_t bytes)
{
    void* data = ::operator new(bytes, std::align_val_t(kHugePage));
    AdviseHugePages(data, bytes);
    return data;
}

void DeleteOnHugePages(void* data) noexcept { ::operator delete(data, std::align_val_t(kHugePage)); }

// The freed arrays kept for the next of their size, newest first.
class KeptArrays {
public:
    // A kept array of exactly `bytes`, taken out; when none is of that size, every kept array
    // is given back and the answer is null.
    void* Take(size_t bytes)
    {
        std::array<Kept, kCount> givenBack;
        {
            const std::lock_guard lock(mutex_);
            for (size_t i = 0; i < kept_.size(); ++i) {
                if (kept_[i].data == nullptr || kept_[i].bytes != bytes) continue;
                void* data = kept_[i].data;
                std::move(kept_.begin() + std::ptrdiff_t(i) + 1, kept_.end(), kept_.begin() + std::ptrdiff_t(i));
                kept_.back() = Kept{};
                TARNEL_UNPOISON(data, bytes);
                return data;
            }
            givenBack = std::exchange(kept_, {});
        }
        for (const Kept& old : givenBack) GiveBack(old);
        return nullptr;
    }

    // Keeps `data` for the next array of its size; the oldest kept array makes way.
    void KeepFreed(void* data, size_t bytes) noexcept
    {
        TARNEL_POISON(data, bytes);
        Kept oldest;
        {
            const std::lock_guard lock(mutex_);
            oldest = kept_.back();
            std::move_backward(kept_.begin(), kept_.end() - 1, kept_.end());
            kept_.front() = Kept{data, bytes};
        }
        GiveBack(oldest);
    }

private:
    struct Kept {
        void* data = nullptr;
        size_t bytes = 0;
    };
    static constexpr size_t kCount = 2;

    static void GiveBack(const Kept& kept) noexcept
    {
        if (kept.data == nullptr) return;
        TARNEL_UNPOISON(kept.data, kept.bytes);
        DeleteOnHugePages(kept.data);
    }

    std::mutex mutex_;
    std::array<Kept, kCount> kept_;
};

// Never destroyed, so that arrays freed while the program ends still find it.
KeptArrays& FreedArrays()
{
    static KeptArrays* kept = new KeptArrays;
    return *kept;
}

}  // namespace

void* AllocateSampleBytes(size_t bytes, size_t alignment)
{
    if (!OnHugePages(bytes)) return ::operator new(bytes, std::align_val_t(alignment));
    if (void* data = FreedArrays().Take(bytes)) return data;
    return NewOnHugePages(bytes);
}

void FreeSampleBytes(void* data, size_t bytes, size_t alignment) noexcept
{
    if (!OnHugePages(bytes)) ::operator delete(data, std::align_val_t(alignment));
    else if (bytes <= kLargestKept) FreedArrays().KeepFreed(data, bytes);
    else DeleteOnHugePages(data);
}

void AdviseHugePages(void* data, size_t bytes)
{
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void MakePagesPresent(void* data, size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    constexpr uintptr_t kPage = 4096;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes + kPage - 1) & ~(kPage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}
