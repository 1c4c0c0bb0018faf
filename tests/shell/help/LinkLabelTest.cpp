/*
 * Exercises CLinkLabel, a clickable label that opens web and mail targets through
 * QDesktopServices, colours itself as unvisited, hovered or visited, and shows a prompt instead of
 * opening any other kind of target. UrlCatcher takes over the URL handlers so no browser or mail
 * program starts and each opened link is recorded.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include "shell/help/LinkLabel.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"

namespace {

// Catches the links the label opens, in place of the browser and the mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // QDesktopServices::openUrl hands a URL whose scheme has a handler to that handler's slot; the
    // refused schemes are registered too, so opening one would show in opened. As a Q_OBJECT in a
    // source file, the class needs the moc include at the end.
    UrlCatcher()
    {
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // Handlers are global, so they are removed when the catcher goes.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

TEST(LinkLabelTest, ClickOpensOnceAndTurnsVisited)
{
    TestApp();
    UrlCatcher catcher;
    ScriptedPrompts prompts;
    for (QString target : {"https://tarnel.example.org", "mailto:support@tarnel.example.org"}) {
        SCOPED_TRACE(target.toStdString());
        catcher.opened.clear();
        // A new label per target, so each starts unvisited.
        CLinkLabel link("contact", prompts, nullptr);
        link.SetTarget(target);
        link.show();
        EXPECT_EQ(link.toolTip(), target);
        EXPECT_EQ(link.CurrentColour(), QColor(0, 0, 140));
        QTest::mouseClick(&link, Qt::LeftButton);
        ASSERT_EQ(catcher.opened.size(), 1);
        EXPECT_EQ(catcher.opened[0].toString(), target);
        EXPECT_TRUE(link.IsVisited());
        // A leave event ends any hover state, so the colour seen is the visited one, which is also
        // the palette's text colour.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&link, &leave);
        EXPECT_EQ(link.CurrentColour(), QColor(85, 26, 139));
        EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(85, 26, 139));
    }
    EXPECT_TRUE(prompts.asked.empty());
}

TEST(LinkLabelTest, HoverUnderlinesInRed)
{
    TestApp();
    ScriptedPrompts prompts;
    CLinkLabel link("site", prompts, nullptr);
    link.SetTarget("https://tarnel.example.org");
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&link, &enter);
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(link.CurrentColour(), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    EXPECT_FALSE(link.font().underline());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST(LinkLabelTest, OtherSchemesAreRefused)
{
    TestApp();
    UrlCatcher catcher;
    // A fresh ScriptedPrompts per target, so each refusal must add exactly one prompt.
    for (QString target : {"file:///etc/passwd", "javascript:alert(1)", "not a url"}) {
        SCOPED_TRACE(target.toStdString());
        ScriptedPrompts prompts;
        CLinkLabel link("x", prompts, nullptr);
        link.SetTarget(target);
        link.OnClicked();
        EXPECT_TRUE(catcher.opened.isEmpty());
        EXPECT_FALSE(link.IsVisited());
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text,
                  "Unable to open hyperlink:\n\nThe operating system denied\naccess to the specified file.");
        EXPECT_EQ(prompts.asked[0].caption, "Tarnel");
    }
}

TEST(LinkLabelTest, TextAndTargetStandInForEachOther)
{
    TestApp();
    ScriptedPrompts prompts;
    // Text and target fall back on each other: a label without text shows its target, and an empty
    // target takes the text.
    CLinkLabel empty(prompts, nullptr);
    empty.SetTarget("https://tarnel.example.org");
    EXPECT_EQ(empty.text(), "https://tarnel.example.org");
    CLinkLabel untargeted("https://only.text.example.org", prompts, nullptr);
    untargeted.SetTarget("");
    EXPECT_EQ(untargeted.Target(), "https://only.text.example.org");
}

TEST(LinkLabelTest, ErrorTexts)
{
    // Known codes map to fixed messages; any other gives a generic message with the number in it,
    // as 77 does.
    EXPECT_EQ(CLinkLabel::OpenErrorText(31), "There is no application associated\nwith the given filename extension.");
    EXPECT_EQ(CLinkLabel::OpenErrorText(26), "A sharing violation occurred. ");
    EXPECT_EQ(CLinkLabel::OpenErrorText(77), "Unknown Error (77) occurred.");
}

}  // namespace

#include "LinkLabelTest.moc"
