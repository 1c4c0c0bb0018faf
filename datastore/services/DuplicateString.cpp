/*
 * Copies a C string with its terminator into a new[] buffer, so an empty string takes one byte.
 */
#include "datastore/services/DuplicateString.h"

#include <cstring>

char* DuplicateString(const char* text)
{
    if (!text) return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}
