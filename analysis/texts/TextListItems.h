#pragma once
// The working copies the text list edits: one per text annotation of a series, applied to
// the series only when the user confirms.
#include <cstdint>
#include <functional>
#include <vector>

#include "graphs/series/SeriesValues.h"

struct TextListItem {
    size_t index = 0;     // the annotation's place in the series' list when the copies were made
    TextAnnotation copy;  // edited here; an empty text deletes the annotation
};

// One copy per annotation, in the series' order.
std::vector<TextListItem> CopyTextItems(const SeriesValues& values);

// A new position for the text: its sample time, with the text time moved by as much, so a
// text dragged aside keeps its offset.
void MoveAnnotation(TextAnnotation& annotation, int32_t sampleTime);

// Writes every copy with a text over its annotation, then deletes the annotations whose copy
// lost its text, from the last down, through `deleteAt` (1-based position), so no index
// moves under an item. The series' order is left as it stands.
void ApplyTextItems(const std::vector<TextListItem>& items, SeriesValues& values,
                    const std::function<void(int position)>& deleteAt);
