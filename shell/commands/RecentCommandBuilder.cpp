/*
 * Builds one recent-command entry from a data request by kind. Function sets and groups give
 * command 8 or 9, sites command 7 and single files command 15, each with a display text and a
 * period text from the word table. Relative periods are rewritten in the returned request to count
 * 1 and kRelativePeriodDate. Afterwards a site code, when there is one, sets the entry's code, and
 * a successful site lookup sets its logger type and name.
 */
#include "shell/commands/RecentCommandBuilder.h"

#include <filesystem>

#include "datastore/time/DateText.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

// Codes are cut to 19 characters. A single file name gives its last 8 characters, of which the
// first 5 are shown.
constexpr size_t kCodeTextLimit = 19;
constexpr size_t kSingleFileName = 8;
constexpr size_t kSingleFileShown = 5;
constexpr size_t kSiteCodeWidth = 7;

// The date of the command in the configured order, always Gregorian: a Farsi text would not
// read back.
std::string CommandDate(int32_t seconds, int order)
{
    int day = 0, month = 0, year = 0;
    // The year comes back counted from 1900, hence the +1900 below.
    SecondsToDate(seconds, day, month, year);
    std::string text;
    FormatDate(year + 1900, month, day, text, order);
    return text;
}

// The period text; relative periods are recorded with count 1 and no date.
std::string PeriodText(DataRequest& request, int order, const CWordTable& words)
{
    // Types 0 to 5 are relative and each has its own word; type 7 keeps its count but loses its
    // date; any other type shows its count and reference date.
    static const int kRelativeWords[6] = {520, 523, 521, 524, 522, 525};
    int type = request.PeriodType();
    // For example, type 2 sets the count to 1 and the date to kRelativePeriodDate, and returns the
    // word at index 2 of the table.
    if (type >= 0 && type <= 5) {
        request.SetCount(1);
        request.SetReferenceDate(kRelativePeriodDate);
        return words.GetText(kRelativeWords[type]);
    }
    if (type == 7) {
        request.SetReferenceDate(kRelativePeriodDate);
        return FormatText(words.GetText(1423), {request.Count()});
    }
    std::string date;
    FormatDateText(request.ReferenceDate(), date, order);
    return FormatText(words.GetText(1424), {request.Count(), date});
}

}  // namespace

std::optional<RecentCommandRecord> BuildRecentCommand(DataRequestKind kind, const DataRequest& original,
                                                      const std::string& singleFilePath,
                                                      std::optional<int> singleFileChannel,
                                                      const RecentEntrySources& sources, const CWordTable& words)
{
    // The record starts as a copy of the request, and PeriodText changes only that copy.
    RecentCommandRecord record{RecentCommandEntry(), original};
    DataRequest& request = record.request;
    RecentCommandEntry& entry = record.entry;
    // Defaults are logger type 255 and a site entry. Set kinds clear the site flag, and a found
    // site sets both again.
    entry.SetLoggerType(255);
    entry.SetSite(true);
    std::string siteCode;
    std::string period;

    switch (kind) {
    case kKindFunctionSet:
    case kKindFunctionGroupSet: {
        bool grouped = kind == kKindFunctionGroupSet;
        std::string group = request.FirstText();
        std::string set = request.SecondText();
        period = PeriodText(request, sources.dateOrder, words);
        // The date is read after PeriodText, so a relative period records kRelativePeriodDate's
        // date.
        std::string date = CommandDate(request.ReferenceDate(), sources.dateOrder);
        if (grouped) {
            entry.SetCommand(FormatText("9 %s %s %d %d %s", {group, set, request.PeriodType(), request.Count(), date}));
            entry.SetDisplay(FormatText("(Fx) %s %s ", {group, set}) + period);
            entry.SetCode((group + " " + set).substr(0, kCodeTextLimit));
        } else {
            entry.SetCommand(FormatText("8 %s %d %d %s", {set, request.PeriodType(), request.Count(), date}));
            entry.SetDisplay(FormatText("(Fx) %s ", {set}) + period);
            entry.SetCode(set.substr(0, kCodeTextLimit));
        }
        entry.SetSite(false);
        if (sources.setTitle) entry.SetName(sources.setTitle(grouped ? group : std::string(), set));
        break;
    }
    case kKindSite:
    case kKindSiteAlike: {
        std::string first = request.FirstText();
        std::string second = request.SecondText();
        siteCode = first + second;
        period = PeriodText(request, sources.dateOrder, words);
        entry.SetCommand(FormatText("7 %s %s %d %d %d %s", {first, second, request.Channel(), request.PeriodType(),
                                                            request.Count(),
                                                            CommandDate(request.ReferenceDate(), sources.dateOrder)}));
        entry.SetDisplay(first + second + " " + period);
        break;
    }
    case kKindFile:
    case kKindFileAlike: {
        std::filesystem::path path(singleFilePath);
        std::string name = path.filename().string();
        std::string folder = path.parent_path().filename().string();
        // For "data/XAB12345/R0123456" the site code is "AB12345", the file "R0123456" and the
        // shown part "R0123"; a shorter name or folder makes no entry.
        if (name.size() < kSingleFileName || folder.size() < kSiteCodeWidth) return std::nullopt;
        std::string file = name.substr(name.size() - kSingleFileName);
        siteCode = folder.substr(folder.size() - kSiteCodeWidth);
        std::string shown = file.substr(0, kSingleFileShown);
        if (singleFileChannel) {
            entry.SetCommand(FormatText("15 %s %s %d", {siteCode, file, *singleFileChannel}));
            // The channel is shown counted from 1, so channel 0 reads as 1 while the command keeps
            // 0.
            period = FormatText("%s %s %d", {shown, words.GetText(386), *singleFileChannel + 1});
        } else {
            entry.SetCommand(FormatText("15 %s %s", {siteCode, file}));
            period = FormatText("%s %s", {shown, words.GetText(131)});
        }
        entry.SetDisplay(siteCode + " " + period);
        break;
    }
    default:
        return std::nullopt;
    }

    // Set kinds leave siteCode empty and keep their own code and name. Sites and files take the
    // lookup's type and name when the site is found.
    if (!siteCode.empty()) {
        entry.SetCode(siteCode.substr(0, kCodeTextLimit));
        if (sources.findSite) {
            if (auto site = sources.findSite(siteCode)) {
                entry.SetSite(true);
                entry.SetLoggerType(site->first);
                entry.SetName(site->second);
            }
        }
    }
    entry.SetPeriod(period);
    return record;
}
