// Command files: the lines as the executor reads them, split, parsed into a mode and run
// against a target that loads nothing. Input: the command file's bytes.
#include "fuzz/support/FuzzFiles.h"
#include "shell/commands/CommandLine.h"
#include "shell/frame/CommandLineMode.h"

namespace {

// Checks every load the lines ask for and loads nothing.
class CheckingTarget : public ICommandLineTarget {
public:
    void LoadSitePeriod(const SitePeriodLoad& load) override { FUZZ_CHECK(IsSafePathPart(load.siteCode, 19)); }
    void LoadSiteData(const PeriodLoad& load) override { CheckLoad(load); }
    void LoadDataFile(const PeriodLoad& load) override { CheckLoad(load); }
    void OpenFileInWindow(const std::string& path, std::optional<int>) override
    {
        FUZZ_CHECK(path.rfind("DATA/R", 0) == 0);
        FUZZ_CHECK(path.find("..") == std::string::npos);
    }
    void ShiftActiveSeries(double, double) override {}
    void RebuildActiveTable() override {}
    void ReportCommandFileDepth() override { FUZZ_CHECK(++depthReports == 1); }

    int depthReports = 0;

private:
    static void CheckLoad(const PeriodLoad& load)
    {
        FUZZ_CHECK(IsSafePathPart(load.code, 19));
        if (load.folder) FUZZ_CHECK(load.folder->find("..", 8) == std::string::npos);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const FuzzFolder& folder = FuzzFolder::Fresh();
    ScopedCurrentFolder current(folder.Path());
    if (!current.Entered()) return 0;
    folder.Write("COMMANDS.TXT", in.Rest());
    for (const std::string& line : ReadCommandFileLines("COMMANDS.TXT")) {
        // A line longer than the read is cut into pieces of 299 characters.
        FUZZ_CHECK(line.size() <= 299);
        const std::vector<std::string> arguments = SplitCommandLine(line);
        for (const std::string& argument : arguments) FUZZ_CHECK(!argument.empty() && argument.back() != ' ');
        CheckingTarget target;
        CommandLineSettings settings;
        settings.dataFolder = "DATA";
        settings.functionFolder = "FUNCTIONS";
        CCommandLineRunner runner(target, settings, ParseCommandLineMode);
        runner.RunCommandLine(ParseCommandLineMode(arguments), arguments);
    }
    return 0;
}
