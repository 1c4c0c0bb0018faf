/*
 * Writes the three records that describe a channel's transducer into its header file in one
 * rewrite. The header name is resolved from the data path, and the records are copied into local
 * buffers that the entries point at. The three entries are chained so RewriteRecordFile replaces
 * them together.
 */
#include "graphs/datawindow/TransducerRecords.h"

#include <cerrno>

#include "datastore/channels/ChannelFiles.h"
#include "datastore/records/FileUtil.h"
#include "datastore/records/RecordFileRewrite.h"

bool WriteTransducerRecords(const std::string& dataPath, const ChannelConfig& config,
                            const UnitCategoryRecord& category, const DisplayRecord& display, int* error)
{
    // An empty data path skips Resolve, gives an empty header name and so ENOENT.
    const std::string header = dataPath.empty() ? std::string() : ChannelFiles::Resolve(dataPath).Header();
    if (header.empty() || !FileExists(header)) {
        if (error) *error = ENOENT;
        return false;
    }
    ChannelConfig c = config;
    UnitCategoryRecord n = category;
    DisplayRecord d = display;
    RecordSetEntry entries[3];
    entries[0] = {'C', 1, c.data(), 1, int(c.size())};
    entries[1] = {kUnitRecordType, kCategoryNameTag, n.data(), 1, int(n.size())};
    entries[2] = {'C', 2, d.data(), 1, int(d.size())};
    entries[0].next = &entries[1];
    entries[1].next = &entries[2];
    return RewriteRecordFile(header, entries, std::nullopt, error);
}
