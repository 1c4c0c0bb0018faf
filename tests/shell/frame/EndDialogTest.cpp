// The question before the program ends, with its logo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "datastore/words/WordTable.h"
#include "shell/frame/EndDialog.h"
#include "support/EnglishWords.h"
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

// Both dialogs get the English word table, and only the second is built after mainlogo.bmp is
// written, so HasLogoFile reflects the folder at construction time. The title and question can be
// compared with literal English text.
TEST(EndDialog, ShowsItsWordsAndTheLogoOfTheCurrentFolder)
{
    TestApp();
    ScopedEnglishWords words;
    TempDir folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    {
        CEndDialog withoutLogo(words.Table(), nullptr);
        EXPECT_FALSE(withoutLogo.HasLogoFile());
    }
    folder.WriteBytes("mainlogo.bmp", kTwoPixels);
    CEndDialog dialog(words.Table(), nullptr);
    // Restored before the checks so later tests do not run inside the temporary folder; the dialog
    // has already read its logo.
    std::filesystem::current_path(before);
    EXPECT_TRUE(dialog.HasLogoFile());
    EXPECT_EQ(dialog.windowTitle(), "Tarnel");
    EXPECT_EQ(dialog.findChild<QLabel*>("text")->text(), "Close every window and leave the program?");
    EXPECT_EQ(dialog.findChild<QLabel*>("logo")->pixmap().size(), QSize(2, 1));
    // The rendered dialog is saved only when the environment variable names a folder. Inside the
    // if, that pointer named folder hides the TempDir.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) dialog.grab().save(QString(folder) + "/end-dialog.png");
}

}  // namespace
