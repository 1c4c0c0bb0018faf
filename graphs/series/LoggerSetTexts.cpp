/*
 * Splits a site channel's annotation texts among the logger file sets they came from. Holding
 * picks one set for each sample time, and reading and writing both keep a text only in the set
 * Holding names and only within the values' span.
 */
#include "graphs/series/LoggerSetTexts.h"

#include "datastore/channels/ChannelFiles.h"
#include "graphs/series/AnnotationFile.h"

namespace {

// The span is half-open, from start up to but not including end.
bool InSpan(const SeriesValues& values, int32_t time) { return time >= values.start && time < values.end; }

}  // namespace

int LoggerSetTexts::Holding(int32_t sampleTime) const
{
    int latestBefore = -1;
    for (size_t k = 0; k < sets_.size(); ++k) {
        const Set& set = sets_[k];
        // Example: for sets (0, 100] and (200, 300], time 150 goes to set 0, which began latest
        // before it, and time 0 gives -1.
        if (sampleTime > set.first && sampleTime <= set.last) return int(k);
        if (set.first < sampleTime && (latestBefore < 0 || set.first > sets_[size_t(latestBefore)].first))
            latestBefore = int(k);
    }
    return latestBefore;
}

void LoggerSetTexts::ReadTexts(SeriesValues& values) const
{
    for (size_t k = 0; k < sets_.size(); ++k) {
        const auto kept = [&](int32_t time) { return InSpan(values, time) && Holding(time) == int(k); };
        ReadAnnotationTexts(values, ChannelFiles::Resolve(sets_[k].path), kept);
    }
}

bool LoggerSetTexts::WriteTexts(const SeriesValues& values, std::string& failedPath, int& error) const
{
    for (size_t k = 0; k < sets_.size(); ++k) {
        const Set& set = sets_[k];
        const auto kept = [&](int32_t time) { return InSpan(values, time) && Holding(time) == int(k); };
        std::vector<TextAnnotation> texts;
        for (const TextAnnotation& text : values.annotations)
            if (kept(text.sampleTime)) texts.push_back(text);
        // A set that meets the span is rewritten even with no texts, so texts removed from the
        // values leave its file.
        const bool meetsSpan = set.last > values.start && set.first < values.end;
        if (texts.empty() && !meetsSpan) continue;
        const ChannelFiles files = ChannelFiles::Resolve(set.path);
        if (!ReplaceAnnotationTexts(files, kept, texts, &error)) {
            failedPath = files.Annotation();
            return false;
        }
    }
    return true;
}
