/*
 * Turns a derived result into series in the graph windows. PrepareWindow opens the planned result
 * window through a result placer; AddDerivedSeries then fills series arrays from the result, with
 * the user unit looked up by name, fixed scaling, the time window and any averaging. It passes
 * them to the data opener to build the show set's series and places those through the window area.
 */
#include "shell/frame/FrameDerivedSeriesTarget.h"

#include <algorithm>
#include <optional>

#include "datastore/channels/UnitTable.h"
#include "analysis/derive/SeriesDeriver.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/GraphPlacement.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ResultPlacer.h"
#include "shell/opening/FunctionSetHeader.h"
#include "shell/opening/SeriesArrays.h"

namespace {

// The unit of the category with that name in the table; none for an empty name or one the
// table does not hold.
std::optional<UnitRecord> UnitNamed(const CUnitTable* units, int category, const std::string& name)
{
    if (!units || name.empty()) return std::nullopt;
    // The name is looked up within the given category, and the unit's name, factor and offset are
    // copied into a new record.
    const uint16_t position = units->IndexOf(name, category);
    if (position == CUnitTable::kNotFound) return std::nullopt;
    const UnitNode node = units->GetUnit(position, category);
    UnitRecord unit;
    unit.SetName(node.name);
    unit.SetFactor(node.factor);
    unit.SetOffset(node.offset);
    return unit;
}

// The record's u16 hours hold up to 65,535.
void SetAveraging(TimeWindowRecord& record, bool on, int32_t period)
{
    // Averaging that is off, or a period of zero or less, leaves the record as it was. Example:
    // 7384 seconds gives 4 seconds, 3 minutes and 2 hours; only the hours are clamped.
    if (!on || period <= 0) return;
    const int32_t hours = std::min(period / 3600, 65535);
    record.SetAveraging(true, uint16_t(period % 60), uint16_t(period % 3600 / 60), uint16_t(hours));
}

}  // namespace

bool CFrameDerivedSeriesTarget::PrepareWindow(const ResultWindowPlan& target)
{
    // The placer lives only for this call; success means a window was opened.
    return CResultPlacer(frame_, windows_).OpenWindow(target) != nullptr;
}

void CFrameDerivedSeriesTarget::AddDerivedSeries(DerivedSeries result, const DerivedSeriesOutput& output)
{
    SeriesArrays arrays;
    arrays.origin = SeriesOrigin::madeByTool;
    arrays.secondName = output.title;
    // The arrays start one interval before their first sample.
    arrays.start = int32_t(int64_t(result.start) - result.interval);
    arrays.interval = result.interval;
    arrays.values = std::move(result.values);
    arrays.channelName = result.category;
    arrays.userUnit = UnitNamed(frame_.GetActiveUnitTable(), result.category.Code(), output.userUnitName);
    ScalingValues{1, 1, 1.0f, 1.0f, defaultScaleLimit_}.ApplyTo(arrays.scaling);
    // The total factor is then set to 1 after the scaling values are applied.
    arrays.scaling.totalFactor = 1.0f;
    arrays.channel = -1;
    arrays.window.SetWindow(output.window.on, output.window.start, output.window.end);
    SetAveraging(arrays.window, output.averagingOn, output.averagingPeriod);
    // The opener builds the plain and daily series from the arrays before the window area places
    // them.
    windows_.Placement().PlaceOpenedSeries(opener_.BuildDailySeries(std::move(arrays), output.showSet));
}
