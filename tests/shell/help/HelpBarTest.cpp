/*
 * Exercises the help pane, a dock widget that loads a tagged help file from the current folder,
 * shows it with per-paragraph formats, lists its titles under a contents tab and search hits under
 * a results tab, and highlights a chosen range of the text. The fixture writes the help file and a
 * logo into a temporary folder made current, then docks the pane on the right of a 900 by 700 main
 * window, reading the frame's width through a callback. The width tests drag the pane's left edge
 * and toggle its collapse, which widens the pane over the whole frame and back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <filesystem>
#include <QToolButton>

#include "shell/help/HelpBar.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kHelp =
    "<MORVEX HELP FILE>\r\n"
    "<T>Zooming\r\n"
    "Drag a rectangle to zoom in.\r\n"
    "<B>Zoom out returns to the view before.\r\n"
    "<T>Printing\r\n"
    "Print the window.\r\n";

class HelpBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file must exist before the pane is built, since the first test checks the loaded
        // text without loading anything itself.
        dir_.WriteBytes("Tarnel Help.eng", std::vector<uint8_t>(kHelp, kHelp + std::strlen(kHelp)));
        std::filesystem::copy_file(ScopedEnglishWords::BinFolder() + "/helpbarlogo.bmp", dir_ / "helpbarlogo.bmp");
        frame_.resize(900, 700);
        bar_ = new CHelpBar(&frame_, words_.Table(), "Tessik Tarnel", "Tarnel Help", 723, 724, 725, 726, 729);
        // The callback reads frame_ at each call, so later resizes of the frame are followed.
        bar_->SetFrameWidthSource([this] { return frame_.width(); });
        frame_.addDockWidget(Qt::RightDockWidgetArea, bar_);
        frame_.setCentralWidget(new QWidget(&frame_));
    }

    // QTextCursor::charFormat gives the format of the character before the cursor, hence position
    // + 1 to read the one at position.
    QTextCharFormat FormatAt(int position) const
    {
        QTextCursor cursor(bar_->TextBox()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // Members are built in this order and destroyed in reverse: the current folder is set before
    // the window exists, and the window with its pane is gone before the folder is restored and
    // the temporary folder removed.
    QApplication& app_ = TestApp();
    ScopedEnglishWords words_;
    TempDir dir_;
    ScopedCurrentFolder current_{dir_.path()};
    QMainWindow frame_;
    CHelpBar* bar_ = nullptr;
};

TEST_F(HelpBarTest, LoadsTextContentsAndFormats)
{
    EXPECT_EQ(bar_->TextBox()->toPlainText().toStdString(),
              "Zooming\nDrag a rectangle to zoom in.\nZoom out returns to the view before.\nPrinting\nPrint the window.\n");
    ASSERT_EQ(bar_->Contents()->count(), 2);
    EXPECT_EQ(bar_->Contents()->item(1)->text(), "Printing");
    // The item's user data is the title's offset in the text, 74 as counted at kHelp.
    EXPECT_EQ(bar_->Contents()->item(1)->data(Qt::UserRole).toInt(), 74);

    double base = bar_->TextBox()->currentCharFormat().fontPointSize();
    QTextCharFormat title = FormatAt(0), plain = FormatAt(8), bold = FormatAt(37);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(plain.foreground().color(), QColor(0, 60, 181));
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    EXPECT_EQ(bold.fontWeight(), QFont::Bold);
    // Only the ratio of sizes is fixed: (3/2) / (10/9) = 1.35, so a 13.5 pt title goes with 10 pt
    // plain text.
    EXPECT_NEAR(title.fontPointSize() / plain.fontPointSize(), (3.0 / 2) / (10.0 / 9), 1e-6);
    EXPECT_GT(base, 0);
    EXPECT_EQ(bar_->Results()->item(0)->text(), "Type a word and press Search");
}

TEST_F(HelpBarTest, SearchShowsHitsAndMovesTheHighlight)
{
    bar_->SearchEdit()->setText("zoom");
    // A search switches to tab 1, where the results list replaces the contents list.
    bar_->Search();
    EXPECT_EQ(bar_->Tabs()->currentIndex(), 1);
    EXPECT_TRUE(bar_->Results()->isVisibleTo(bar_));
    EXPECT_FALSE(bar_->Contents()->isVisibleTo(bar_));
    ASSERT_EQ(bar_->Results()->count(), 4);  // title, then three hits
    EXPECT_EQ(bar_->Results()->item(0)->text(), "Zooming");
    // Item 1 is shown at once: the first hit, underlined in red.
    EXPECT_EQ(bar_->HighlightStart(), 0);
    // The end is exclusive: 0 plus the 4 letters of zoom, matched in Zooming regardless of case.
    EXPECT_EQ(bar_->HighlightEnd(), 4);
    EXPECT_TRUE(FormatAt(0).fontUnderline());
    EXPECT_EQ(FormatAt(0).foreground().color(), QColor(255, 0, 0));

    // Item 3 is the third hit, the bold line at 37; moving there gives the title at 0 its own
    // format back.
    bar_->OnResultsDblClk(bar_->Results()->item(3));
    EXPECT_EQ(bar_->HighlightStart(), 37);
    EXPECT_FALSE(FormatAt(0).fontUnderline());  // the old range has its format back
    EXPECT_EQ(FormatAt(0).foreground().color(), QColor(0, 0, 0));
    EXPECT_TRUE(FormatAt(37).fontUnderline());

    // With no hit the list holds one grey message and -1 marks no highlight; the underline at 37
    // goes too.
    bar_->SearchEdit()->setText("absent");
    bar_->Search();
    ASSERT_EQ(bar_->Results()->count(), 1);
    EXPECT_EQ(bar_->Results()->item(0)->text(), "No topics found");
    EXPECT_EQ(bar_->Results()->item(0)->foreground().color(), QColor(128, 128, 128));
    EXPECT_EQ(bar_->HighlightStart(), -1);
    EXPECT_EQ(FormatAt(37).fontUnderline(), false);

    bar_->SearchEdit()->clear();
    bar_->Search();
    EXPECT_EQ(bar_->Results()->item(0)->text(), "No topics found");
}

TEST_F(HelpBarTest, ContentsDoubleClickHighlightsTheTitle)
{
    bar_->OnContentsDblClk(bar_->Contents()->item(1));
    // Printing starts at 74 and has 8 letters, so the highlight ends at 82.
    EXPECT_EQ(bar_->HighlightStart(), 74);
    EXPECT_EQ(bar_->HighlightEnd(), 82);
    bar_->OnTabSelChange(0);
    EXPECT_TRUE(bar_->Contents()->isVisibleTo(bar_));
}

// The pane is as wide as its template, or as its painted title where that is wider, so the title
// shows whole.
TEST_F(HelpBarTest, ThePaneShowsItsPaintedTitleWhole)
{
    // A long title that must push the pane past kNormalWidth, and a one-letter title that must
    // not.
    const struct {
        QString title;
        bool wider;
    } cases[] = {{"Tessik Tarnel Professional Edition", true}, {"T", false}};
    for (const auto& c : cases) {
        CHelpBar bar(&frame_, words_.Table(), c.title, "Tarnel Help", 723, 724, 725, 726, 729);
        QFont font("Arial");
        font.setPointSize(30);
        font.setBold(true);
        const QLabel* logo = bar.widget()->findChild<QLabel*>("logo");
        ASSERT_TRUE(logo);
        // The painted title's right edge as the test models it: 4 pixels, the logo, a 10-pixel
        // gap, then the title in 30 pt bold Arial; with a 100-pixel logo that is 114 plus the
        // title's advance.
        const int titleRight = 4 + logo->width() + 10 + QFontMetrics(font).horizontalAdvance(c.title);
        EXPECT_GE(bar.width(), titleRight) << c.title.toStdString();
        EXPECT_EQ(bar.width() > CHelpBar::kNormalWidth, c.wider) << c.title.toStdString();
    }
}

TEST_F(HelpBarTest, CollapseCoversTheFrameAndDragWidens)
{
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    EXPECT_EQ(bar_->width(), bar_->NormalWidth());
    QWidget* body = bar_->widget();
    // Press 5 pixels inside the pane's left edge, then move to 35 pixels left of it with the
    // button held: a drag of 5 + 35 = 40 pixels, which widens the pane by 40.
    QTest::mousePress(body, Qt::LeftButton, {}, QPoint(5, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(-35, 300), body->mapToGlobal(QPointF(-35, 300)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(body, &move);
    EXPECT_EQ(bar_->ExtraWidth(), 40);
    EXPECT_EQ(bar_->width(), bar_->NormalWidth() + 40);
    QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(-35, 300));

    // Collapsing adds the frame's width to the 40 already dragged, so the pane covers the frame;
    // the second toggle gives back exactly the 40.
    bar_->ToggleCollapse();
    EXPECT_TRUE(bar_->IsCollapsed());
    EXPECT_EQ(bar_->ExtraWidth(), frame_.width() + 40);
    EXPECT_EQ(bar_->CollapseButton()->toolTip(), "Restore the help pane");
    bar_->ToggleCollapse();
    EXPECT_EQ(bar_->ExtraWidth(), 40);
    EXPECT_EQ(bar_->CollapseButton()->toolTip(), "Widen the help pane");

    // The text box fills the pane below the tabs and lists, 2 pixels in.
    QRect text = bar_->TextBox()->geometry();
    EXPECT_EQ(text.left(), 2);
    EXPECT_EQ(text.right(), body->width() - 3);
    EXPECT_EQ(text.bottom(), body->height() - 3);
    // right() is the last pixel, so the hide button ends 4 pixels inside the body and the collapse
    // button leaves an 8-pixel gap before it.
    EXPECT_EQ(bar_->HideButton()->geometry().right(), body->width() - 5);
    EXPECT_EQ(bar_->CollapseButton()->geometry().right(), bar_->HideButton()->x() - 9);

    bar_->SearchEdit()->setText("zoom");
    bar_->Search();
    QApplication::processEvents();
    if (const char* shot = std::getenv("TARNEL_SCREENSHOTS")) frame_.grab().save(QString(shot) + "/help-pane.png");
}

TEST_F(HelpBarTest, WideningCoversTheFrameWithoutGrowingItAndASecondPressRestores)
{
    // A central widget at least 400 wide would make the frame grow if the widened pane simply
    // added its width; the frame's size must stay as it was.
    auto* central = new QWidget(&frame_);
    central->setMinimumWidth(400);
    frame_.setCentralWidget(central);
    frame_.resize(1000, 700);
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    const QSize before = frame_.size();

    bar_->ToggleCollapse();
    QApplication::processEvents();
    EXPECT_EQ(frame_.size(), before);
    // While the pane covers the frame the central widget is hidden and the pane spans from x 0 to
    // the frame's last pixel.
    EXPECT_FALSE(central->isVisible());
    EXPECT_EQ(bar_->geometry().left(), 0);
    EXPECT_EQ(bar_->geometry().right(), frame_.width() - 1);
    if (const char* shot = std::getenv("TARNEL_SCREENSHOTS")) frame_.grab().save(QString(shot) + "/help-pane-wide.png");

    bar_->ToggleCollapse();
    QApplication::processEvents();
    EXPECT_EQ(frame_.size(), before);
    EXPECT_TRUE(central->isVisible());
    EXPECT_EQ(bar_->width(), bar_->NormalWidth());
    if (const char* shot = std::getenv("TARNEL_SCREENSHOTS"))
        frame_.grab().save(QString(shot) + "/help-pane-restored.png");
}

TEST_F(HelpBarTest, TheTextOpensAtItsTop)
{
    // 300 lines make the text taller than the box, so the scroll bar has a range and its starting
    // value means something; LoadHelpFile reloads the rewritten file.
    std::string help = "<MORVEX HELP FILE>\r\n<T>Start\r\n";
    for (int line = 0; line < 300; ++line) help += "Line " + std::to_string(line) + " of the help.\r\n";
    dir_.WriteBytes("Tarnel Help.eng", std::vector<uint8_t>(help.begin(), help.end()));
    bar_->LoadHelpFile("Tarnel Help");
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    QApplication::processEvents();
    QScrollBar* bar = bar_->TextBox()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(HelpBarTest, ShowingThePaneWarnsOfNoImpossibleSize)
{
    // Qt's message handler is a plain function pointer, so what it records must outlive the call.
    static std::vector<QString> warnings;
    // The static keeps its contents from an earlier run, so it is emptied first.
    warnings.clear();
    // The lambda captures nothing, which lets it convert to the function pointer; the previous
    // handler is restored before the checks.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings.push_back(text); });
    frame_.show();
    QApplication::processEvents();
    qInstallMessageHandler(previous);
    for (const QString& text : warnings) EXPECT_FALSE(text.contains("Negative sizes")) << text.toStdString();
}

// An empty current folder holds no help file: the pane is still built but shows no text and no
// titles.
TEST(HelpBarWithoutFile, StaysEmpty)
{
    TestApp();
    TempDir dir;
    ScopedCurrentFolder current(dir.path());
    QMainWindow frame;
    ScopedEnglishWords words;
    CHelpBar bar(&frame, words.Table(), "Tessik Tarnel", "Tarnel Help", 723, 724, 725, 726, 729);
    EXPECT_TRUE(bar.TextBox()->toPlainText().isEmpty());
    EXPECT_EQ(bar.Contents()->count(), 0);
}

}  // namespace
