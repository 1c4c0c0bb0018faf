/*
 * Reads record heads from open files, loads whole files, sums bytes and checks a file held in
 * memory. The byte sum uses the widest vector path the processor offers, AVX2 then SSE2, and
 * finishes the remaining bytes one by one. Each path adds the same bytes, so the result does not
 * depend on which one ran.
 */
#include "datastore/records/RecordLayout.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace records {

bool ReadHeadAt(CSafeStdioFile& file, int64_t position, int64_t fileLength, RecordHead& head)
{
    uint8_t raw[kHeadSize];
    // Seeking through the stream and reading all 4 head bytes must both succeed, or the scan ends
    // here.
    if (position + kHeadSize > fileLength || file.Seek(position, SEEK_SET) != position ||
        file.Read(raw, kHeadSize) != size_t(kHeadSize))
        return false;
    int length = le::U16(raw + 2);
    if (!HeadIsSound(position, length, fileLength)) return false;
    head = {position, raw[0], raw[1], length};
    return true;
}

bool LoadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    CSafeStdioFile file;
    return file.OpenWithRetry(path, kReadMode) && file.ReadAll(bytes);
}

namespace {

#if defined(__x86_64__)
// vpsadbw adds 32 bytes into four 64-bit lanes; four chains keep the adder busy.
__attribute__((target("avx2"))) uint64_t WideByteSum(const uint8_t* bytes, size_t count, size_t& done)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i lanes[4] = {zero, zero, zero, zero};
    size_t i = 0;
    // Each pass takes 128 bytes as four 32-byte blocks; `done` reports how many bytes were taken,
    // so the caller sums the rest.
    for (; count - i >= 128; i += 128) {
        for (int k = 0; k < 4; ++k) {
            const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32 * k));
            lanes[k] = _mm256_add_epi64(lanes[k], _mm256_sad_epu8(block, zero));
        }
    }
    const __m256i all = _mm256_add_epi64(_mm256_add_epi64(lanes[0], lanes[1]), _mm256_add_epi64(lanes[2], lanes[3]));
    uint64_t quarters[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(quarters), all);
    done = i;
    return quarters[0] + quarters[1] + quarters[2] + quarters[3];
}

bool HasWideSum()
{
    // The CPU check runs once; later calls read the cached answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

uint32_t ByteSum(const uint8_t* bytes, size_t count)
{
    // The 64-bit total keeps every byte added, and the cast at the end keeps its low 32 bits,
    // which is the wrapping sum stored in the file.
    uint64_t total = 0;
    size_t i = 0;
#if defined(__x86_64__)
    if (HasWideSum()) total = WideByteSum(bytes, count, i);
#endif
#if defined(__SSE2__)
    // psadbw adds sixteen bytes into two 64-bit lanes at a time.
    __m128i lanes = _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    // `i` never exceeds count, so the unsigned difference holds. This loop picks up where the AVX2
    // pass stopped, or at 0.
    for (; count - i >= 16; i += 16)
        lanes = _mm_add_epi64(lanes, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), zero));
    uint64_t halves[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), lanes);
    total += halves[0] + halves[1];
#endif
    for (; i < count; ++i) total += bytes[i];
    return uint32_t(total);
}

int VerifyBytes(const std::vector<uint8_t>& bytes)
{
    // The sum is checked first, so a wrong sum gives 2 even when the header or length is also
    // wrong. For example, a 12-byte file that sums wrong and lacks the header record gives 2, not
    // 3.
    if (bytes.size() < 4) return 2;
    // Bytes 0 to 3 hold the sum itself and are left out of it; a 4-byte file sums to 0.
    uint32_t computed = bytes.size() > 4 ? ByteSum(bytes.data() + 4, bytes.size() - 4) : 0;
    if (le::U32(bytes.data()) != computed) return 2;
    if (bytes.size() < 5 || bytes[4] != CRecordFile::kHeaderType) return 3;
    if (bytes.size() < 12 || le::U32(bytes.data() + 8) != uint32_t(bytes.size())) return 1;
    return 0;
}

bool IsCutShort(const uint8_t* start, int64_t size)
{
    // For example, a 20-byte file that records 100 bytes is cut short; one that records 20 or less
    // is not.
    return size >= 12 && start[4] == CRecordFile::kHeaderType && int64_t(le::U32(start + 8)) > size;
}

}  // namespace records
