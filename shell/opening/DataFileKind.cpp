#include "shell/opening/DataFileKind.h"

#include <cctype>

#include "datastore/records/FileUtil.h"
#include "datastore/records/RecordFile.h"
#include "libraries/DataRequest.h"

int32_t DetectDataFileKind(std::string& path)
{
    CNamedFileFind find;
    if (path.empty() || !find.FindFile(path + ".??H") || !find.FindNextFile()) return DataRequestResult::kLoggerData;
    const std::string name = find.GetFoundName();
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return DataRequestResult::kLoggerData;
    // Appends the first dot and up to three characters after it, so a found "X.01H" adds ".01H".
    path += name.substr(dot, 4);

    uint8_t a31[3] = {}, a32[2] = {};
    // A32 is chained after A31 so that one ReadRecordSet reads both; bytesRead shows which ones
    // were present.
    RecordSetEntry a32Entry{'A', 32, a32, 1, sizeof a32};
    RecordSetEntry a31Entry{'A', 31, a31, 1, sizeof a31};
    a31Entry.next = &a32Entry;
    CRecordFile records;
    if (records.ReadRecordSet(find.GetFilePath(), &a31Entry) != 0) return DataRequestResult::kLoggerData;
    // A31 is checked first, so a header holding both records counts as logger data.
    if (a31Entry.bytesRead > 0)
        return std::toupper(static_cast<unsigned char>(name[0])) == 'A' ? DataRequestResult::kLoggerDataA
                                                                        : DataRequestResult::kLoggerData;
    if (a32Entry.bytesRead > 0) return DataRequestResult::kHighRateData;
    return DataRequestResult::kLoggerData;
}
