#pragma once
// The settings file of the demo run: the program's own defaults, written into the folder the
// program runs in, so that a first start on the demo data finds its settings.
#include <string>

class CWordTable;
class IPrompts;

namespace demo {

// Writes "tessik.cfg" with every default into the current folder, as the program would build
// them when started there (data folder "<current folder>/DATA"). A settings file that is
// already there is kept as it stands. False with the reason when the file could not be written.
bool WriteDefaultSettings(const CWordTable& words, IPrompts& prompts, std::string& error);

}  // namespace demo
