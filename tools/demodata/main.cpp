// tarnel-demodata <folder>: writes the demo data folder.
// tarnel-demodata --settings <folder>: writes the default "tessik.cfg" into the folder the
// program runs in (its data folder is then <folder>/DATA), unless one is there.
#include <cstdio>
#include <filesystem>
#include <string>

#include "datastore/services/Prompts.h"
#include "datastore/words/ProgramWordFiles.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoSettings.h"

namespace {

// Enters folder first because the settings are written relative to the current folder; the word
// files are still loaded from the program folder.
int WriteSettings(const std::string& folder, const std::string& programFolder)
{
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    if (ec) {
        std::fprintf(stderr, "tarnel-demodata: cannot enter %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    CWordTable words(programFolder);
    words.Load(ProgramWordFiles());
    StderrPrompts prompts;
    std::string error;
    if (!demo::WriteDefaultSettings(words, prompts, error)) {
        std::fprintf(stderr, "tarnel-demodata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // --settings needs exactly one folder after it; any other argument count than 2, or three
    // arguments without --settings, prints the usage and returns 2.
    const bool settings = argc == 3 && std::string(argv[1]) == "--settings";
    if (argc != 2 && !settings) {
        std::fprintf(stderr, "usage: %s <data folder>\n       %s --settings <program folder>\n", argv[0], argv[0]);
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The executable's own folder, found through the /proc/self/exe link, supplies the word files
    // and the units files; if the link cannot be read, the current folder is used.
    const std::string programFolder = ec ? std::string(".") : self.parent_path().string();
    // Settings mode reads argv[2]; otherwise argv[1] is the data folder.
    if (settings) return WriteSettings(argv[2], programFolder);
    std::string error;
    if (!demo::WriteDemoDataFolder(argv[1], programFolder, error)) {
        std::fprintf(stderr, "tarnel-demodata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
