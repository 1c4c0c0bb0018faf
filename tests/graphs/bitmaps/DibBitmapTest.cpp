/*
 * Checks that CDibBitmap reads BMP bytes into a QImage, using hand-built files whose little-endian
 * fields are written by Put32. A 2 x 2 24-bit picture must land pixel for pixel whatever pixel
 * offset its file header states. A one-pixel 8-bit picture must take its colour from its table.
 * Wrong-type, cut-short and empty input must load nothing. LoadFile must find a file whose name
 * differs only in letter case. Each test calls TestApp before any image work.
 */
#include <gtest/gtest.h>

#include "graphs/bitmaps/DibBitmap.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A 2 x 2 picture: 24 bits a pixel, rows bottom first, each padded to 4 bytes.
std::vector<uint8_t> TwoByTwo24(uint32_t fileHeaderOffset)
{
    // The layout is: file size at 2, pixel offset at 10, info header size 40 at 14, width and
    // height at 18 and 22, one plane at 26 and bits per pixel at 28.
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, fileHeaderOffset);
    Put32(b, 14, 40);
    Put32(b, 18, 2);
    Put32(b, 22, 2);
    b[26] = 1;
    b[28] = 24;
    // bottom row: blue, green; top row: red, white (bytes are blue, green, red)
    for (uint8_t v : {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0}) b.push_back(v);
    // The size is written once the pixels are appended. Each row is 6 bytes padded to 8, so the
    // file is 54 + 16 = 70 bytes.
    Put32(b, 2, uint32_t(b.size()));
    return b;
}

std::string_view View(const std::vector<uint8_t>& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

TEST(DibBitmapTest, ReadsPixelsWhereTheHeadersPutThem)
{
    TestApp();
    for (uint32_t stated : {54u, 0u, 9999u}) {  // the bits follow the headers whatever the file header says
        SCOPED_TRACE(stated);
        CDibBitmap bitmap;
        ASSERT_EQ(bitmap.LoadBytes(View(TwoByTwo24(stated))), 1);
        const QImage& image = bitmap.Image();
        ASSERT_EQ(image.size(), QSize(2, 2));
        // Rows are stored bottom first, so the file's first row is image row 1.
        EXPECT_EQ(image.pixelColor(0, 1), QColor(0, 0, 255));
        EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 255, 0));
        EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
        EXPECT_EQ(image.pixelColor(1, 0), QColor(255, 255, 255));
    }
}

TEST(DibBitmapTest, EightBitsReadTheirColourTable)
{
    TestApp();
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 14, 40);
    Put32(b, 18, 1);
    Put32(b, 22, 1);
    b[26] = 1;
    b[28] = 8;
    Put32(b, 46, 2);  // two colours used
    // The table holds two entries of blue, green, red and a spare byte. The single pixel is index
    // 1, padded to four bytes, so it shows red 30, green 20, blue 10.
    for (uint8_t v : {0, 0, 0, 0, 10, 20, 30, 0}) b.push_back(v);
    for (uint8_t v : {1, 0, 0, 0}) b.push_back(v);
    CDibBitmap bitmap;
    ASSERT_EQ(bitmap.LoadBytes(View(b)), 1);
    EXPECT_EQ(bitmap.Image().pixelColor(0, 0), QColor(30, 20, 10));
}

TEST(DibBitmapTest, RefusesWhatIsNoBitmap)
{
    TestApp();
    std::vector<uint8_t> good = TwoByTwo24(54);
    std::vector<uint8_t> wrongType = good;
    wrongType[0] = 'X';
    // Sixty bytes cut the 16 pixel bytes short, and 54 bytes hold none, so both fail just as a
    // wrong type and empty input do.
    std::vector<uint8_t> shortFile(good.begin(), good.begin() + 60);
    std::vector<uint8_t> headersOnly(good.begin(), good.begin() + 54);
    for (const auto& bytes : {wrongType, shortFile, headersOnly, std::vector<uint8_t>{}}) {
        CDibBitmap bitmap;
        EXPECT_EQ(bitmap.LoadBytes(View(bytes)), 0);
        EXPECT_FALSE(bitmap.IsLoaded());
    }
    TempDir dir;
    CDibBitmap missing;
    EXPECT_EQ(missing.LoadFile(dir / "none.bmp"), 0);
    dir.WriteBytes("Logo.BMP", good);
    CDibBitmap found;
    // The file was written as Logo.BMP, so loading logo.bmp succeeds only through a match that
    // ignores case.
    EXPECT_EQ(found.LoadFile(dir / "logo.bmp"), 1);
}

}  // namespace
