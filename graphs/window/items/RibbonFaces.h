#pragma once
// The faces of a 3D ribbon through a run of samples: one face for each run of segments of
// one slope, in drawing order. In dense data nearly every face stands inside one pixel
// column and is drawn over wholly by the later faces of that column, so a drawing that
// needs only the pixels leaves those out.
#include <QRgb>
#include <cstdint>
#include <optional>
#include <vector>

#include "graphs/window/raster/LineRaster.h"

struct SeriesAxis;

// Where a run of samples stands in its layer: sample k in column
// left + ColumnOf(x0, p, k - origin), value v on row axis.RowOf(v) - lift. A face takes in a
// further sample only while that sample's column is at most lastColumn.
struct RibbonLayout {
    const float* values = nullptr;
    int64_t origin = 0;
    double x0 = 0;
    double p = 0;
    int left = 0;
    int lastColumn = 0;
    const SeriesAxis* axis = nullptr;
    int lift = 0;
    QRgb rising = 0;  // the fill of a face that rises on screen
    QRgb falling = 0;  // the fill of any other face
};

// The faces through samples [first, first + count). The segment from sample i - 1 to i
// joins the face before it when its step lies within a ten-thousandth of that face's first
// step (so flat runs and runs of equal rising steps, never falling ones) and sample i stands
// in a column up to lastColumn. With margins given (StandingFaceCover of the depth), a face
// standing in one column is left out where the later faces of its column span its rows by
// those margins and more, which leaves the pixels of drawing every face in turn unchanged.
std::vector<RibbonFace> RibbonFaces(const RibbonLayout& layout, int64_t first, int64_t count,
                                    const std::optional<CoverMargins>& hideCovered);
