#pragma once
// A picture read from a Windows bitmap file ("BM"): the logos, the splash picture and the
// menu bitmaps.
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>

class CDibBitmap {
public:
    // 1 when the file was read into a picture; 0 for a missing file, a type other than "BM",
    // a short file or bits the picture cannot be made from.
    int LoadFile(const std::string& path);
    // The same for a file's bytes.
    int LoadBytes(std::string_view bytes);

    const QImage& Image() const { return image_; }
    bool IsLoaded() const { return !image_.isNull(); }
    const std::string& FilePath() const { return path_; }

private:
    QImage image_;
    std::string path_;
};
