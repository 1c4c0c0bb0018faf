// The main status bar's message pane: word 1015 before the text, emptied by null.
#include <gtest/gtest.h>

#include <QLabel>

#include "datastore/settings/AppConfig.h"
#include "shell/frame/FrameStatusBar.h"
#include "shell/frame/NumberedWords.h"
#include "support/QtApp.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

TEST(FrameStatusBarTest, TheMessagePaneNamesItsWordBeforeTheText)
{
    TestApp();
    TempDir folder;
    // The process's current folder is the test's folder for as long as the bar lives.
    ScopedCurrentFolder inFolder(folder.path());
    ScriptedPrompts prompts;
    auto words = NewNumberedWordTable(folder.path());
    CAppConfig config(*words, prompts);
    config.Initialise(folder.path());
    CFrameStatusBar bar(*words, config, nullptr);
    // The pane text is two spaces and then word 459.
    EXPECT_EQ(bar.findChild<QLabel*>("labelPane")->text(), "  w459");
    bar.SetStatusText("Reading site 1001");
    EXPECT_EQ(bar.currentMessage(), "w1015 Reading site 1001");
    // A null text empties the message instead of leaving the word prefix alone.
    bar.SetStatusText(nullptr);
    EXPECT_EQ(bar.currentMessage(), "");
}
