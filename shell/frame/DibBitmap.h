#pragma once
// A bitmap read from a ".bmp" file.
#include <QImage>
#include <string>

class CDibBitmap {
public:
    // True when the file is a "BM" bitmap that reads whole; otherwise the bitmap stays empty.
    bool LoadFile(const std::string& path);
    const QImage& Image() const { return image_; }
    const std::string& Path() const { return path_; }

private:
    QImage image_;
    std::string path_;
};
