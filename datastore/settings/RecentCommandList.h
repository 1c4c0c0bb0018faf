#pragma once
// The recent-command list of "tarnel.cfg" (record 'G'/76): 32 openings of data as command
// lines of the start-mode language, entry 0 the newest.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/records/LittleEndian.h"

class RecentCommandEntry : public ByteRecord<572> {
public:
    static constexpr size_t kCommand = 0;
    static constexpr size_t kCommandWidth = 350;
    static constexpr size_t kDisplay = 350;
    static constexpr size_t kDisplayWidth = 50;
    static constexpr size_t kSiteFlag = 400;
    static constexpr size_t kLoggerType = 401;
    static constexpr size_t kName = 402;
    static constexpr size_t kNameWidth = 50;
    static constexpr size_t kCode = 452;
    static constexpr size_t kCodeWidth = 20;
    static constexpr size_t kPeriod = 472;
    static constexpr size_t kPeriodWidth = 50;

    std::string Command() const { return Text(kCommand, kCommandWidth); }
    std::string Display() const { return Text(kDisplay, kDisplayWidth); }
    bool IsSite() const { return U8(kSiteFlag) == 1; }
    uint8_t LoggerType() const { return U8(kLoggerType); }
    std::string Name() const { return Text(kName, kNameWidth); }
    std::string Code() const { return Text(kCode, kCodeWidth); }
    std::string Period() const { return Text(kPeriod, kPeriodWidth); }
    bool IsUsed() const { return U8(kCommand) != 0; }

    void SetCommand(std::string_view text) { SetText(kCommand, kCommandWidth, text); }
    void SetDisplay(std::string_view text) { SetText(kDisplay, kDisplayWidth, text); }
    void SetSite(bool site) { SetU8(kSiteFlag, site ? 1 : 0); }
    void SetLoggerType(uint8_t type) { SetU8(kLoggerType, type); }
    void SetName(std::string_view text) { SetText(kName, kNameWidth, text); }
    void SetCode(std::string_view text) { SetText(kCode, kCodeWidth, text); }
    void SetPeriod(std::string_view text) { SetText(kPeriod, kPeriodWidth, text); }
};
static_assert(RecentCommandEntry::kSize == 572);

class RecentCommandList : public ByteRecord<18304> {
public:
    static constexpr int kEntries = 32;
    static constexpr uint8_t kType = 'G';
    static constexpr uint8_t kTag = 76;

    RecentCommandEntry Entry(int index) const;
    void SetEntry(int index, const RecentCommandEntry& entry);
    bool AnyUsed() const;

    // Puts the entry on top. An entry whose command equals it, letter case ignored (the last
    // such), makes room; else the oldest entry goes.
    void Add(const RecentCommandEntry& entry);
    // Moves an entry to the top, the entries above it one down.
    void MoveToTop(int index);
};
static_assert(RecentCommandList::kSize == RecentCommandList::kEntries * RecentCommandEntry::kSize);

// The file that keeps the list beside the display settings.
inline const char* RecentCommandListFile() { return "tarnel.cfg"; }

// Zeroes the list and reads it from the file; a missing record leaves it empty. True when read.
bool LoadRecentCommandList(const std::string& path, RecentCommandList& list);
// Replaces the list's record in the file, every other record kept. True when written; else
// `error` (when given) receives the errno.
bool SaveRecentCommandList(const std::string& path, const RecentCommandList& list, int* error = nullptr);
