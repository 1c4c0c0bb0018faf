/*
 * Loads a bitmap file, after resolving its path, into a QImage; the file must begin with a "BM"
 * header.
 */
#include "shell/frame/DibBitmap.h"

#include <QFile>

#include "datastore/records/PathResolver.h"

bool CDibBitmap::LoadFile(const std::string& path)
{
    // The image is cleared first, so every failed load leaves it empty.
    image_ = QImage();
    QFile file(QString::fromStdString(ResolveExistingPath(path)));
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The path is kept once the file opens, even when its contents then fail the checks.
    path_ = path;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 14 || !bytes.startsWith("BM")) return false;
    QImage image;
    if (!image.loadFromData(bytes, "BMP")) return false;
    image_ = image;
    return true;
}
