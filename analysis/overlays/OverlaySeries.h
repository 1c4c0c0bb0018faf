#pragma once
// A piece of an overlay as a series of its own.
#include <memory>
#include <string>

#include "analysis/overlays/OverlayPlan.h"

class CGraphSeries;
struct SeriesSettings;

// The source's channel, titles and scaling without its files and samples, then the piece's
// samples, drawn from piece.start; named "<date> <day name> - <source name>". Marked as made
// by a tool. Room for `room` samples is reserved; a piece may hold more.
std::unique_ptr<CGraphSeries> MakeOverlayPieceSeries(const CGraphSeries& source, const OverlayPiece& piece,
                                                     int64_t room, const std::string& dateText,
                                                     const std::string& dayName, const SeriesSettings& settings);
