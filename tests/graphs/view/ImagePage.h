#pragma once
// An A4 page at 5 pixels a millimetre, upright or on its side, drawn into an image, as a print
// device for tests. It counts the pages the job starts, and can refuse them.
#include <QImage>
#include <QPainter>

#include "graphs/view/PrintJob.h"

struct ImagePage {
    QImage image{1050, 1485, QImage::Format_RGB32};
    QPainter painter;
    PrintDevice device;
    int newPages = 0;
    bool failNewPage = false;

    explicit ImagePage(bool landscape = false)
    {
        if (landscape) image = QImage(1485, 1050, QImage::Format_RGB32);
        image.fill(Qt::white);
        painter.begin(&image);
        device.painter = &painter;
        device.sizeMm = landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        device.sizePx = image.size();
        device.newPage = [this] {
            ++newPages;
            return !failNewPage;
        };
        device.abort = [] {};
    }
    ImagePage(const ImagePage&) = delete;
    ImagePage& operator=(const ImagePage&) = delete;

    QImage Finish()
    {
        painter.end();
        return image;
    }
};
