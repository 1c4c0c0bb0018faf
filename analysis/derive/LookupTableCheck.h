#pragma once
// Whether a lookup table named in Derive Graph can be used: its name is a table's name as it
// stands (never cut to fit) and its name record reads.
#include <string>

class CWordTable;
class IPrompts;

// The table's description, its 30-byte name record; false, leaving it empty, when the name is
// no table's or the record cannot be read.
bool ReadLookupDescription(const std::string& dataFolder, const std::string& name, std::string& description);
// False after word 1177 with the name when the table cannot be used, or after word 1560 when
// no table is named.
bool CheckLookupTable(const std::string& dataFolder, const std::string& name, const CWordTable& words,
                      IPrompts& prompts);
