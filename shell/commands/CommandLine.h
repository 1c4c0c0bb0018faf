#pragma once
// The start-mode language: splitting a line into arguments, reading command files, and running
// a mode's arguments as loads of the main frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/opening/PeriodLoads.h"

// A line's arguments from the program's name on, the whole line upper-cased first. Empty when
// the line does not name the program ("TARNEL32.EXE", else "TARNEL16.EXE").
std::vector<std::string> SplitCommandLine(std::string text);

// The lines of a command file as the executor reads them: pieces of at most 299 characters
// counting the line break, which is dropped. Empty when the file cannot be opened.
std::vector<std::string> ReadCommandFileLines(const std::string& path);

// What the loads of the command line take from the configuration, read when they run.
struct CommandLineSettings {
    std::string dataFolder;
    std::string functionFolder;
    int dateOrder = 3;
    size_t siteCodeFirstWidth = 2;
    uint16_t dataKinds = 0;
    double defaultScaleLimit = 0;
    // Seven characters of a site code from its two parts.
    std::function<std::string(const std::string&, const std::string&)> formatSiteCode;
};

// The main frame's loads and the changes that follow them.
class ICommandLineTarget {
public:
    virtual ~ICommandLineTarget() = default;
    virtual void LoadSitePeriod(const SitePeriodLoad& load) = 0;
    virtual void LoadSiteData(const PeriodLoad& load) = 0;
    virtual void LoadDataFile(const PeriodLoad& load) = 0;
    // A single data file; with a channel, only that one.
    virtual void OpenFileInWindow(const std::string& path, std::optional<int> channel) = 0;
    // Takes `a` from every value of the active series and puts its lower limit line at `b`.
    virtual void ShiftActiveSeries(double a, double b) = 0;
    virtual void RebuildActiveTable() = 0;
    // A command file beyond the nesting limit or the number of files a run reads; reported once a run.
    virtual void ReportCommandFileDepth() = 0;
};

class CCommandLineRunner {
public:
    static constexpr int kMaxCommandFileDepth = 8;
    // Command files read in one run: files that call others several times would otherwise
    // multiply at every level of nesting.
    static constexpr int kMaxCommandFiles = 64;

    // Parses a line's arguments into its mode (0 for too few arguments or an unknown first one).
    using ModeParser = std::function<uint8_t(const std::vector<std::string>&)>;

    CCommandLineRunner(ICommandLineTarget& target, CommandLineSettings settings, ModeParser parser);

    void RunCommandLine(uint8_t mode, const std::vector<std::string>& arguments);

private:
    void Run(uint8_t mode, const std::vector<std::string>& arguments, int depth);
    void RunCommandFile(const std::string& path, int depth);
    std::string SiteCodeOfParts(const std::string& first, const std::string& second) const;
    int32_t Date(const std::string& text) const;

    ICommandLineTarget& target_;
    CommandLineSettings settings_;
    ModeParser parser_;
    bool depthReported_ = false;
    int filesRead_ = 0;
};

// A mode the runner knows, with as many arguments (the program's name counted) as it needs;
// a line that fails this runs nothing.
bool CommandCanRun(uint8_t mode, size_t argumentCount);

// A code, group or file name that becomes part of a path: no separator, no "..", not empty,
// at most `width` characters.
bool IsSafePathPart(const std::string& part, size_t width);
// The base name of a logger file set from the name of one of its files ("A0004001.02H" or
// ".01D": channel 2's header, channel 1's data); any other name as it stands.
std::string FileSetBaseName(const std::string& name);
