/*
 * Keeps the recent-command list as a single record of 32 fixed 572-byte entries laid end to end,
 * entry i starting at byte i * 572. Reading, writing, reordering and de-duplicating all work on
 * that flat buffer. Loading and saving move the whole record to and from the settings file.
 */
#include "datastore/settings/RecentCommandList.h"

#include <cstring>
#include <strings.h>

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/RecordFileRewrite.h"

RecentCommandEntry RecentCommandList::Entry(int index) const
{
    RecentCommandEntry entry;
    // An index out of range returns the entry as constructed.
    if (index >= 0 && index < kEntries)
        std::memcpy(entry.data(), data() + size_t(index) * RecentCommandEntry::kSize, RecentCommandEntry::kSize);
    return entry;
}

void RecentCommandList::SetEntry(int index, const RecentCommandEntry& entry)
{
    if (index < 0 || index >= kEntries) return;
    std::memcpy(data() + size_t(index) * RecentCommandEntry::kSize, entry.data(), RecentCommandEntry::kSize);
}

bool RecentCommandList::AnyUsed() const
{
    for (int i = 0; i < kEntries; ++i)
        if (Entry(i).IsUsed()) return true;
    return false;
}

void RecentCommandList::MoveToTop(int index)
{
    if (index <= 0 || index >= kEntries) return;
    RecentCommandEntry moved = Entry(index);
    // memmove because the ranges overlap. For index 2, bytes 0-1143 move to 572-1715, which
    // overwrites the old entry 2 already saved in moved.
    std::memmove(data() + RecentCommandEntry::kSize, data(), size_t(index) * RecentCommandEntry::kSize);
    SetEntry(0, moved);
}

void RecentCommandList::Add(const RecentCommandEntry& entry)
{
    const std::string command = entry.Command();
    // Starts at the oldest slot, 31. The loop does not stop at a match, so the last matching entry
    // is the one replaced: with matches at 3 and 7, entry 7 is overwritten and then moved to the
    // top.
    int replaced = kEntries - 1;
    for (int i = 0; i < kEntries; ++i)
        if (strcasecmp(Entry(i).Command().c_str(), command.c_str()) == 0) replaced = i;
    SetEntry(replaced, entry);
    MoveToTop(replaced);
}

bool LoadRecentCommandList(const std::string& path, RecentCommandList& list)
{
    list = RecentCommandList();
    int read = CRecordFile().ReadRecord(ResolveExistingPath(path), RecentCommandList::kType, RecentCommandList::kTag,
                                        list.data(), 1, int(RecentCommandList::kSize), true);
    if (read > 0) return true;
    // Zeroed again so that a failed read leaves no partial bytes behind.
    list = RecentCommandList();
    return false;
}

bool SaveRecentCommandList(const std::string& path, const RecentCommandList& list, int* error)
{
    // Copied because the record entry needs a writable buffer.
    RecentCommandList copy = list;
    RecordSetEntry entry;
    entry.type = RecentCommandList::kType;
    entry.tag = RecentCommandList::kTag;
    entry.buffer = copy.data();
    entry.count = int(RecentCommandList::kSize);
    return RewriteRecordFile(ResolvePathForCreate(path), &entry, std::nullopt, error);
}
