// Icons painted on first use: painted once, when first asked for, and drawn exactly as the same
// icon painted at once.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>

#include "shell/frame/ItemIcons.h"
#include "shell/frame/PaintedIcon.h"
#include "support/QtApp.h"

namespace {

// The Help Topics item's icon: one picture unchecked, another checked.
QIcon HelpTopicsIcon()
{
    QIcon icon(PaintMenuBitmap(393));
    icon.addPixmap(PaintMenuBitmap(394), QIcon::Normal, QIcon::On);
    return icon;
}

// Paints the icon into a 32x32 image cleared to transparent, so two icons' drawings can be
// compared pixel by pixel; every rect the tests pass fits inside it, the largest reaching 27 by
// 25.
QImage Drawn(const QIcon& icon, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode, state);
    return image;
}

TEST(PaintedOnFirstUse, PaintsOnceWhenFirstAskedFor)
{
    TestApp();
    int paints = 0;
    // The painting function counts its calls, so the test can see exactly when the icon gets
    // painted.
    const QIcon icon = PaintedOnFirstUse([&paints] {
        ++paints;
        return HelpTopicsIcon();
    });
    // The copy is taken before anything has been painted, so it shows whether copies share one
    // painted result.
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(paints, 0) << "made, copied and asked whether null without painting";
    // Listing the sizes is the first question that needs the pictures, so it is the one that
    // paints; the painted icon offers only 16x16.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(paints, 1);
    // A copy asking for a pixmap, and the original asking for another mode and state, both reuse
    // the single painting.
    EXPECT_FALSE(copy.pixmap(QSize(16, 16)).isNull());
    EXPECT_FALSE(icon.pixmap(QSize(16, 16), QIcon::Disabled, QIcon::On).isNull());
    EXPECT_EQ(paints, 1) << "a copy shares the painted icon";
}

TEST(PaintedOnFirstUse, DrawsAsTheIconPaintedAtOnce)
{
    TestApp();
    const QIcon atOnce = HelpTopicsIcon();
    // Passing the painting function itself gives the same pictures as the icon built at once.
    const QIcon onUse = PaintedOnFirstUse(HelpTopicsIcon);
    // The sizes include larger, smaller and non-square ones, so scaling and fitting are compared
    // too: 4 modes times 2 states times 4 sizes make 32 pixmap checks, plus 24 drawings.
    const QSize sizes[] = {QSize(16, 16), QSize(32, 32), QSize(8, 8), QSize(24, 20)};
    const QRect rects[] = {QRect(0, 0, 16, 16), QRect(3, 5, 24, 20), QRect(2, 2, 10, 10)};
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (QIcon::State state : {QIcon::Off, QIcon::On}) {
            for (const QSize& size : sizes) {
                EXPECT_EQ(onUse.actualSize(size, mode, state), atOnce.actualSize(size, mode, state));
                EXPECT_EQ(onUse.pixmap(size, mode, state).toImage(), atOnce.pixmap(size, mode, state).toImage())
                    << "mode " << mode << " state " << state << " size " << size.width() << "x" << size.height();
            }
            for (const QRect& rect : rects)
                EXPECT_EQ(Drawn(onUse, rect, mode, state), Drawn(atOnce, rect, mode, state))
                    << "mode " << mode << " state " << state << " at " << rect.x() << "," << rect.y();
        }
    }
}

}  // namespace
