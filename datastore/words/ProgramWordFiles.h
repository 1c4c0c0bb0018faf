#pragma once
// The word files this program loads: the suite's general words 0 to 787 and the program's own
// from 788 on. resources/words/CMakeLists.txt compiles the English texts with the same ranges.
#include <vector>

#include "datastore/words/WordTable.h"

inline std::vector<CWordTable::LoadRequest> ProgramWordFiles()
{
    return {{"tarnelword", 788, 812}, {"gnrlword", 0, 788}};
}
