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
