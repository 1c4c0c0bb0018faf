#pragma once
// Whole-file record writes with a chosen mode, for the settings files.
#include <optional>
#include <string>

#include "datastore/records/RecordFile.h"

// Writes the list with the replace rule into the file (a new file when there is none) through
// one replacing write. The file gets `mode` when given, else keeps the mode of the old file.
// True when the file was replaced; `error` (when given) receives the errno of a failure,
// EBADMSG for a damaged old file, which is left as it is.
bool RewriteRecordFile(const std::string& path, RecordSetEntry* entries, std::optional<unsigned> mode,
                       int* error = nullptr);

// Writes a new file holding just the records of the list, in list order, in place of the old
// one, keeping the old file's mode. True when the file was replaced.
bool ReplaceRecordFile(const std::string& path, RecordSetEntry* entries, int* error = nullptr);
