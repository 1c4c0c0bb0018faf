/*
 * Builds the working copies that the text list edits and writes them back. CopyTextItems tags each
 * copy with its annotation's index, and MoveAnnotation shifts a copy's sample and text times
 * together. ApplyTextItems overwrites annotations from the copies and removes the emptied ones
 * through the caller's callback.
 */
#include "analysis/texts/TextListItems.h"

#include <algorithm>

std::vector<TextListItem> CopyTextItems(const SeriesValues& values)
{
    std::vector<TextListItem> items;
    items.reserve(values.annotations.size());
    for (size_t i = 0; i < values.annotations.size(); ++i) items.push_back({i, values.annotations[i]});
    return items;
}

void MoveAnnotation(TextAnnotation& annotation, int32_t sampleTime)
{
    // The offset between text and sample is kept: text 500 and sample 400, moved to 450, give text
    // 550. The sum is taken in 64 bits and clamped to the int32 range.
    const int64_t textTime = int64_t(annotation.textTime) + (int64_t(sampleTime) - annotation.sampleTime);
    annotation.textTime = int32_t(std::clamp<int64_t>(textTime, INT32_MIN, INT32_MAX));
    annotation.sampleTime = sampleTime;
}

void ApplyTextItems(const std::vector<TextListItem>& items, SeriesValues& values,
                    const std::function<void(int position)>& deleteAt)
{
    std::vector<size_t> deleted;
    for (const TextListItem& item : items) {
        // An index past the current list is skipped, so a stale copy writes nothing.
        if (item.index >= values.annotations.size()) continue;
        if (item.copy.text.empty())
            deleted.push_back(item.index);
        else
            values.annotations[item.index] = item.copy;
    }
    std::sort(deleted.begin(), deleted.end());
    // Deletion runs from the highest index down, so lower indices stay valid; the + 1 makes the
    // 1-based position.
    for (auto at = deleted.rbegin(); at != deleted.rend(); ++at) deleteAt(int(*at) + 1);
}
