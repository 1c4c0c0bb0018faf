#pragma once
// Writes an edited channel configuration, category record and display record into a
// channel's header file.
#include <string>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/Units.h"

// C/1, 6/128 and C/2 replace their records in the header file of the data path (last letter
// 'H') in one write; every other record stays. False when the header file does not exist
// (ENOENT: none is created), is not a regular file (EISDIR for a folder, EPERM for the rest:
// it is left as it stands), is damaged (EBADMSG: it is left as it is) or the write fails;
// `error` (when given) receives the errno.
bool WriteTransducerRecords(const std::string& dataPath, const ChannelConfig& config,
                            const UnitCategoryRecord& category, const DisplayRecord& display, int* error = nullptr);
