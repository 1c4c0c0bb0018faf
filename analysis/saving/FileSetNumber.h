#pragma once
// The number of a new logger file set in a site folder: one above the newest number of its
// file letter among the header, data, status and annotation files (any letter case). A set
// never lands on files that are already there: the number is refused past 9999, and when any
// file of that letter and number is in the folder.
#include <string>

struct NewFileSetNumber {
    enum Result { free, usedUp, taken };
    Result result = free;
    int number = 0;          // the new number (also when refused)
    std::string takenPath;   // a file of the number that is in the way
};

NewFileSetNumber FindNewFileSetNumber(const std::string& folder, char fileLetter);
