/*
 * Fills the fixed office-name table from one record of the folder's file, and leaves it zeroed
 * when no entry was read.
 */
#include "shell/help/OfficeNameList.h"

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"

bool COfficeNameList::Read(const std::string& folder)
{
    folder_ = folder;
    table_.fill(0);
    std::string path = ResolveExistingPath(folder + "/" + kFileName);
    int read = CRecordFile().ReadRecord(path, kType, kTag, table_.data(), 1, kTableSize, true);
    if (read > 0) return true;
    table_.fill(0);
    return false;
}
