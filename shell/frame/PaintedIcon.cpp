/*
 * Wraps a painting function in a QIconEngine so the icon is built lazily. The engine holds the
 * function and an empty optional. Every QIconEngine request goes through Painted(), which runs the
 * function the first time and then hands the request to the stored QIcon. A clone shares the
 * function and takes over any icon already painted.
 */
#include "shell/frame/PaintedIcon.h"

#include <QIconEngine>
#include <optional>

namespace {

// Hands every request to the icon `paint` makes, made on the first request.
class CPaintOnUseEngine : public QIconEngine {
public:
    explicit CPaintOnUseEngine(std::function<QIcon()> paint) : paint_(std::move(paint)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Painted().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Painted().actualSize(size, mode, state);
    }
    // QIcon asks with the size in device pixels and applies the device pixel ratio itself.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Painted().pixmap(size, 1.0, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        Painted().addPixmap(pixmap, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Painted().availableSizes(mode, state);
    }
    // Answers without calling Painted(), so asking whether the icon is null never runs paint_. The
    // engine counts as not null even when paint_ would give a null icon.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("PaintedOnFirstUse"); }
    QIconEngine* clone() const override
    {
        // The copy gets the same function. Copying icon_ means a copy of an engine that has
        // already painted does not paint again. A copy of an unpainted engine paints on its own
        // first use.
        auto* copy = new CPaintOnUseEngine(paint_);
        copy->icon_ = icon_;
        return copy;
    }

private:
    // paint_ runs only while icon_ is empty. Whatever it returns is stored, a null QIcon included,
    // so it is never called twice by the same engine.
    QIcon& Painted()
    {
        if (!icon_) icon_ = paint_();
        return *icon_;
    }

    std::function<QIcon()> paint_;
    std::optional<QIcon> icon_;
};

}  // namespace

// QIcon takes ownership of the engine, so nothing else deletes it.
QIcon PaintedOnFirstUse(std::function<QIcon()> paint) { return QIcon(new CPaintOnUseEngine(std::move(paint))); }
