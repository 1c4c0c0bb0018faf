#pragma once
// Turns a data opening into an entry of the recent-command list: the command line that opens
// it again, the texts the File menu and the recent files dialog show, and the request as it
// is recorded (relative periods keep no date).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "datastore/settings/RecentCommandList.h"
#include "libraries/DataRequest.h"

class CWordTable;

struct RecentEntrySources {
    int dateOrder = 3;
    // The location's logger type and name, when the site is in the location database.
    std::function<std::optional<std::pair<uint8_t, std::string>>(const std::string& siteCode)> findSite;
    // The title of a function data set, read from its header in the group's folder.
    std::function<std::string(const std::string& group, const std::string& setCode)> setTitle;
};

struct RecentCommandRecord {
    RecentCommandEntry entry;
    DataRequest request;  // with count 1 and the reference date 864,000 for relative periods
};

constexpr int32_t kRelativePeriodDate = 864000;

// None when the kind is no opening the list keeps, or a single file's path is too short to
// name its site and file. The period texts are the words'.
std::optional<RecentCommandRecord> BuildRecentCommand(DataRequestKind kind, const DataRequest& request,
                                                      const std::string& singleFilePath,
                                                      std::optional<int> singleFileChannel,
                                                      const RecentEntrySources& sources, const CWordTable& words);
