/*
 * Polls the last-write times of named files and reports a change only after several polls have
 * seen it.
 */
#include "datastore/records/WatchedFileList.h"

#include "datastore/records/FileUtil.h"

namespace {
constexpr int kPollsBeforeReport = 3;
}

void CWatchedFileList::AddFile(const char* name, bool force)
{
    if (!name) return;
    entries_.push_front({name, force ? kUnknownTime : GetFileTime(name), 0});
}

int64_t CWatchedFileList::GetFileTime(const std::string& name)
{
    CNamedFileFind find;
    int32_t time = 0, second = 0;
    if (!find.FindFile(name) || !find.FindNextFile() || !find.GetLastWriteTime(time, second)) return kUnknownTime;
    return time;
}

bool CWatchedFileList::Poll()
{
    if (!active_) return false;
    bool grown = false;
    for (Entry& entry : entries_) {
        const int64_t time = GetFileTime(entry.name);
        if (time <= entry.lastWrite) continue;
        // pollCount counts the polls that saw a newer time, and a poll with an older or equal time
        // does not clear it; once it reaches 3, the next such poll stores the time and reports.
        if (entry.pollCount == kPollsBeforeReport) {
            entry.lastWrite = time;
            entry.pollCount = 0;
            grown = true;
        } else {
            ++entry.pollCount;
        }
    }
    return grown;
}
