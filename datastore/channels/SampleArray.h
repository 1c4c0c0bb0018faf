#pragma once
// The array that holds a channel's samples. It grows without setting its new elements, so a
// reader can size it and then read or convert samples straight into place: give resize a value
// where new elements must start as zero. An array of several megabytes lies on 2 MiB
// boundaries with huge pages asked for, so that its first touch takes few faults.
#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "datastore/channels/LargeArrays.h"

template <typename T>
class SampleAllocator {
public:
    using value_type = T;

    SampleAllocator() noexcept = default;
    template <typename U>
    SampleAllocator(const SampleAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < kHugePageBytes) return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
        T* data = static_cast<T*>(::operator new(bytes, std::align_val_t(kHugePageBytes)));
        AdviseHugePages(data, bytes);
        return data;
    }

    void deallocate(T* data, size_t count) noexcept
    {
        const size_t bytes = count * sizeof(T);
        ::operator delete(data, std::align_val_t(bytes < kHugePageBytes ? alignof(T) : kHugePageBytes));
    }

    // Growth leaves new elements as they come; every other construction is the usual one.
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const SampleAllocator&, const SampleAllocator&) noexcept { return true; }

private:
    static constexpr size_t kHugePageBytes = size_t(2) << 20;
};

class SampleArray : public std::vector<float, SampleAllocator<float>> {
public:
    using Base = std::vector<float, SampleAllocator<float>>;
    using Base::Base;
    using Base::operator=;
    SampleArray() = default;
    // The elements of a plain array, copied.
    SampleArray(const std::vector<float>& values) : Base(values.begin(), values.end()) {}
};

inline bool operator==(const SampleArray& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
