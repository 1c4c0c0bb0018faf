#pragma once
// A piece of an overlay as a series of its own.
#include <memory>
#include <string>

#include "analysis/overlays/OverlayPlan.h"
#include "analysis/results/AnalysisResult.h"

class CGraphSeries;
class CWordTable;
struct SeriesSettings;

// The source's channel, titles and scaling without its files and samples, then the piece's
// samples, drawn from piece.start; named "<date> <day name> - <source name>". Marked as made
// by a tool. Room for `room` samples is reserved; a piece may hold more.
std::unique_ptr<CGraphSeries> MakeOverlayPieceSeries(const CGraphSeries& source, const OverlayPiece& piece,
                                                     int64_t room, const std::string& dateText,
                                                     const std::string& dayName, const SeriesSettings& settings);

// What an overlay's pieces are named and cut by besides the source.
struct OverlayTexts {
    const CWordTable& words;   // the day names
    int dateOrder = 0;         // of the pieces' date texts
    int32_t dayStartOffset = 0;  // a day begins this many seconds after midnight
};

// The overlay of a series: a new window of the kind's overlay type, with a slot for each day row
// of the series' whole span and the weekday table mode for weeks, holding the pieces in order
// (those of the ticked weekdays; every weekday without days). Without a source, the window
// alone.
AnalysisResult BuildOverlayResult(const CGraphSeries* source, OverlayKind kind, const OverlayDays* days,
                                  const OverlayTexts& texts, const SeriesSettings& settings);
