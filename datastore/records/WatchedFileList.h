#pragma once
// The data files of a series whose last-write times are polled for growth.
#include <cstdint>
#include <forward_list>
#include <string>

class CWatchedFileList {
public:
    static constexpr int64_t kUnknownTime = -1;

    CWatchedFileList() = default;

    // Watches the file (nothing for null). With the force flag its time counts as unknown,
    // so its first change is reported.
    void AddFile(const char* name, bool force);
    // True when a watched file has shown a newer last-write time on four polls in a row;
    // that time then becomes the stored one. False while the list is not active.
    bool Poll();
    // The last-write time of the first file the name matches, -1 when none.
    static int64_t GetFileTime(const std::string& name);
    void Clear() { entries_.clear(); }
    void FreeAll() { Clear(); }

    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }
    bool IsEmpty() const { return entries_.empty(); }

private:
    struct Entry {
        std::string name;
        int64_t lastWrite;
        int pollCount;
    };
    std::forward_list<Entry> entries_;
    bool active_ = false;
};
