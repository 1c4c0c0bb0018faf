/*
 * Picks the start mode from the first argument after the program together with the argument count,
 * and builds the main window's caption from the program version.
 */
#include "shell/frame/CommandLineMode.h"

#include <cstdlib>

#include "shell/help/ProgramVersion.h"

CommandLineMode ParseCommandLineMode(const std::vector<std::string>& arguments)
{
    struct Mode {
        int first;
        CommandLineMode mode;
        size_t needed;
    };
    // Each row gives a first-argument value, its mode and the argument count it needs, the program
    // included. For example, a first argument of 7 with at least 8 arguments gives mode 8, and
    // with fewer it gives interactive.
    static const Mode kModes[] = {{1, 1, 9},  {2, 2, 7},   {3, 3, 10},  {4, 4, 12},  {5, 5, 11},
                                  {6, 6, 13}, {7, 8, 8},   {8, 9, 6},   {9, 10, 7},  {10, 11, 3},
                                  {11, 12, 2}, {12, 13, 13}, {13, 14, 11}, {14, 15, 12}, {15, 16, 4}};
    if (arguments.size() < 2) return modeInteractive;
    // A non-numeric argument parses as 0, which no row names, so it gives interactive.
    const long first = std::strtol(arguments[1].c_str(), nullptr, 10);
    if (first == -1) {
        // After -1, a keyword chooses the mode: production, or edit followed by data; anything
        // else is interactive.
        if (arguments.size() >= 3 && arguments[2] == "production") return modeProduction;
        if (arguments.size() >= 4 && arguments[2] == "edit" && arguments[3] == "data") return modeEditData;
        return modeInteractive;
    }
    for (const Mode& m : kModes)
        if (m.first == first) return arguments.size() >= m.needed ? m.mode : CommandLineMode(modeInteractive);
    return modeInteractive;
}

std::string MainFrameCaption(const std::string& programWord, const std::string& loggerLibraryVersion)
{
    std::string version = GetProgramVersion();
    if (loggerLibraryVersion.find("NY") != std::string::npos) version += "NY";
    return programWord + " " + version;
}
