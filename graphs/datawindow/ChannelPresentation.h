#pragma once
// The values of logger channels as a data graph window shows them: in the channel's unit,
// labelled with its category and unit, with flagged samples left out while hiding is on.
#include <string>

#include "graphs/window/plot/SeriesPresentation.h"

class CGraphWnd;
struct ChannelSetup;

class ChannelPresentation : public ISeriesPresentation {
public:
    // The window whose slots hold the channels and which shows or hides its axis titles.
    explicit ChannelPresentation(const CGraphWnd& window) : window_(window) {}

    void SetHideFlaggedSamples(bool on) { hideFlagged_ = on; }

    // "Flow:" while the Y axes carry titles, else "Flow - l/s".
    std::string SeriesLabel(int slot) const override;
    std::string GetUnitsText(int slot) const override;
    float ToDisplayValue(float value, int slot) const override;
    float FromDisplayValue(float value, int slot) const override;
    bool HidesPoints() const override { return hideFlagged_; }
    bool IsPointShown(const SeriesValues& values, int slot, int index) const override;

private:
    const ChannelSetup* Channel(int slot) const;

    const CGraphWnd& window_;
    bool hideFlagged_ = false;
};
