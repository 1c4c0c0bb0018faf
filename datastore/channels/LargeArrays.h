#pragma once
// Large sample arrays are backed by huge pages where the system offers them: a first touch of
// tens of megabytes then takes a few faults instead of one per 4 KiB page.
#include <cstddef>
#include <vector>

// Asks for huge pages over the whole 2 MiB pages inside [data, data + bytes); a hint only.
void AdviseHugePages(void* data, size_t bytes);

// Reserves room for count elements, backed by huge pages when it is large.
template <typename T>
void ReserveLarge(std::vector<T>& array, size_t count)
{
    if (count <= array.capacity()) return;
    array.reserve(count);
    AdviseHugePages(array.data(), array.capacity() * sizeof(T));
}
