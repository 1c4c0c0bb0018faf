#pragma once
// The array that holds a channel's samples. It grows without setting its new elements, so a
// reader can size it and then read or convert samples straight into place: give resize a value
// where new elements must start as zero. Its memory comes from AllocateSampleBytes (huge pages
// for large arrays, a freed array's pages for the next of its size).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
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

    T* allocate(size_t count) { return static_cast<T*>(AllocateSampleBytes(count * sizeof(T), alignof(T))); }
    void deallocate(T* data, size_t count) noexcept { FreeSampleBytes(data, count * sizeof(T), alignof(T)); }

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
};

// What a cache of figures taken from an array's samples compares to know they still hold: the
// array's identity, which no other array ever had (not one that once stood at the same
// address, nor one moved in whose count of changes happens to match), and how many times it
// has been open to change since.
struct SampleVersion {
    uint64_t identity = 0;
    uint64_t changes = 0;
    friend bool operator==(const SampleVersion&, const SampleVersion&) = default;
};

// The array counts every access that could change it: element access, data(), iterators and
// every change of size or contents through a non-const array, whether or not a write
// follows. A const array reads without counting. A pointer or iterator kept after the access
// that gave it writes unseen, so none is kept beyond the work at hand.
class SampleArray {
public:
    using Storage = std::vector<float, SampleAllocator<float>>;
    using value_type = float;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = float&;
    using const_reference = const float&;
    using pointer = float*;
    using const_pointer = const float*;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;
    using reverse_iterator = Storage::reverse_iterator;
    using const_reverse_iterator = Storage::const_reverse_iterator;

    SampleArray() = default;
    explicit SampleArray(size_t count) : samples_(count) {}
    SampleArray(size_t count, float value) : samples_(count, value) {}
    SampleArray(std::initializer_list<float> values) : samples_(values) {}
    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    SampleArray(InputIt first, InputIt last) : samples_(first, last)
    {
    }
    // The elements of a plain array, copied.
    SampleArray(const std::vector<float>& values) : samples_(values.begin(), values.end()) {}
    SampleArray(const SampleArray& other) : samples_(other.samples_) {}
    SampleArray(SampleArray&& other) noexcept : samples_(std::move(other.samples_)) { other.Touch(); }
    // An array given new contents whole takes a new identity.
    SampleArray& operator=(const SampleArray& other)
    {
        samples_ = other.samples_;
        identity_ = NewIdentity();
        return *this;
    }
    SampleArray& operator=(SampleArray&& other) noexcept
    {
        samples_ = std::move(other.samples_);
        identity_ = NewIdentity();
        other.Touch();
        return *this;
    }
    SampleArray& operator=(std::initializer_list<float> values)
    {
        samples_ = values;
        identity_ = NewIdentity();
        return *this;
    }
    ~SampleArray() = default;

    SampleVersion Version() const { return {identity_, changes_}; }

    size_t size() const { return samples_.size(); }
    bool empty() const { return samples_.empty(); }
    size_t capacity() const { return samples_.capacity(); }
    size_t max_size() const { return samples_.max_size(); }

    const float& operator[](size_t i) const { return samples_[i]; }
    const float& at(size_t i) const { return samples_.at(i); }
    const float& front() const { return samples_.front(); }
    const float& back() const { return samples_.back(); }
    const float* data() const { return samples_.data(); }
    const_iterator begin() const { return samples_.begin(); }
    const_iterator end() const { return samples_.end(); }
    const_iterator cbegin() const { return samples_.cbegin(); }
    const_iterator cend() const { return samples_.cend(); }
    const_reverse_iterator rbegin() const { return samples_.rbegin(); }
    const_reverse_iterator rend() const { return samples_.rend(); }

    float& operator[](size_t i) { return Touched()[i]; }
    float& at(size_t i) { return Touched().at(i); }
    float& front() { return Touched().front(); }
    float& back() { return Touched().back(); }
    float* data() { return Touched().data(); }
    iterator begin() { return Touched().begin(); }
    iterator end() { return Touched().end(); }
    reverse_iterator rbegin() { return Touched().rbegin(); }
    reverse_iterator rend() { return Touched().rend(); }

    void reserve(size_t count) { Touched().reserve(count); }
    void shrink_to_fit() { Touched().shrink_to_fit(); }
    // New elements are left as they come unless a value is given.
    void resize(size_t count) { Touched().resize(count); }
    void resize(size_t count, float value) { Touched().resize(count, value); }
    void assign(size_t count, float value) { Touched().assign(count, value); }
    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    void assign(InputIt first, InputIt last)
    {
        Touched().assign(first, last);
    }
    void assign(std::initializer_list<float> values) { Touched().assign(values); }
    void clear() { Touched().clear(); }
    void push_back(float value) { Touched().push_back(value); }
    float& emplace_back(float value) { return Touched().emplace_back(value); }
    void pop_back() { Touched().pop_back(); }
    iterator insert(const_iterator at, float value) { return Touched().insert(at, value); }
    iterator insert(const_iterator at, size_t count, float value) { return Touched().insert(at, count, value); }
    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    iterator insert(const_iterator at, InputIt first, InputIt last)
    {
        return Touched().insert(at, first, last);
    }
    iterator erase(const_iterator at) { return Touched().erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return Touched().erase(first, last); }
    // Both arrays take new identities.
    void swap(SampleArray& other) noexcept
    {
        samples_.swap(other.samples_);
        identity_ = NewIdentity();
        other.identity_ = NewIdentity();
    }
    friend void swap(SampleArray& a, SampleArray& b) noexcept { a.swap(b); }

    friend bool operator==(const SampleArray& a, const SampleArray& b) { return a.samples_ == b.samples_; }

private:
    static uint64_t NewIdentity()
    {
        static std::atomic<uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    void Touch() { ++changes_; }
    Storage& Touched()
    {
        ++changes_;
        return samples_;
    }

    Storage samples_;
    uint64_t identity_ = NewIdentity();
    uint64_t changes_ = 0;
};

inline bool operator==(const SampleArray& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
