#include "datastore/channels/SampleArrayConversion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "datastore/channels/ChannelConfig.h"

namespace {

std::vector<uint8_t> RawOf(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> raw;
    for (int16_t v : samples) {
        raw.push_back(uint8_t(uint16_t(v)));
        raw.push_back(uint8_t(uint16_t(v) >> 8));
    }
    return raw;
}

}  // namespace

// Whole arrays give each sample the value the converter gives it alone, to the bit, whichever
// way the array is worked (narrow range with the multiply or the table, wide range), at any
// length around the eight-sample steps, added into what the output held, and added to zero
// without reading the output (where a count of zero converts to a negative zero, too).
TEST(SampleArrayConversionTest, EverySampleTakesTheConvertersValueToTheBit)
{
    ChannelConfig config;
    SetChannelRecordDefaults(config, 2);
    const struct {
        const char* name;
        float divisor, offset;
        int spread;  // distinct counts the samples take
    } cases[] = {
        {"narrow, multiply exact", 4.0f, 0.5f, 7},
        {"narrow, divisor of ten", 10.0f, -3.25f, 5},
        {"narrow, odd divisor", 3.7f, 100.0f, 9},
        {"wide range", 10.0f, 1.0f, 60000},
        {"negative zero", -4.0f, -0.0f, 41},
    };
    for (const auto& test : cases) {
        const RawSampleConverter convert(config, test.divisor, test.offset);
        for (int count : {0, 1, 7, 8, 9, 63, 64, 65, 203}) {
            SCOPED_TRACE(std::string(test.name) + ", " + std::to_string(count) + " samples");
            std::vector<int16_t> samples(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) samples[size_t(i)] = int16_t(-20 + (i * 37) % test.spread);
            const std::vector<uint8_t> raw = RawOf(samples);
            std::vector<float> out(samples.size(), -1.0f);
            std::vector<float> sums(samples.size(), 0.25f);
            std::vector<float> zeroAdded(samples.size(), std::bit_cast<float>(0x7fc12345u));
            ConvertSamples(raw.data(), SampleCode(4), count, convert, out.data());
            AddConvertedSamples(raw.data(), SampleCode(4), count, convert, sums.data());
            CSampleArrayConverter(SampleCode(4), convert).AddToZero(raw.data(), count, zeroAdded.data());
            for (int i = 0; i < count; ++i) {
                const float alone = convert(double(samples[size_t(i)]));
                ASSERT_EQ(std::bit_cast<uint32_t>(out[size_t(i)]), std::bit_cast<uint32_t>(alone)) << i;
                ASSERT_EQ(std::bit_cast<uint32_t>(sums[size_t(i)]), std::bit_cast<uint32_t>(0.25f + alone)) << i;
                ASSERT_EQ(std::bit_cast<uint32_t>(zeroAdded[size_t(i)]), std::bit_cast<uint32_t>(0.0f + alone)) << i;
            }
            if (test.offset == 0.0f && test.divisor < 0 && count > 0) {
                const auto zero = std::find(samples.begin(), samples.end(), int16_t(0)) - samples.begin();
                if (zero < count) {
                    EXPECT_EQ(std::bit_cast<uint32_t>(out[size_t(zero)]), 0x80000000u) << "a negative zero";
                }
            }
        }
    }
}

// Float samples stand as they are, and added to zero a negative zero becomes zero and a
// signalling NaN a quiet one.
TEST(SampleArrayConversionTest, FloatSamplesAddedToZero)
{
    const uint32_t samples[] = {0x80000000u, 0x7fa00000u, 0x3fc00000u, 0xff800000u, 0x00000001u};
    const uint32_t addedToZero[] = {0u, 0x7fe00000u, 0x3fc00000u, 0xff800000u, 0x00000001u};
    std::vector<uint8_t> raw(sizeof samples);
    std::memcpy(raw.data(), samples, sizeof samples);
    ChannelConfig config;
    SetChannelRecordDefaults(config, 2);
    CSampleArrayConverter converter(SampleCode(33), RawSampleConverter(config, 1.0f, 0.0f));
    float out[5], zeroAdded[5];
    converter.Convert(raw.data(), 5, out);
    converter.AddToZero(raw.data(), 5, zeroAdded);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(out[i]), samples[i]) << i;
        EXPECT_EQ(std::bit_cast<uint32_t>(zeroAdded[i]), addedToZero[i]) << i;
    }
}

// One converter takes a channel's arrays one after another, as a loader does piece by piece:
// an array inside the range met so far, one beyond it, a wide one and a narrow one again each
// give the converter's values to the bit, written, added and added to zero, whether or not the
// multiply serves the channel (a multiply tried in vain is redone).
TEST(SampleArrayConversionTest, OneConverterServesArrayAfterArray)
{
    for (const auto& [divisor, signOption] : {std::pair{10.0f, signNone}, {3.7f, signNone}, {10.0f, signNegativeToZero}}) {
        ChannelConfig config;
        SetChannelRecordDefaults(config, 2);
        config.SetU8(config.SignOptionOffset(), signOption);
        const RawSampleConverter convert(config, divisor, 1.5f);
        CSampleArrayConverter converter(SampleCode(4), convert);
        const struct {
            int first, spread, count;
        } arrays[] = {{100, 50, 400}, {120, 10, 300}, {-900, 40, 400}, {-20000, 40000, 200}, {110, 20, 203}};
        for (const auto& array : arrays) {
            SCOPED_TRACE("divisor " + std::to_string(divisor) + ", sign option " + std::to_string(signOption) +
                         ", from " + std::to_string(array.first));
            std::vector<int16_t> samples(static_cast<size_t>(array.count));
            for (int i = 0; i < array.count; ++i) samples[size_t(i)] = int16_t(array.first + (i * 37) % array.spread);
            const std::vector<uint8_t> raw = RawOf(samples);
            std::vector<float> out(samples.size(), -1.0f), sums(samples.size(), 0.25f), zeroAdded(samples.size());
            converter.Convert(raw.data(), array.count, out.data());
            converter.Add(raw.data(), array.count, sums.data());
            converter.AddToZero(raw.data(), array.count, zeroAdded.data());
            for (size_t i = 0; i < samples.size(); ++i) {
                const float alone = convert(double(samples[i]));
                ASSERT_EQ(std::bit_cast<uint32_t>(out[i]), std::bit_cast<uint32_t>(alone)) << i;
                ASSERT_EQ(std::bit_cast<uint32_t>(sums[i]), std::bit_cast<uint32_t>(0.25f + alone)) << i;
                ASSERT_EQ(std::bit_cast<uint32_t>(zeroAdded[i]), std::bit_cast<uint32_t>(0.0f + alone)) << i;
            }
        }
    }
}

// An added array that leaves the range met so far partway, and comes back, gives the converter's
// values to the bit: the part inside is added at once, the rest as any new range is. Negative
// values turn to zero, so the multiply that serves the first array's range fails outside it.
TEST(SampleArrayConversionTest, AnAddedArrayLeavingTheRangeMetSoFarPartway)
{
    ChannelConfig config;
    SetChannelRecordDefaults(config, 2);
    config.SetU8(config.SignOptionOffset(), signNegativeToZero);
    const RawSampleConverter convert(config, 8.0f, 1.5f);
    CSampleArrayConverter converter(SampleCode(4), convert);
    std::vector<int16_t> first(400);
    for (size_t i = 0; i < first.size(); ++i) first[i] = int16_t(100 + int(i * 37) % 50);
    std::vector<float> sums(first.size(), 0.25f);
    converter.Add(RawOf(first).data(), int64_t(first.size()), sums.data());
    std::vector<int16_t> later(first);
    for (size_t i = 77; i < 90; ++i) later[i] = int16_t(-3000 + int(i));
    later[250] = 20000;
    std::vector<float> laterSums(later.size(), 0.25f);
    converter.Add(RawOf(later).data(), int64_t(later.size()), laterSums.data());
    for (size_t i = 0; i < later.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(laterSums[i]), std::bit_cast<uint32_t>(0.25f + convert(double(later[i])))) << i;
}

// A converter serves another set of the channel only where every count gets the same value:
// the same sample code, type, sign option, and divisor and offset to the bit.
TEST(SampleArrayConversionTest, ServesOnlyTheSameConversion)
{
    ChannelConfig config;
    SetChannelRecordDefaults(config, 2);
    ChannelConfig signed_ = config;
    signed_.SetU8(signed_.SignOptionOffset(), signNegativeToZero);
    const CSampleArrayConverter converter(SampleCode(4), RawSampleConverter(config, 10.0f, 0.0f));
    const struct {
        const char* name;
        int code;
        const ChannelConfig& config;
        float divisor, offset;
        bool serves;
    } cases[] = {
        {"the same", 4, config, 10.0f, 0.0f, true},
        {"another code", 33, config, 10.0f, 0.0f, false},
        {"another sign option", 4, signed_, 10.0f, 0.0f, false},
        {"another divisor", 4, config, 100.0f, 0.0f, false},
        {"an offset of -0", 4, config, 10.0f, -0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(converter.Serves(SampleCode(c.code), RawSampleConverter(c.config, c.divisor, c.offset)), c.serves);
    }
}
