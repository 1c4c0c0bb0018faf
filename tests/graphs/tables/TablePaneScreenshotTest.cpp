/*
 * Shows each table mode below the graph in turn for two series and saves a picture of each to a
 * screenshot folder. The first series carries status flags, an annotation and a pipe test report.
 * In the report mode it also reads pixels to check that report rows take their green, yellow and
 * red backgrounds.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QtTest/QTest>

#include "TableTestSupport.h"
#include "datastore/services/Prompts.h"
#include "graphs/series/PipeTestReport.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace {

// Stands in for the main frame's icon list: a square of a colour per image.
QIcon Square(int image)
{
    QPixmap pixmap(16, 16);
    // Each image index gets a hue 47 degrees further on, wrapped at 360, with its last digit drawn
    // on it; image 86 gives hue 82 and the digit 6.
    pixmap.fill(QColor::fromHsv((image * 47) % 360, 200, 220));
    QPainter painter(&pixmap);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(image % 10));
    return QIcon(pixmap);
}

// TARNEL_SCREENSHOT_DIR when it names a folder, else the test's own folder.
QString ShotFolder(const TempDir& own)
{
    const QByteArray dir = qgetenv("TARNEL_SCREENSHOT_DIR");
    // qgetenv gives an empty array when the variable is unset, so an unset and an empty variable
    // both fall back to the test's temporary folder.
    return dir.isEmpty() ? QString::fromStdString(own.path()) : QString::fromLocal8Bit(dir);
}

}  // namespace

TEST(TablePaneScreenshotSlow, EveryModeBelowTheGraph)
{
    TestApp();
    EnglishWords words;
    StderrPrompts prompts;
    const int32_t first = kMidnight + 900;
    auto a = MakeSeries(Ramp(3 * 96, 0.5f), first, 900, 2, "Inlet");
    auto b = MakeSeries(Ramp(2 * 96), first + kDay, 900, 1, "Outlet");
    a->Channel().category.SetName("Flow");
    b->Channel().category.SetName("Pressure");
    a->Values().status.assign(3 * 96, 0);
    a->Values().status[1] = 0x0001;
    a->Values().status[2] = 0x0004;
    a->Values().status[5] = 0x4000;
    a->Values().InsertAnnotation({first + 3 * 900, "valve"});
    a->SetPipeTestReport(std::make_shared<PipeTestReport>(PipeTestReport{
        1, {{"Pipe test", "Main street", 0}, {"Pressure drop", "0.10 bar", 1}, {"Reason", "late start", 2},
            {"Verdict", "failed", 3}}}));
    FakeTableWindow window;
    window.Put(0, *a, "l/s");
    window.Put(1, *b, "bar");

    // The test's own temporary folder, used when no screenshot folder is named.
    TempDir shots;
    CTableGridCtrl grid;
    grid.SetImageSource(Square);
    CTablePane pane(grid, window, words, prompts);
    grid.resize(760, 240);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    for (int mode = 0; mode < kTableModeCount; ++mode) {
        // From first to first + 95 * 900 spans 96 quarter-hours, one day.
        pane.Show(TableMode(mode), true, first, first + 95 * 900);
        if (mode == tableCursorValues) {
            // The cursor values mode has values to show only once a cursor sample and cursor
            // values arrive.
            pane.OnCursorSample(first + 900);
            pane.OnCursorValues({{0, 0.5f, true, 1}, {1, 7.0f, true, -1}});
        }
        grid.repaint();
        QApplication::processEvents();
        const QImage image = grid.grab().toImage();
        const QString path = ShotFolder(shots) + QString("/tables-mode%1.png").arg(mode);
        ASSERT_TRUE(image.save(path)) << path.toStdString();

        if (mode == tableReport) {
            // Rows 1 to 3 of the report: green, yellow and red backgrounds.
            const int column = grid.columnViewportPosition(0) + grid.verticalHeader()->width() + 40;
            const QRgb colours[] = {qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(255, 0, 0)};
            for (int r = 0; r < 3; ++r) {
                // Model rows 0 to 2 are store rows 1 to 3 below the fixed heading; the y is 3
                // pixels below each row's top, past the horizontal header.
                const int y = grid.rowViewportPosition(r) + grid.horizontalHeader()->height() + 3;
                EXPECT_EQ(image.pixel(column, y), colours[r]) << "row " << r + 1;
            }
        }
    }
}
