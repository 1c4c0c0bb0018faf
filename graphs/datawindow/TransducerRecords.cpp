#include "graphs/datawindow/TransducerRecords.h"

#include <filesystem>

#include "datastore/channels/ChannelFiles.h"
#include "datastore/records/RecordFile.h"

bool WriteTransducerRecords(const std::string& dataPath, const ChannelConfig& config,
                            const UnitCategoryRecord& category, const DisplayRecord& display)
{
    if (dataPath.empty()) return false;
    const std::string header = ChannelFiles::Resolve(dataPath).Header();
    std::error_code error;
    if (header.empty() || !std::filesystem::is_regular_file(header, error)) return false;
    ChannelConfig c = config;
    UnitCategoryRecord n = category;
    DisplayRecord d = display;
    RecordSetEntry entries[3];
    entries[0] = {'C', 1, c.data(), 1, int(c.size())};
    entries[1] = {kUnitRecordType, kCategoryNameTag, n.data(), 1, int(n.size())};
    entries[2] = {'C', 2, d.data(), 1, int(d.size())};
    entries[0].next = &entries[1];
    entries[1].next = &entries[2];
    CRecordFile file;
    return file.WriteRecordSet(header, entries, true);
}
