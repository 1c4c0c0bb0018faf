// Bitmap files read for the exit dialog's logo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "datastore/words/WordTable.h"
#include "shell/frame/DibBitmap.h"
#include "shell/frame/EndDialog.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace {

// A 2 x 1 bitmap, 24 bits per pixel: red then blue, rows padded to 4 bytes.
const std::vector<uint8_t> kTwoPixels = {
    'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                      // file header
    40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,        // info header
    8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0,                            // blue-green-red per pixel
};

// The bytes go through a real file, and the two pixel checks show that the stored blue-green-red
// order comes out as red at x 0 and blue at x 1.
TEST(DibBitmap, ReadsABitmapFile)
{
    TestApp();
    TempDir folder;
    folder.WriteBytes("logo.bmp", kTwoPixels);
    CDibBitmap bitmap;
    // ASSERT ends the test on a failed load, so the size and pixel reads below never run on an
    // image that was not filled.
    ASSERT_TRUE(bitmap.LoadFile(folder / "logo.bmp"));
    ASSERT_EQ(bitmap.Image().size(), QSize(2, 1));
    EXPECT_EQ(QColor(bitmap.Image().pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(bitmap.Image().pixel(1, 0)), QColor(0, 0, 255));
}

// Three refusals are checked: a name never written, a copy whose first signature byte is changed,
// and a copy cut to its first 30 bytes so the pixel bytes at the end are missing. Each must leave
// the image null.
TEST(DibBitmap, RefusesMissingShortAndOtherFiles)
{
    TestApp();
    TempDir folder;
    std::vector<uint8_t> other = kTwoPixels;
    other[0] = 'P';
    folder.WriteBytes("other.bmp", other);
    folder.WriteBytes("short.bmp", std::vector<uint8_t>(kTwoPixels.begin(), kTwoPixels.begin() + 30));
    for (const char* name : {"missing.bmp", "other.bmp", "short.bmp"}) {
        CDibBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadFile(folder / name)) << name;
        EXPECT_TRUE(bitmap.Image().isNull()) << name;
    }
}

// The dialog looks for mainlogo.bmp in the working directory while it is constructed, so the test
// enters the temporary folder for both constructions and leaves it before checking. The first
// dialog, made before the file exists, must report no logo.
TEST(EndDialog, ShowsItsWordsAndTheLogoOfTheCurrentFolder)
{
    TestApp();
    TempDir folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    {
        CEndDialog withoutLogo(nullptr);
        EXPECT_FALSE(withoutLogo.HasLogoFile());
    }
    folder.WriteBytes("mainlogo.bmp", kTwoPixels);
    CEndDialog dialog(nullptr);
    std::filesystem::current_path(before);
    EXPECT_TRUE(dialog.HasLogoFile());
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(kMissingWordText));
    EXPECT_EQ(dialog.findChild<QLabel*>("logo")->pixmap().size(), QSize(2, 1));
}

}  // namespace
