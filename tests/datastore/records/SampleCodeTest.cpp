/*
 * Tests how SampleCode turns a numeric code into an element type and size, a multi-block flag and
 * a status tag, and how it reads and stores little-endian samples by element index. Stored values
 * are clamped to the integer ranges and zeroed for NaN, while floats are stored as they are.
 */
#include "datastore/records/SampleCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/RecordBytes.h"

TEST(SampleCode, ElementTypeSizeAndGroupsOfEachCode)
{
    const struct {
        int code;
        SampleElement element;
        int size;
        bool multiBlock;
        int statusTag;
    } cases[] = {
        {4, SampleElement::int16, 2, false, 4},     {5, SampleElement::int32, 4, false, 4},
        {33, SampleElement::float32, 4, false, 4},  {85, SampleElement::int32, 4, true, 84},
        {113, SampleElement::float32, 4, true, 84}, {84, SampleElement::int16, 2, true, 84},
        {83, SampleElement::int16, 2, true, 84},    {81, SampleElement::int16, 2, true, 4},
        {88, SampleElement::int16, 2, true, 4},     {114, SampleElement::int16, 2, true, 4},
        {117, SampleElement::int16, 2, true, 4},    {80, SampleElement::int16, 2, false, 4},
        {89, SampleElement::int16, 2, false, 4},    {118, SampleElement::int16, 2, false, 4},
        {2, SampleElement::int16, 2, false, 4},     {0, SampleElement::int16, 2, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SampleCode code(c.code);
        EXPECT_EQ(code.Element(), c.element);
        EXPECT_EQ(code.ElementSize(), c.size);
        EXPECT_EQ(code.IsFloat(), c.element == SampleElement::float32);
        EXPECT_EQ(code.IsMultiBlock(), c.multiBlock);
        EXPECT_EQ(code.StatusTag(), c.statusTag);
        EXPECT_EQ(code.CountOfBytes(400), 400 / c.size);
        // Trailing partial samples are dropped: 401 bytes give 200 int16 samples or 100 four-byte
        // samples.
        EXPECT_EQ(code.CountOfBytes(401), 400 / c.size) << "whole samples only";
    }
    EXPECT_EQ(SampleCode().Code(), 4);
}

TEST(SampleCode, ReadsAndStoresLittleEndianElements)
{
    // Element 1 of each array, laid out by hand.
    const std::vector<uint8_t> i16 = {0x01, 0x00, 0xFE, 0xFF};
    const std::vector<uint8_t> i32 = Concat({{0, 0, 0, 0}, {0xC0, 0xBD, 0xF0, 0xFF}});  // -1,000,000
    const std::vector<uint8_t> f32 = Concat({F32Bytes(0.0f), F32Bytes(-2.5f)});
    // Element 1 of i16 is the bytes FE FF, which read as -2 in little-endian.
    EXPECT_EQ(SampleCode(4).Read(i16.data(), 1), -2.0);
    EXPECT_EQ(SampleCode(85).Read(i32.data(), 1), -1000000.0);
    EXPECT_EQ(SampleCode(113).Read(f32.data(), 1), -2.5);

    const struct { int code; double value; std::vector<uint8_t> bytes; } stores[] = {
        {4, 40000.0, {0xFF, 0x7F}},                    // clamped to the i16 range
        {4, -40000.0, {0x00, 0x80}},
        {4, NAN, {0x00, 0x00}},
        {5, 1e12, {0xFF, 0xFF, 0xFF, 0x7F}},
        {5, -7.0, {0xF9, 0xFF, 0xFF, 0xFF}},
        {33, 1e12, F32Bytes(1e12f)},                   // floats are not clamped
    };
    for (const auto& s : stores) {
        SCOPED_TRACE(s.code);
        // The array holds two elements, so the expected bytes are compared with the second half
        // and byte 0 is checked for stray writes.
        std::vector<uint8_t> array(2 * s.bytes.size(), 0xAA);
        SampleCode(s.code).Store(array.data(), 1, s.value);
        EXPECT_EQ(std::vector<uint8_t>(array.begin() + long(s.bytes.size()), array.end()), s.bytes);
        EXPECT_EQ(array[0], 0xAA) << "element 0 untouched";
    }
}
