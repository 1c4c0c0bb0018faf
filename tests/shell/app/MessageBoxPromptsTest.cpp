#include "shell/app/MessageBoxPrompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"

namespace {

struct Shown {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Runs `ask` and, once its box shows, notes what it shows, saves a picture of it when
// TARNEL_SCREENSHOTS names a folder, and presses the button `press`.
Shown ShowAndPress(const std::function<void()>& ask, QMessageBox::StandardButton press, const char* picture)
{
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = {box->text(), box->windowTitle(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons()) shown.buttons << button->text();
        if (const char* folder = std::getenv("TARNEL_SCREENSHOTS"))
            box->grab().save(QString("%1/%2").arg(folder, picture));
        box->button(press)->click();
    });
    ask();
    return shown;
}

// The failures of saving a user's file, as the program shows them: what was not saved, where,
// and why.
TEST(MessageBoxPromptsTest, AFailedSaveShowsItsTextWithTheErrorIcon)
{
    TestApp();
    ScopedEnglishWords english;
    const CWordTable& words = english.Table();
    CMessageBoxPrompts prompts;
    const std::string texts =
        FormatText(words.GetText(706), {"Reservoir inlet", "/data/RZZ12___/A1234001.01T", "No space left on device"});
    const Shown error =
        ShowAndPress([&] { prompts.Error(texts, words.GetText(1401)); }, QMessageBox::Ok, "texts-not-saved.png");
    EXPECT_EQ(error.text.toStdString(), texts);
    EXPECT_EQ(error.caption, "Changed Texts");
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.buttons.size(), 1);

    const std::string recent = FormatText(words.GetText(707), {"/home/user/tarnel.cfg", "Read-only file system"});
    const Shown recentError =
        ShowAndPress([&] { prompts.Error(recent, "Error"); }, QMessageBox::Ok, "recent-not-saved.png");
    EXPECT_EQ(recentError.text.toStdString(), recent);

    // A damaged annotation file: left as it is, or kept aside before the save.
    const std::string damaged = FormatText(words.GetText(706), {"Reservoir inlet", "/data/RZZ12___/A1234001.01T",
                                                                words.GetText(713)});
    EXPECT_EQ(ShowAndPress([&] { prompts.Error(damaged, words.GetText(1401)); }, QMessageBox::Ok,
                           "texts-not-saved-damaged.png")
                  .text.toStdString(),
              damaged);
    const std::string kept = FormatText(words.GetText(714), {"/data/RZZ12___/A1234001.01T",
                                                             "/data/RZZ12___/A1234001.01T.damaged", "Reservoir inlet"});
    EXPECT_EQ(ShowAndPress([&] { prompts.Error(kept, words.GetText(1401)); }, QMessageBox::Ok, "damaged-texts-kept.png")
                  .text.toStdString(),
              kept);

    // A set not saved for its damaged source header, and a memo not saved over a FIFO.
    const std::string header =
        FormatText(words.GetText(718), {"/data/RZZ12___/A1234001.01H", words.GetText(713)});
    EXPECT_EQ(ShowAndPress([&] { prompts.Error(header, "Error"); }, QMessageBox::Ok, "nothing-saved-damaged-header.png")
                  .text.toStdString(),
              header);
    const std::string memo = FormatText(words.GetText(719), {"/data/RZZ12___/RZZ12___.mmo", words.GetText(712)});
    EXPECT_EQ(ShowAndPress([&] { prompts.Error(memo, "Error"); }, QMessageBox::Ok, "memo-not-saved-fifo.png")
                  .text.toStdString(),
              memo);

    bool answer = true;
    ShowAndPress([&] { answer = prompts.RetryCancel(words.GetText(703), "Server"); }, QMessageBox::Cancel,
                 "no-tls.png");
    EXPECT_FALSE(answer);
}

// A question met during long work under the wait cursor is answered with the ordinary pointer,
// and the wait cursor is back for the rest of the work.
TEST(MessageBoxPromptsTest, ABoxShownUnderTheWaitCursorShowsThePointer)
{
    TestApp();
    CMessageBoxPrompts prompts;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Qt::CursorShape shapeOverBox = Qt::WaitCursor;
    QTimer::singleShot(0, [&] {
        shapeOverBox = QApplication::overrideCursor()->shape();
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    prompts.YesNo("Retry?", "Server");
    EXPECT_EQ(shapeOverBox, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
