#pragma once
// Large sample arrays are backed by huge pages where the system offers them, and their pages
// can be made present ahead of the writes that fill them: a first touch of tens of megabytes
// then takes no fault for each page, which costs most under virtualisation.
#include <cstddef>
#include <vector>

// Memory for a sample array of `bytes`, aligned to at least `alignment`. From 2 MiB it lies on
// 2 MiB boundaries with huge pages asked for, so that its first touch takes few faults; up to
// 16 MiB it may be a freed array of exactly that size, whose pages are present already.
void* AllocateSampleBytes(size_t bytes, size_t alignment);
// Gives back what AllocateSampleBytes gave for the same `bytes` and `alignment`. Of arrays from
// 2 MiB to 16 MiB the two freed last are kept for the next array of their size; a third freed
// one gives back the oldest, and an array from 2 MiB asked for that finds none of its size
// gives back all that are kept.
void FreeSampleBytes(void* data, size_t bytes, size_t alignment) noexcept;

// Asks for huge pages over the whole 2 MiB pages inside [data, data + bytes); a hint only.
void AdviseHugePages(void* data, size_t bytes);

// Makes the pages of [data, data + bytes) present and writable in one call, huge pages where
// advised; a hint only: where the system cannot, each page comes at its first write.
void MakePagesPresent(void* data, size_t bytes);

// Reserves room for count elements, backed by huge pages when it is large.
template <typename T>
void ReserveLarge(std::vector<T>& array, size_t count)
{
    if (count <= array.capacity()) return;
    array.reserve(count);
    AdviseHugePages(array.data(), array.capacity() * sizeof(T));
}
