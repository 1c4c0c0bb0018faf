#pragma once
// The start mode named by the program's arguments.
#include <cstdint>
#include <string>
#include <vector>

using CommandLineMode = uint8_t;

enum : CommandLineMode {
    modeInteractive = 0,
    modeEditData = 7,
    modeProfileExport = 12,
    modeProduction = 0xFF,
};

// Arguments count from 0, the program. Too few arguments for the mode, or a first argument
// the table does not name, give 0.
CommandLineMode ParseCommandLineMode(const std::vector<std::string>& arguments);

// The main window's caption: the program word, a blank and the version, with "NY" appended
// when the logger-parameter library's version names it.
std::string MainFrameCaption(const std::string& programWord, const std::string& loggerLibraryVersion);
