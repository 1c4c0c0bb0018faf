#pragma once
// The kind of a logger data file named without its header letter, from its header's records.
#include <cstdint>
#include <string>

// 0x13 logger data, 0x14 logger data whose file name begins with the letter A, 0x15
// high-rate data. `path` gains the first four characters of the found header's extension.
// A missing or unreadable header gives 0x13.
int32_t DetectDataFileKind(std::string& path);
