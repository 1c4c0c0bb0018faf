/*
 * Helpers shared by the Derive Graph pages: the limits and parsing of the averaging fields, the
 * interval check on the element list, and the choice of the result's unit name.
 */
#include "analysis/derive/DeriveSettings.h"

#include <algorithm>
#include <cctype>

TimeFieldLimits LimitsOf(TimeField field)
{
    // Hours take up to 5 digits and up to 65535, the uint16_t maximum; minutes and seconds take 2
    // digits and up to 59.
    return field == TimeField::hours ? TimeFieldLimits{5, 65535} : TimeFieldLimits{2, 59};
}

std::optional<uint16_t> ReadTimeField(TimeField field, const std::string& text)
{
    const TimeFieldLimits limits = LimitsOf(field);
    // Only the first width characters count: minutes "1234" reads as "12".
    const std::string digits = text.substr(0, size_t(limits.width));
    // Empty text or any non-digit, as in "1a", is rejected.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(uint8_t(c)); }))
        return std::nullopt;
    // At most five digits, so the value always fits an int.
    const int value = std::stoi(digits);
    if (value > limits.upper) return std::nullopt;
    return uint16_t(value);
}

ElementListProblem CheckElementList(const std::vector<DeriveElement>& elements)
{
    std::optional<int32_t> interval;
    for (const DeriveElement& e : elements) {
        // Constants and graphs without values do not count.
        if (e.kind != deriveGraph || !e.values) continue;
        if (interval && *interval != e.values->interval) return ElementListProblem::mixedIntervals;
        interval = e.values->interval;
    }
    // A list with no graph that has values gives noGraph.
    return interval ? ElementListProblem::none : ElementListProblem::noGraph;
}

std::string ResultUnitName(const DeriveSettings& settings, const std::vector<DeriveElement>& elements)
{
    if (!settings.unit.Name().empty()) return settings.unit.Name();
    const auto first = std::find_if(elements.begin(), elements.end(),
                                    [](const DeriveElement& e) { return e.kind == deriveGraph && e.values; });
    if (first == elements.end() || !first->channel || !first->channel->unitName) return {};
    const int16_t code = settings.category.Code();
    // A chosen category (code not 0) that differs from the graph's own gives no name.
    if (code != 0 && code != first->channel->category.Code()) return {};
    return *first->channel->unitName;
}
