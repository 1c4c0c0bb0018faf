/*
 * Groups the series of a plot by logger file set and channel so that a time region can be flagged
 * in their status files. SlotsOfActiveFileSet finds the slots sharing the active series' file set,
 * and ActiveRegionFlagged tests the active series' in-memory flags. FlagRegion turns each slot's
 * region into file sample ranges and merges slots that show the same data file. It then calls
 * ApplyFlags once per channel into one staged set in the active series' folder, and commits that
 * set only if at least one channel was written. Errors are reported through the prompts using
 * texts from the word table.
 */
#include "analysis/flags/RegionFlagging.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "analysis/flags/DataFlags.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/DamagedFiles.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Numbers of the message texts in the word table.
constexpr int kNotWrittenWord = 718;
constexpr int kCountMismatchWord = 722;
constexpr int kStatusUnreadableWord = 1500;
constexpr int kUnknownTimingWord = 1501;

// The slots that show one channel, and the samples of its file each asks for.
struct ChannelChange {
    std::string dataPath;  // one text for every spelling of the path
    int64_t sampleCount = 0;
    std::vector<SampleIndexRange> ranges;
    std::string name;  // of the first slot
    // Set when ApplyFlags returned staged for this channel; only slots of such channels are
    // reported as changed.
    bool staged = false;
};

// The data file path up to the dot of its file name's extension: the letter, number and piece
// that every channel of one logger file set shares.
std::string FileSetPrefix(const std::string& dataPath)
{
    // Only a dot after the last slash counts, so a dot in a folder name is not taken for the
    // extension.
    const size_t slash = dataPath.find_last_of('/');
    const size_t dot = dataPath.find_last_of('.');
    // For example "/d/A1.B2" gives "/d/A1". A name without an extension gives the whole path back.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return dataPath;
    return dataPath.substr(0, dot);
}

}  // namespace

std::vector<int> SlotsOfActiveFileSet(const PlotState& plot)
{
    std::vector<int> slots;
    const CGraphSeries* active = plot.GetSeries(-1);
    if (!active) return slots;
    const std::string prefix = FileSetPrefix(CanonicalEntryPath(active->Channel().dataPath));
    for (int slot : plot.Order()) {
        // Negative slots and slots already collected are skipped, so a slot listed twice in the
        // order appears once.
        if (slot < 0 || std::find(slots.begin(), slots.end(), slot) != slots.end()) continue;
        const CGraphSeries* series = plot.GetSeries(slot);
        if (!series || !series->Channel().ReadFromLoggerChannel()) continue;
        // Paths are canonicalised and then compared with case folded, so different spellings of
        // one folder still match.
        if (EqualFolded(FileSetPrefix(CanonicalEntryPath(series->Channel().dataPath)), prefix)) slots.push_back(slot);
    }
    return slots;
}

bool ActiveRegionFlagged(const PlotState& plot, int32_t regionStart, int32_t regionEnd, uint16_t flagValue)
{
    const CGraphSeries* active = plot.GetSeries(-1);
    // False without an active series, without known file timing, or when the region holds no file
    // samples.
    const std::optional<FileSampleTiming> timing = active ? FileSampleTimingOf(*active) : std::nullopt;
    if (!timing) return false;
    const auto range = FileSamplesInRegion(*timing, regionStart, regionEnd);
    return range && AnyFlagSet(active->Values().status, *range, flagValue);
}

std::optional<std::vector<int>> FlagRegion(const PlotState& plot, const std::vector<int>& slots, int32_t regionStart,
                                           int32_t regionEnd, uint16_t flagValue, bool set, const CWordTable& words,
                                           IPrompts& prompts, const StagedWriteCalls& calls)
{
    const CGraphSeries* active = plot.GetSeries(-1);
    // No active series is not an error: an empty list of changed slots comes back.
    if (!active) return std::vector<int>();
    // A channel shown in several slots is written once, with what all of them ask.
    std::vector<ChannelChange> channels;
    std::vector<std::pair<int, size_t>> slotChannels;  // in the order given
    for (int slot : slots) {
        const CGraphSeries* series = plot.GetSeries(slot);
        if (!series) continue;
        const std::optional<FileSampleTiming> timing = FileSampleTimingOf(*series);
        // One series with unknown timing aborts the whole request before anything is staged.
        if (!timing) {
            prompts.Error(FormatText(words.GetText(kUnknownTimingWord), {series->Values().name}), "Error");
            return std::nullopt;
        }
        const auto range = FileSamplesInRegion(*timing, regionStart, regionEnd);
        // A region that covers no file samples of this series leaves its slot out.
        if (!range) continue;
        const std::string dataPath = CanonicalEntryPath(series->Channel().dataPath);
        auto channel = std::find_if(channels.begin(), channels.end(),
                                    [&](const ChannelChange& c) { return EqualFolded(c.dataPath, dataPath); });
        if (channel == channels.end()) {
            channels.push_back({dataPath, timing->count, {}, series->Values().name});
            // The channel's index is stored rather than the iterator, because later push_back
            // calls can move the vector.
            channel = channels.end() - 1;
        } else if (channel->sampleCount != timing->count) {
            // Read from the file at another length: its flags cannot serve both.
            prompts.Error(FormatText(words.GetText(kCountMismatchWord),
                                     {series->Values().name, channel->sampleCount, timing->count}),
                          "Error");
            // The slot is skipped but the channel is still written for the slots that matched it.
            continue;
        }
        channel->ranges.push_back(*range);
        slotChannels.emplace_back(slot, size_t(channel - channels.begin()));
    }

    // The staged set lives in the folder of the active series' data path as given, not the
    // canonical path.
    CStagedFileSet staged(std::filesystem::path(active->Channel().dataPath).parent_path().string(), calls);
    bool written = false;
    for (ChannelChange& channel : channels) {
        const FlagWriteResult result =
            ApplyFlags(channel.dataPath, channel.sampleCount, channel.ranges, flagValue, set, staged);
        if (result.result == FlagWriteResult::statusUnreadable) {
            prompts.Error(FormatText(words.GetText(kStatusUnreadableWord), {channel.name}) + "\n" +
                              DamagedFileLine(result.damage, words),
                          "Error");
            // Returning here skips Commit, so nothing staged in this set is written.
            return std::nullopt;
        }
        if (result.result == FlagWriteResult::countMismatch) {
            prompts.Error(FormatText(words.GetText(kCountMismatchWord),
                                     {channel.name, result.statusCount, channel.sampleCount}),
                          "Error");
            continue;
        }
        // A notStaged result also counts as written: ApplyFlags has recorded the failure on the
        // set, so Commit below fails and reports it.
        written = true;
        channel.staged = result.result == FlagWriteResult::staged;
    }
    // When every channel was left out, nothing is committed and the empty list of changed slots is
    // returned.
    if (written && !staged.Commit()) {
        const std::string reason = FileErrorText(staged.Error(), staged.FailedPath(), words);
        prompts.Error(FormatText(words.GetText(kNotWrittenWord), {staged.FailedPath(), reason}), "Error");
        return std::nullopt;
    }
    std::vector<int> changed;
    // Slots come back in the order given, and only those whose channel was staged.
    for (const auto& [slot, channel] : slotChannels)
        if (channels[channel].staged) changed.push_back(slot);
    return changed;
}
