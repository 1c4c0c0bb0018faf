#pragma once
// Writes records into a record file without leaving it half written: the records go into
// a copy of the file made in the same folder, which is then renamed over the old file.
#include <optional>
#include <string>

#include "datastore/records/RecordFile.h"

// Writes the list with the replace rule into a copy of the file (a new file when there is
// none) and renames the copy over it. The file gets `mode` when given, else keeps the mode
// of the old file (0644 for a new one). True when the file was replaced.
bool RewriteRecordFile(const std::string& path, RecordSetEntry* entries, std::optional<unsigned> mode);

// Writes a new file holding just the records of the list, in list order, and renames it over
// the old one, keeping the old file's mode. True when the file was replaced.
bool ReplaceRecordFile(const std::string& path, RecordSetEntry* entries);
