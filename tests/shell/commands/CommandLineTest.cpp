/*
 * Checks how a raw command line is split, and how CCommandLineRunner turns each start mode's
 * arguments into calls on a recording target. SplitCommandLine upper-cases the line and starts
 * from the program name; TestMode maps the first argument to a mode, and the runner reads the
 * remaining arguments by that mode's layout. Each target call appends a short text to one log, so
 * a whole run is compared as a single string. Command files are read line by line and each line
 * runs as its own command line, within a nesting-depth limit and a limit on files per run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "shell/commands/CommandLine.h"
#include "support/TempDir.h"

namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLineTest, UpperCasesAndSplitsFromTheProgramName)
{
    struct Case {
        std::string line;
        Args expected;
    };
    // Trailing and repeated spaces are dropped and a path before the program name is cut off.
    // Another program's name, or an empty line, gives no arguments at all.
    for (const Case& c : {
             Case{"c:\\prog\\tarnel32.exe 9 zone1 6 7 01/02/2025", {"TARNEL32.EXE", "9", "ZONE1", "6", "7", "01/02/2025"}},
             Case{"TARNEL16.EXE   15  1001001 d0000002   ", {"TARNEL16.EXE", "15", "1001001", "D0000002"}},
             Case{"tarnel32.exe", {"TARNEL32.EXE"}},
             Case{"other.exe 9 zone1", {}},
             Case{"", {}},
         }) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommandLine(c.line), c.expected);
    }
}

// Records what the command line asks of the main frame.
class RecordingTarget : public ICommandLineTarget {
public:
    // Logs the folder, site code, channel, start and end seconds, and data kinds of a period load.
    void LoadSitePeriod(const SitePeriodLoad& l) override
    {
        log << "period " << l.folder << " " << l.siteCode << " ch" << l.channel << " " << l.start << "-" << l.end
            << " k" << l.dataKinds << ";";
    }
    void LoadSiteData(const PeriodLoad& l) override { log << "set " << Describe(l) << ";"; }
    void LoadDataFile(const PeriodLoad& l) override { log << "file " << Describe(l) << ";"; }
    void OpenFileInWindow(const std::string& path, std::optional<int> channel) override
    {
        // The channel is written only when one was given, so an absent channel and channel 0 log
        // differently.
        log << "open " << path << (channel ? " ch" + std::to_string(*channel) : std::string()) << ";";
    }
    void ShiftActiveSeries(double a, double b) override { log << "shift " << a << " " << b << ";"; }
    void RebuildActiveTable() override { log << "table;"; }
    void ReportCommandFileDepth() override { log << "too deep;"; }

    // Writes a load's fields in a fixed order. The folder appears only when present, the word
    // missing only when listMissing is set, and the six override values only when overrides exist.
    static std::string Describe(const PeriodLoad& l)
    {
        std::ostringstream out;
        out << (l.folder ? *l.folder + " " : std::string()) << l.code << " ch" << l.channel << " p" << l.periodType
            << " n" << l.count << " d" << l.referenceDate << (l.listMissing ? " missing" : "");
        if (l.overrides)
            out << " o" << l.overrides->i1 << "," << l.overrides->i2 << "," << l.overrides->n1 << "," << l.overrides->n2
                << "," << l.overrides->scaleLimit << "," << l.overrides->seriesFactor;
        return out.str();
    }
    std::ostringstream log;
};

// The first argument picks the mode as the start-mode table does, enough for these tests.
uint8_t TestMode(const Args& a)
{
    // With no argument after the program name the mode is 0.
    if (a.size() < 2) return 0;
    int first = std::atoi(a[1].c_str());
    // Arguments 7 to 15 map to one more than their value, so "7" gives mode 8 and "15" gives 16.
    // Any other value is the mode itself, including text that atoi reads as 0.
    return first == 7 || (first >= 8 && first <= 15) ? uint8_t(first + 1) : uint8_t(first);
}

class CommandLineRunnerTest : public ::testing::Test {
protected:
    // Settings shared by the runner tests: the data folder and function folder that expected paths
    // start with, a data-kinds value that shows up as k3, a default scale limit that appears as
    // the fifth override value 500, and a site-code formatter that joins its two parts with an
    // underscore.
    CommandLineSettings Settings(int dateOrder)
    {
        CommandLineSettings s;
        s.dataFolder = "/data";
        s.functionFolder = "/data/FUNC";
        s.dateOrder = dateOrder;
        s.dataKinds = 3;
        s.defaultScaleLimit = 500;
        s.formatSiteCode = [](const std::string& a, const std::string& b) { return a + "_" + b; };
        return s;
    }
    // Runs one line through a fresh target and runner, so each call returns only that line's log.
    // dateOrder defaults to 3, the day-first order.
    std::string Run(const std::string& line, int dateOrder = 3)
    {
        RecordingTarget target;
        CCommandLineRunner runner(target, Settings(dateOrder), TestMode);
        Args args = SplitCommandLine(line);
        runner.RunCommandLine(TestMode(args), args);
        return target.log.str();
    }
};

TEST_F(CommandLineRunnerTest, EachModeReadsItsArguments)
{
    struct Case {
        std::string line;
        std::string log;
    };
    // 01/02/2025 in order 3 is 1 February 2025: 1738368000.
    for (const Case& c : {
             // In this mode 1 case the start, 06:00:00 on 1 February, adds 21600 s to 1738368000,
             // giving 1738389600. The end, 18:30:15 on 2 February, adds 86400 + 66615, giving
             // 1738521015. The code AB12 comes out of the formatter as AB_12, while the
             // seven-digit code is logged unchanged.
             Case{"tarnel32.exe 1 AB12 3 06:00:00 01/02/2025 18:30:15 02/02/2025 x",
                  "period /data AB_12 ch2 1738389600-1738521015 k3;table;"},
             Case{"tarnel32.exe 1 1001001 0 00:00:00 01/02/2025 00:00:00 01/02/2025 x",
                  "period /data 1001001 ch0 1738368000-1738368000 k3;table;"},
             // A time that carries the seconds past 32 bits loads nothing.
             Case{"tarnel32.exe 1 AB12 3 99:99:99 19/01/2038 00:00:00 02/02/2025 x", ""},
             Case{"tarnel32.exe 3 zone1 01/02/2025 7 10 20 1.5 2.5 x",
                  "set ZONE1 ch0 p6 n7 d1738368000 o10,20,1.5,1,500,2.5;table;"},
             Case{"tarnel32.exe 4 zone1 0 40 01/02/2025 7 1 2 3 4 x",
                  "set ZONE1 ch0 p6 n7 d1738368000 o1,2,3,1,500,4;set ZONE1 ch0 p6 n7 d1738368000 o1,2,3,1,500,4;"
                  "shift 0 40;table;"},
             Case{"tarnel32.exe 5 grp zone1 01/02/2025 7 1 2 3 4 x",
                  "set /data/FUNC/FGRP ZONE1 ch0 p6 n7 d1738368000 o1,2,3,1,500,4;table;"},
             Case{"tarnel32.exe 7 10 01001 -1 2 14 01/02/2025",
                  "file 10_01001 ch-1 p2 n14 d1738368000 missing;table;"},
             Case{"tarnel32.exe 8 zone1 1 7 01/02/2025", "set ZONE1 ch0 p1 n7 d1738368000 missing;table;"},
             Case{"tarnel32.exe 9 grp zone1 1 7 01/02/2025",
                  "set /data/FUNC/FGRP ZONE1 ch0 p1 n7 d1738368000 missing;table;"},
             Case{"tarnel32.exe 12 10 01001 0 2 14 01/02/2025 5 6 0.5 0.25 2",
                  "file 10_01001 ch0 p2 n14 d1738368000 missing o5,6,0.5,0.25,500,2;table;"},
             Case{"tarnel32.exe 13 zone1 1 7 01/02/2025 5 6 0.5 0.25 2",
                  "set ZONE1 ch0 p1 n7 d1738368000 missing o5,6,0.5,0.25,500,2;table;"},
             Case{"tarnel32.exe 15 1001001 d0000002", "open /data/R10_____/R1001001/D0000002;"},
             Case{"tarnel32.exe 15 1001001 d0000002 3", "open /data/R10_____/R1001001/D0000002 ch3;"},
             // A file of the set, as a user copies it from a folder listing, names the set.
             Case{"tarnel32.exe 15 1001001 A0004001.02H", "open /data/R10_____/R1001001/A0004001;"},
             Case{"tarnel32.exe 15 1001001 a0004001.01d 2", "open /data/R10_____/R1001001/A0004001 ch2;"},
             Case{"tarnel32.exe 15 1001001 notes.txt", "open /data/R10_____/R1001001/NOTES.TXT;"},
             Case{"tarnel32.exe 15 100100 d0000002", ""},       // a site code not of seven characters
             Case{"tarnel32.exe 15 1001001 ../passwd", ""},     // no way out of the site folder
             Case{"tarnel32.exe 8 ../../etc 1 7 01/02/2025", ""},
             Case{"tarnel32.exe 2 1001001 1 2 3 4", ""},
             Case{"tarnel32.exe 8 zone1 x 7 01/02/2025", "set ZONE1 ch0 p0 n7 d1738368000 missing;table;"},
         }) {
        // Mode 4 expects two identical set loads, then a shift by its second and third arguments,
        // 0 and 40, before the table rebuild. The load modes end with a table rebuild; mode 15
        // opens do not.
        SCOPED_TRACE(c.line);
        // Mode 15 expects a path built from the data folder and the seven-character site code. A
        // file of a set loses its extension, while another name keeps its extension, upper-cased
        // by the split. A code of another length, a name climbing out with .., and mode 2 with
        // these arguments load nothing; a non-numeric period type is logged as p0.
        EXPECT_EQ(Run(c.line), c.log);
    }
    // Dates follow the configured order: 02/01/2025 is 1 February in month-first order.
    EXPECT_EQ(Run("tarnel32.exe 8 zone1 1 7 02/01/2025", 4), "set ZONE1 ch0 p1 n7 d1738368000 missing;table;");
}

TEST_F(CommandLineRunnerTest, TooFewArgumentsRunNothing)
{
    RecordingTarget target;
    CCommandLineRunner runner(target, Settings(3), TestMode);
    // Mode 9 is what TestMode gives for "8", and mode 16 what it gives for "15"; with too few
    // arguments after the mode, neither reaches the target.
    runner.RunCommandLine(9, {"TARNEL32.EXE", "8", "ZONE1"});
    runner.RunCommandLine(16, {"TARNEL32.EXE", "15"});
    EXPECT_EQ(target.log.str(), "");
}

TEST_F(CommandLineRunnerTest, CommandFilesRunEachLine)
{
    TempDir dir;
    // Two 35-character commands around 264 spaces make 334 characters, long enough for the reader
    // to split the line in two.
    std::string longLine = "tarnel32.exe 8 zone1 1 7 01/02/2025" + std::string(264, ' ') + "tarnel32.exe 8 zone2 1 7 01/02/2025";
    ASSERT_EQ(longLine.size(), 334u);
    std::string file = "tarnel32.exe 8 zone1 1 7 01/02/2025\r\n"
                       "\r\n"
                       "tarnel32.exe 15 1001001 d0000002\r\n" +
                       longLine + "\r\n";
    dir.WriteBytes("cmds.txt", std::vector<uint8_t>(file.begin(), file.end()));
    // The five lines are the first command, the empty line, the open, and the two halves of the
    // long line; the empty line adds nothing to the log below.
    EXPECT_EQ(ReadCommandFileLines(dir / "cmds.txt").size(), 5u);  // the long line is read as two
    EXPECT_EQ(Run("tarnel32.exe 10 " + dir / "cmds.txt"),
              "set ZONE1 ch0 p1 n7 d1738368000 missing;table;"
              "open /data/R10_____/R1001001/D0000002;"
              "set ZONE1 ch0 p1 n7 d1738368000 missing;table;"
              "set ZONE2 ch0 p1 n7 d1738368000 missing;table;");

    // A file that calls itself stops at the nesting limit, reported once.
    std::string self = "tarnel32.exe 10 " + dir / "self.txt" + "\r\ntarnel32.exe 8 zone1 1 7 01/02/2025\r\n";
    dir.WriteBytes("self.txt", std::vector<uint8_t>(self.begin(), self.end()));
    std::string log = Run("tarnel32.exe 10 " + dir / "self.txt");
    // find and rfind agree only when the text appears at most once.
    EXPECT_EQ(log.find("too deep;"), log.rfind("too deep;"));
    size_t loads = 0;
    for (size_t at = log.find("set "); at != std::string::npos; at = log.find("set ", at + 1)) ++loads;
    // Each level that reads self.txt runs its load line once, so the number of loads equals the
    // depth limit.
    EXPECT_EQ(loads, size_t(CCommandLineRunner::kMaxCommandFileDepth));
    // A command file that does not exist runs nothing and reports nothing.
    EXPECT_EQ(Run("tarnel32.exe 10 " + dir / "missing.txt"), "");

    // A file that calls itself twice would read 2^8 files; a run reads at most 64.
    std::string twice = "tarnel32.exe 10 " + dir / "twice.txt" + "\r\ntarnel32.exe 10 " + dir / "twice.txt" +
                        "\r\ntarnel32.exe 8 zone1 1 7 01/02/2025\r\n";
    dir.WriteBytes("twice.txt", std::vector<uint8_t>(twice.begin(), twice.end()));
    log = Run("tarnel32.exe 10 " + dir / "twice.txt");
    EXPECT_EQ(log.find("too deep;"), log.rfind("too deep;"));
    loads = 0;
    for (size_t at = log.find("set "); at != std::string::npos; at = log.find("set ", at + 1)) ++loads;
    // Past the per-run file limit no further file is read, so the number of loads equals
    // kMaxCommandFiles.
    EXPECT_EQ(loads, size_t(CCommandLineRunner::kMaxCommandFiles));
}

}  // namespace
