#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <limits>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/ChannelSampleReader.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> I16Run(int from, int count)
{
    std::vector<uint8_t> out;
    for (int v = from; v < from + count; ++v) out.insert(out.end(), {uint8_t(v), uint8_t(uint16_t(v) >> 8)});
    return out;
}

// Counts of 0.5 a step from 2: value = raw / 2 + 2.
RawSampleConverter HalfStep()
{
    ChannelConfig config;
    config.SetSensorType(0);
    return RawSampleConverter(config, 2.0f, 2.0f);
}

// The bytes with the header record's type changed and the sum made good again, so that only
// the missing header record fails the check.
std::vector<uint8_t> WithoutHeaderRecord(std::vector<uint8_t> bytes)
{
    bytes[4] = 0xB7;
    uint32_t sum = 0;
    for (size_t i = 4; i < bytes.size(); ++i) sum += bytes[i];
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(sum >> (8 * i));
    return bytes;
}

}  // namespace

// Windows over a 16-bit channel of two pieces: the arrays hold the window alone, converted;
// fill runs count as zero counts and one reaching past the window is clipped to it without
// making room for the rest; records that split a sample put it together.
TEST(ChannelSampleReader, WindowsOverPiecesAndFill)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> piece1, piece2;
        int64_t first, last;
        bool read;
        std::vector<int16_t> raw;
    } cases[] = {
        {"a window inside the second piece", RecordBytes().Record(0x22, 4, I16Run(0, 50)).Bytes(),
         RecordBytes().Record(0x22, 4, I16Run(50, 50)).Bytes(), 60, 63, true, {60, 61, 62}},
        {"a window across both pieces", RecordBytes().Record(0x22, 4, I16Run(0, 50)).Bytes(),
         RecordBytes().Record(0x22, 4, I16Run(50, 50)).Bytes(), 48, 52, true, {48, 49, 50, 51}},
        {"a fill run of a gigabyte clipped to the window",
         RecordBytes().Record(0x22, 4, I16Run(7, 2)).Fill(4, 1u << 30).Bytes(), {}, 0, 5, true, {7, 8, 0, 0, 0}},
        {"fill between data", RecordBytes().Record(0x22, 4, I16Run(1, 1)).Fill(4, 4).Bytes(),
         RecordBytes().Record(0x22, 4, I16Run(9, 1)).Bytes(), 0, 100, true, {1, 0, 0, 9}},
        {"a sample split between two records", RecordBytes().Record(0x22, 4, {1, 0, 2}).Record(0x22, 4, {0, 3}).Bytes(),
         {}, 0, 100, true, {1, 2}},
        {"a window beyond the samples", RecordBytes().Record(0x22, 4, I16Run(0, 5)).Bytes(), {}, 10, 20, true, {}},
        {"no record of the code", RecordBytes().Record(0x22, 5, I16Run(0, 5)).Bytes(), {}, 0, 20, false, {}},
        {"a second piece that fails its check", RecordBytes().Record(0x22, 4, I16Run(0, 5)).Bytes(),
         [] {
             std::vector<uint8_t> bytes = RecordBytes().Record(0x22, 4, I16Run(0, 5)).Bytes();
             bytes.back() ^= 1;
             return bytes;
         }(),
         0, 20, false, {}},
        {"fill and data before a second piece without its header record",
         RecordBytes().Fill(4, 6).Record(0x22, 4, I16Run(-10, 3)).Bytes(),
         WithoutHeaderRecord(RecordBytes().Record(0x22, 4, I16Run(20, 2)).Bytes()), 0, 3073, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.WriteBytes("A0001001.01D", c.piece1);
        if (!c.piece2.empty()) dir.WriteBytes("A0001002.01D", c.piece2);
        ChannelSamples samples;
        ASSERT_EQ(ReadChannelSamples(dir / "A0001001.01D", 4, HalfStep(), c.first, c.last, samples), c.read);
        EXPECT_EQ(samples.rawI16, c.raw);
        ASSERT_EQ(samples.values.size(), c.raw.size());
        EXPECT_LE(samples.values.capacity(), size_t(c.last - c.first)) << "room for the window at most";
        for (size_t i = 0; i < c.raw.size(); ++i) EXPECT_EQ(samples.values[i], float(c.raw[i]) / 2 + 2) << i;
        if (!c.raw.empty()) {
            const auto [lo, hi] = std::minmax_element(c.raw.begin(), c.raw.end());
            EXPECT_EQ(samples.minimum, float(*lo) / 2 + 2);
            EXPECT_EQ(samples.maximum, float(*hi) / 2 + 2);
        }
    }
}

// A float channel's samples land in its values alone; 32-bit counts keep their raw array.
TEST(ChannelSampleReader, FloatSamplesAreHeldOnceAndCountsKeepTheirRaw)
{
    TempDir dir;
    dir.WriteBytes("A0001001.01D", RecordBytes().Record(0x22, 33, Concat({F32Bytes(-1.5f), F32Bytes(8.0f)})).Bytes());
    ChannelSamples floats;
    ASSERT_TRUE(ReadChannelSamples(dir / "A0001001.01D", 33, HalfStep(), 0, 10, floats));
    EXPECT_EQ(floats.values, (std::vector<float>{-1.5f, 8.0f}));
    EXPECT_TRUE(floats.rawI16.empty() && floats.rawI32.empty());
    EXPECT_EQ(floats.minimum, -1.5f);
    EXPECT_EQ(floats.maximum, 8.0f);

    dir.WriteBytes("A0001001.02D", RecordBytes().Record(0x22, 5, {0, 0, 1, 0, 6, 0, 0, 0}).Bytes());
    ChannelSamples counts;
    ASSERT_TRUE(ReadChannelSamples(dir / "A0001001.02D", 5, HalfStep(), 0, 10, counts));
    EXPECT_EQ(counts.rawI32, (std::vector<int32_t>{65536, 6}));
    EXPECT_EQ(counts.values, (std::vector<float>{32770.0f, 5.0f}));
}

// Float records read to the bit wherever their payload lies in the piece: after a record of
// another channel of 0 to 3 bytes, on and off a float boundary, with NaN, infinities, both
// zeros and the smallest subnormal, and a range found as the walk from the first value finds it.
TEST(ChannelSampleReader, FloatRecordsReadToTheBitAtEveryOffset)
{
    const float nan = std::bit_cast<float>(0x7FC01234u);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<float> samples;
        uint32_t minimum, maximum;  // bit patterns
    } cases[] = {
        {"ordinary values", {3.25f, -7.5f, 1e30f, -1e-30f, 2.0f}, std::bit_cast<uint32_t>(-7.5f),
         std::bit_cast<uint32_t>(1e30f)},
        {"zero then minus zero keeps the first zero", {0.0f, -0.0f, 0.0f}, 0u, 0u},
        {"minus zero first", {-0.0f, 0.0f, 1.0f}, 0x80000000u, std::bit_cast<uint32_t>(1.0f)},
        {"a NaN first holds the range", {nan, 1.0f, -1.0f}, 0x7FC01234u, 0x7FC01234u},
        {"a NaN later is passed over", {1.0f, nan, -2.0f, std::bit_cast<float>(1u)}, std::bit_cast<uint32_t>(-2.0f),
         std::bit_cast<uint32_t>(1.0f)},
        {"infinities", {1.0f, -inf, inf}, std::bit_cast<uint32_t>(-inf),
         std::bit_cast<uint32_t>(inf)},
    };
    for (const Case& c : cases) {
        for (int before = 0; before < 4; ++before) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << before << " bytes of another channel before");
            std::vector<uint8_t> payload;
            for (float f : c.samples) payload = Concat({payload, F32Bytes(f)});
            RecordBytes piece;
            if (before > 0) piece.Record(0x22, 34, std::vector<uint8_t>(size_t(before), 0xAB));
            TempDir dir;
            dir.WriteBytes("A0001001.01D", piece.Record(0x22, 33, payload).Bytes());
            ChannelSamples read;
            ASSERT_TRUE(ReadChannelSamples(dir / "A0001001.01D", 33, HalfStep(), 0, 100, read));
            ASSERT_EQ(read.values.size(), c.samples.size());
            for (size_t i = 0; i < c.samples.size(); ++i)
                EXPECT_EQ(std::bit_cast<uint32_t>(read.values[i]), std::bit_cast<uint32_t>(c.samples[i])) << i;
            EXPECT_EQ(std::bit_cast<uint32_t>(read.minimum), c.minimum);
            EXPECT_EQ(std::bit_cast<uint32_t>(read.maximum), c.maximum);
        }
    }
}

// Arrays of millions of floats, whose room is made present ahead of the reads, read to the
// bit: two pieces with a fill run of a million samples between them, whole and through a
// window over part of them.
TEST(ChannelSampleReaderSlow, MillionsOfFloatsOverPiecesAndFillReadToTheBit)
{
    constexpr int64_t kPerPiece = 1200000, kFill = 1000000, kPerRecord = 16000;
    const auto sample = [](int64_t i) { return float(i % 1009) * 0.5f - 100.0f + (i == 1234567 ? 1e6f : 0.0f); };
    const auto piece = [&](int64_t from, bool fillAfter) {
        RecordBytes bytes;
        for (int64_t first = from; first < from + kPerPiece; first += kPerRecord) {
            std::vector<uint8_t> payload;
            payload.reserve(size_t(kPerRecord) * 4);
            for (int64_t i = first; i < first + kPerRecord; ++i) {
                const std::vector<uint8_t> f = F32Bytes(sample(i));
                payload.insert(payload.end(), f.begin(), f.end());
            }
            bytes.Record(0x22, 33, payload);
        }
        if (fillAfter) bytes.Fill(33, uint32_t(kFill * 4));
        return bytes.Bytes();
    };
    TempDir dir;
    dir.WriteBytes("A0001001.01D", piece(0, true));
    dir.WriteBytes("A0001002.01D", piece(kPerPiece, false));
    // Sample k of the channel: the first piece's, the fill's zeros, then the second piece's.
    const auto expected = [&](int64_t k) {
        if (k < kPerPiece) return sample(k);
        if (k < kPerPiece + kFill) return 0.0f;
        return sample(k - kFill);
    };
    const int64_t total = 2 * kPerPiece + kFill;
    struct Window {
        int64_t first, last;
    } windows[] = {{0, total + 5}, {kPerPiece - 3, total - 7}};
    for (const Window& w : windows) {
        SCOPED_TRACE(testing::Message() << "from " << w.first << " to " << w.last);
        ChannelSamples read;
        ASSERT_TRUE(ReadChannelSamples(dir / "A0001001.01D", 33, HalfStep(), w.first, w.last, read));
        const int64_t count = std::min(w.last, total) - w.first;
        ASSERT_EQ(int64_t(read.values.size()), count);
        EXPECT_LE(int64_t(read.values.capacity()), w.last - w.first);
        float lo = expected(w.first), hi = lo;
        int64_t wrong = 0;
        for (int64_t k = 0; k < count; ++k) {
            const float want = expected(w.first + k);
            if (std::bit_cast<uint32_t>(read.values[size_t(k)]) != std::bit_cast<uint32_t>(want) && wrong++ < 5)
                ADD_FAILURE() << "sample " << w.first + k << ": " << read.values[size_t(k)] << " for " << want;
            if (want > hi) hi = want;
            else if (want < lo) lo = want;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(read.minimum, lo);
        EXPECT_EQ(read.maximum, hi);
    }
}

namespace {

constexpr int64_t kFullRecord = 16000;  // floats in a record holding the most a record holds
constexpr int kMultiFloat = 113;        // a float code whose pieces hold up to 16 records

float SampleAt(int64_t i)
{
    if (i == 3) return std::bit_cast<float>(0x7FC00001u);
    if (i == 7) return -0.0f;
    if (i == 20001) return std::numeric_limits<float>::infinity();
    return float(i % 4099) * 0.25f - 300.0f;
}

std::vector<uint8_t> SamplePayload(int64_t from, int64_t count)
{
    std::vector<uint8_t> out;
    out.reserve(size_t(count) * 4);
    for (int64_t i = from; i < from + count; ++i) {
        const std::vector<uint8_t> f = F32Bytes(SampleAt(i));
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

// A piece of data records of the float code holding the given numbers of samples, from sample
// `from` on.
RecordBytes FloatPiece(int64_t from, const std::vector<int64_t>& perRecord, int code = kMultiFloat)
{
    RecordBytes piece;
    for (int64_t count : perRecord) {
        piece.Record(0x22, uint8_t(code), SamplePayload(from, count));
        from += count;
    }
    return piece;
}

// Samples from..from+count of SampleAt, or count zeros when from is -1.
struct SampleRun {
    int64_t from, count;
};

}  // namespace

// Float pieces laid out as the writers lay them out are read straight into the values; every
// other piece is read whole. Either way the values, their range and the result are the same to
// the bit: whole and windowed, with fill, a record of another layout, damaged and cut pieces.
TEST(ChannelSampleReader, FloatPiecesLaidOutAsWrittenReadLikeEveryOtherPiece)
{
    const std::vector<int64_t> full(16, kFullRecord);
    const int64_t p1 = 16 * kFullRecord;
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> pieces;
        int64_t first, last;
        bool read;
        std::vector<SampleRun> runs;
        int code = kMultiFloat;
    } cases[] = {
        {"two pieces as written, the last record short",
         {FloatPiece(0, full).Bytes(), FloatPiece(p1, {kFullRecord, 123}).Bytes()}, 0, 1 << 30, true,
         {{0, p1 + kFullRecord + 123}}},
        {"a window from inside the first record", {FloatPiece(0, full).Bytes(), FloatPiece(p1, {77}).Bytes()}, 5,
         1 << 30, true, {{5, p1 + 77 - 5}}},
        {"a window ending inside the second piece", {FloatPiece(0, full).Bytes(), FloatPiece(p1, full).Bytes()}, 0,
         p1 + 9, true, {{0, p1 + 9}}},
        {"a short record before the last", {FloatPiece(0, {kFullRecord - 1, kFullRecord, 40}).Bytes()}, 0, 1 << 30,
         true, {{0, 2 * kFullRecord + 39}}},
        {"a fill record in the second piece",
         {FloatPiece(0, full).Bytes(), RecordBytes().Fill(kMultiFloat, 400).Record(0x22, kMultiFloat, SamplePayload(p1, 50)).Bytes()},
         0, 1 << 30, true, {{0, p1}, {-1, 100}, {p1, 50}}},
        {"a record of another code last", {FloatPiece(0, {kFullRecord}).Record(0x22, 114, SamplePayload(9, 3)).Bytes()},
         0, 1 << 30, true, {{0, kFullRecord}}},
        {"a piece of a single-record code", {FloatPiece(0, {kFullRecord, 5}, 33).Bytes()}, 0, 1 << 30, true,
         {{0, kFullRecord + 5}}, 33},
        {"a second piece cut short in its second record",
         {FloatPiece(0, full).Bytes(),
          [&] {
              std::vector<uint8_t> bytes = FloatPiece(p1, {kFullRecord, kFullRecord}).Bytes();
              bytes.resize(bytes.size() - 1000);
              return bytes;
          }()},
         0, 1 << 30, true, {{0, p1 + 2 * kFullRecord - 250}}},
        {"a piece as written whose sum is wrong",
         {[&] {
             std::vector<uint8_t> bytes = FloatPiece(0, {kFullRecord, 8}).Bytes();
             bytes[100] ^= 4;
             return bytes;
         }()},
         0, 1 << 30, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (size_t k = 0; k < c.pieces.size(); ++k)
            dir.WriteBytes("A0001" + std::string(k == 0 ? "001" : "002") + ".01D", c.pieces[k]);
        std::vector<float> expected;
        for (const SampleRun& run : c.runs)
            for (int64_t i = 0; i < run.count; ++i) expected.push_back(run.from < 0 ? 0.0f : SampleAt(run.from + i));
        ChannelSamples read;
        ASSERT_EQ(ReadChannelSamples(dir / "A0001001.01D", c.code, HalfStep(), c.first, c.last, read), c.read);
        ASSERT_EQ(read.values.size(), expected.size());
        int64_t wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            if (std::bit_cast<uint32_t>(read.values[i]) != std::bit_cast<uint32_t>(expected[i]) && wrong++ < 5)
                ADD_FAILURE() << "sample " << i << ": " << read.values[i] << " for " << expected[i];
        EXPECT_EQ(wrong, 0);
        if (expected.empty()) continue;
        float lo = expected[0], hi = lo;
        for (float v : expected) {
            if (v > hi) hi = v;
            else if (v < lo) lo = v;
        }
        EXPECT_EQ(std::bit_cast<uint32_t>(read.minimum), std::bit_cast<uint32_t>(lo));
        EXPECT_EQ(std::bit_cast<uint32_t>(read.maximum), std::bit_cast<uint32_t>(hi));
    }
}
