/*
 * Parses and runs start-mode command lines: each mode number fixes how many arguments it needs and
 * which argument positions go into the load request handed to the target. Arguments are checked as
 * path parts before they become folder or file names, dates are read in the settings' date order,
 * and after each load the target's active table is rebuilt. Mode 11 reads a command file whose
 * lines are split, given a mode by the injected parser and run the same way, with nesting depth
 * and the number of files read capped for each RunCommandLine call.
 */
#include "shell/commands/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/time/DateText.h"

namespace {

constexpr size_t kLineRead = 299;
constexpr size_t kSiteCodeWidth = 7;
constexpr size_t kCodeWidth = 19;
constexpr size_t kFileNameWidth = 12;

// Arguments each mode needs, counting the program's name.
size_t ArgumentsNeeded(uint8_t mode)
{
    // Zero marks a mode that never runs, so modes 0 and 7 and every mode from 17 up are refused by
    // CommandCanRun.
    static const size_t needed[17] = {0, 9, 7, 10, 12, 11, 13, 0, 8, 6, 7, 3, 2, 13, 11, 12, 4};
    return mode < 17 ? needed[mode] : 0;
}

// A leading integer as "%d" reads it; 0 when there is none.
int32_t Integer(const std::string& text)
{
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return 0;
    // from_chars takes a minus sign but not a plus, so a plus is stepped over; text that is not a
    // number leaves value at 0, and "12abc" gives 12.
    if (text[at] == '+') ++at;
    int32_t value = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}

// A leading decimal number in the C locale; 0 when there is none.
double Number(const std::string& text)
{
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return 0;
    if (text[at] == '+') ++at;
    double value = 0;
    // Same sign handling as Integer; from_chars ignores the locale, so "2.5" reads as 2.5 even
    // where the decimal separator is a comma.
    std::from_chars(text.data() + at, text.data() + text.size(), value, std::chars_format::general);
    return value;
}

}  // namespace

bool CommandCanRun(uint8_t mode, size_t argumentCount)
{
    return ArgumentsNeeded(mode) != 0 && argumentCount >= ArgumentsNeeded(mode);
}

std::string FileSetBaseName(const std::string& name)
{
    const size_t dot = name.find('.');
    // Only a single extension of a dot, two digits and a letter is cut: "DATA.12A" gives "DATA",
    // while "DATA.TXT" and names whose first dot is not four characters from the end are kept.
    if (dot == std::string::npos || name.size() - dot != 4) return name;
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    return digit(name[dot + 1]) && digit(name[dot + 2]) && letter(name[dot + 3]) ? name.substr(0, dot) : name;
}

bool IsSafePathPart(const std::string& part, size_t width)
{
    return !part.empty() && part.size() <= width && part.find_first_of("/\\") == std::string::npos &&
           part.find("..") == std::string::npos;
}

std::vector<std::string> SplitCommandLine(std::string text)
{
    // The whole line is upper-cased first, so the program name matches in any case and every
    // argument reaches the modes in capitals.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    size_t start = text.find("TARNEL32.EXE");
    if (start == std::string::npos) start = text.find("TARNEL16.EXE");
    if (start == std::string::npos) return {};
    std::vector<std::string> arguments;
    // Words before the program name are dropped and runs of spaces count as one: "go tarnel32.exe
    // 5  x" gives {"TARNEL32.EXE", "5", "X"}.
    for (size_t at = start; at < text.size();) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        arguments.push_back(text.substr(at, end - at));
        size_t next = text.find_first_not_of(' ', end);
        at = next == std::string::npos ? text.size() : next;
    }
    return arguments;
}

std::vector<std::string> ReadCommandFileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string resolved = ResolveExistingPath(path);
    if (!RegularFileExists(resolved)) return lines;
    CSafeStdioFile file;
    if (!file.Open(resolved, modeRead | shareDenyNone | typeBinary)) return lines;
    std::vector<uint8_t> bytes;
    if (!file.ReadAll(bytes)) return lines;
    std::string text(bytes.begin(), bytes.end());
    // Text mode: CR before LF goes.
    std::string plain;
    // A lone CR, or one as the last character, is kept.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    size_t at = 0;
    while (at < plain.size()) {
        size_t lineEnd = plain.find('\n', at);
        // At most kLineRead characters are taken at a time, so a line of 700 characters comes back
        // as pieces of 299, 299 and 102; a newline right after a full piece yields an empty line,
        // and a final line without a newline is still returned.
        size_t pieceEnd = std::min(at + kLineRead, plain.size());
        if (lineEnd != std::string::npos && lineEnd < pieceEnd) {
            lines.push_back(plain.substr(at, lineEnd - at));
            at = lineEnd + 1;
        } else {
            lines.push_back(plain.substr(at, pieceEnd - at));
            at = pieceEnd;
        }
    }
    return lines;
}

CCommandLineRunner::CCommandLineRunner(ICommandLineTarget& target, CommandLineSettings settings, ModeParser parser)
    : target_(target), settings_(std::move(settings)), parser_(std::move(parser))
{
}

std::string CCommandLineRunner::SiteCodeOfParts(const std::string& first, const std::string& second) const
{
    return settings_.formatSiteCode ? settings_.formatSiteCode(first, second) : first + second;
}

int32_t CCommandLineRunner::Date(const std::string& text) const { return ParseDateText(text, settings_.dateOrder); }

void CCommandLineRunner::RunCommandLine(uint8_t mode, const std::vector<std::string>& arguments)
{
    // Resets the per-call counters so each command line gets its own limits and its own single
    // depth report.
    depthReported_ = false;
    filesRead_ = 0;
    Run(mode, arguments, 0);
}

void CCommandLineRunner::RunCommandFile(const std::string& path, int depth)
{
    // The file count rises only when the depth is within limit; once either limit is hit the
    // target is told once per RunCommandLine and the file is not read.
    if (depth > kMaxCommandFileDepth || ++filesRead_ > kMaxCommandFiles) {
        if (!depthReported_) target_.ReportCommandFileDepth();
        depthReported_ = true;
        return;
    }
    for (const std::string& line : ReadCommandFileLines(path)) {
        std::vector<std::string> arguments = SplitCommandLine(line);
        // Each line runs at the same depth; only a mode 11 inside it goes one deeper.
        Run(parser_(arguments), arguments, depth);
    }
}

void CCommandLineRunner::Run(uint8_t mode, const std::vector<std::string>& a, int depth)
{
    // Every index used below lies within the count CommandCanRun has just checked for the mode.
    if (!CommandCanRun(mode, a.size())) return;
    auto overridesAt = [&](size_t first, bool seriesFactorLast) {
        LoadOverrides o;
        o.i1 = Integer(a[first]);
        o.i2 = Integer(a[first + 1]);
        o.n1 = Number(a[first + 2]);
        o.scaleLimit = settings_.defaultScaleLimit;
        if (seriesFactorLast) {  // N1, N2, N3: N3 is the series factor
            o.n2 = Number(a[first + 3]);
            o.seriesFactor = Number(a[first + 4]);
        } else {  // N1, N2: N2 is the series factor
            // With only two numbers given, n2 is fixed at 1.0 and the second number becomes the
            // series factor.
            o.n2 = 1.0;
            o.seriesFactor = Number(a[first + 3]);
        }
        return o;
    };
    auto functionLoad = [&](std::optional<std::string> group, size_t setAt, size_t dateAt, size_t countAt,
                            size_t overridesFrom) -> std::optional<PeriodLoad> {
        PeriodLoad load;
        if (group) {
            if (!IsSafePathPart(*group, kCodeWidth)) return std::nullopt;
            load.folder = settings_.functionFolder + "/F" + *group;
        }
        load.code = a[setAt];
        if (!IsSafePathPart(load.code, kCodeWidth)) return std::nullopt;
        // The period type is fixed at 6 here; the set loads below read it from the line.
        load.periodType = 6;
        load.count = Integer(a[countAt]);
        load.referenceDate = Date(a[dateAt]);
        load.dataKinds = settings_.dataKinds;
        load.overrides = overridesAt(overridesFrom, false);
        return load;
    };
    // Modes 9, 10, 14 and 15: a function data set for a period type.
    auto setLoad = [&](bool grouped, bool withOverrides) -> std::optional<PeriodLoad> {
        size_t at = grouped ? 3 : 2;
        PeriodLoad load;
        if (grouped) {
            if (!IsSafePathPart(a[2], kCodeWidth)) return std::nullopt;
            load.folder = settings_.functionFolder + "/F" + a[2];
        }
        load.code = a[at];
        if (!IsSafePathPart(load.code, kCodeWidth)) return std::nullopt;
        load.periodType = Integer(a[at + 1]);
        load.count = Integer(a[at + 2]);
        load.referenceDate = Date(a[at + 3]);
        load.dataKinds = settings_.dataKinds;
        load.listMissing = true;
        if (withOverrides) load.overrides = overridesAt(at + 4, true);
        return load;
    };

    switch (mode) {
    case 1: {
        // A four-character code is split into halves for the site code formatter, e.g. "AB12"
        // becomes SiteCodeOfParts("AB", "12"); any other length is used as given.
        std::string code = a[2].size() == 4 ? SiteCodeOfParts(a[2].substr(0, 2), a[2].substr(2, 2)) : a[2];
        if (!IsSafePathPart(code, kCodeWidth)) return;
        int channel = Integer(a[3]);
        // A date and time beyond the 32-bit seconds load nothing.
        const int64_t start = int64_t(Date(a[5])) + ParseTimeText(a[4]);
        const int64_t end = int64_t(Date(a[7])) + ParseTimeText(a[6]);
        if (start != int32_t(start) || end != int32_t(end)) return;
        // Channels on the line count from 1 and are passed counting from 0; 0 or a negative
        // channel passes unchanged.
        SitePeriodLoad load{settings_.dataFolder, code, channel > 0 ? channel - 1 : channel, int32_t(start),
                            int32_t(end), settings_.dataKinds};
        target_.LoadSitePeriod(load);
        break;
    }
    case 3:
    case 5: {
        bool grouped = mode == 5;
        size_t at = grouped ? 3 : 2;
        // In mode 5 the group at a[2] shifts every later position by one: mode 3 reads code a[2],
        // date a[3], count a[4] and overrides from a[5].
        auto load = functionLoad(grouped ? std::optional<std::string>(a[2]) : std::nullopt, at, at + 1, at + 2, at + 3);
        if (!load) return;
        target_.LoadSiteData(*load);
        break;
    }
    case 4:
    case 6: {
        bool grouped = mode == 6;
        size_t at = grouped ? 3 : 2;
        // Two shift numbers sit between code and date: mode 4 reads code a[2], shift a[3] and
        // a[4], date a[5], count a[6] and overrides from a[7].
        auto load = functionLoad(grouped ? std::optional<std::string>(a[2]) : std::nullopt, at, at + 3, at + 4, at + 5);
        if (!load) return;
        target_.LoadSiteData(*load);
        target_.LoadSiteData(*load);
        target_.ShiftActiveSeries(Number(a[at + 1]), Number(a[at + 2]));
        break;
    }
    case 8:
    case 13: {
        std::string code = SiteCodeOfParts(a[2], a[3]);
        if (!IsSafePathPart(code, kCodeWidth)) return;
        PeriodLoad load;
        load.code = code;
        // The channel is passed as written, without the one-based shift of mode 1.
        load.channel = Integer(a[4]);
        load.periodType = Integer(a[5]);
        load.count = Integer(a[6]);
        load.referenceDate = Date(a[7]);
        load.dataKinds = settings_.dataKinds;
        load.listMissing = true;
        if (mode == 13) load.overrides = overridesAt(8, true);
        target_.LoadDataFile(load);
        break;
    }
    case 9:
    case 10:
    case 14:
    case 15: {
        // Modes 10 and 15 carry the group folder; 14 and 15 read five override values after the
        // date, the last one the series factor.
        auto load = setLoad(mode == 10 || mode == 15, mode >= 14);
        if (!load) return;
        target_.LoadSiteData(*load);
        break;
    }
    case 11:
        RunCommandFile(a[2], depth + 1);
        // Returns rather than breaks: the command file's own lines already rebuilt the table after
        // each of their loads.
        return;
    case 16: {
        const std::string& site = a[2];
        const std::string& file = a[3];
        // The site must be exactly kSiteCodeWidth characters, as the zone below is cut from it.
        if (site.size() != kSiteCodeWidth || !IsSafePathPart(site, kSiteCodeWidth) ||
            !IsSafePathPart(file, kFileNameWidth))
            return;
        std::string zone = site;
        // Characters from siteCodeFirstWidth on become underscores: with width 3, "ABC1234" gives
        // zone "ABC____" and path dataFolder/RABC____/RABC1234/ followed by the file's base name.
        for (size_t i = std::min(settings_.siteCodeFirstWidth, kSiteCodeWidth); i < kSiteCodeWidth; ++i) zone[i] = '_';
        std::string path = settings_.dataFolder + "/R" + zone + "/R" + site + "/" + FileSetBaseName(file);
        std::optional<int> channel;
        // A fifth argument gives the channel; without it the target gets no channel.
        if (a.size() > 4) channel = Integer(a[4]);
        target_.OpenFileInWindow(path, channel);
        return;
    }
    default:
        return;
    }
    // Reached only after a load was handed to the target; refused arguments return before this.
    target_.RebuildActiveTable();
}
