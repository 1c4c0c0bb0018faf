#pragma once
// The limits the benchmarks measure against: files read whole with plain read() calls, and
// the fastest scan of floats for their least and greatest.
#include <fcntl.h>
#include <immintrin.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The files' sizes added up, so that a buffer can hold them all.
inline int64_t TotalFileBytes(const std::vector<std::string>& paths)
{
    int64_t total = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (!error) total += int64_t(size);
    }
    return total;
}

// Reads the files one after another into `buffer` (at least their total size) with read();
// the bytes read, or -1 when one could not be opened.
inline int64_t PlainReadFiles(const std::vector<std::string>& paths, void* buffer)
{
    char* at = static_cast<char*>(buffer);
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return -1;
        ssize_t n;
        while ((n = ::read(fd, at, 1 << 20)) > 0) at += n;
        ::close(fd);
    }
    return at - static_cast<char*>(buffer);
}

struct Range {
    float least = 0;
    float greatest = 0;
};

// The least and greatest of `count` floats (at least one), eight lanes at a time.
inline Range VectorMinMax(const float* v, int64_t count)
{
    __m128 lo0 = _mm_set1_ps(v[0]), lo1 = lo0, hi0 = lo0, hi1 = lo0;
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128 a = _mm_loadu_ps(v + i), b = _mm_loadu_ps(v + i + 4);
        lo0 = _mm_min_ps(lo0, a);
        lo1 = _mm_min_ps(lo1, b);
        hi0 = _mm_max_ps(hi0, a);
        hi1 = _mm_max_ps(hi1, b);
    }
    float lo[4], hi[4];
    _mm_storeu_ps(lo, _mm_min_ps(lo0, lo1));
    _mm_storeu_ps(hi, _mm_max_ps(hi0, hi1));
    Range range{std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3])),
                std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]))};
    for (; i < count; ++i) {
        range.least = std::min(range.least, v[i]);
        range.greatest = std::max(range.greatest, v[i]);
    }
    return range;
}

}  // namespace bench
