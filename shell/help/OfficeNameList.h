#pragma once
// The office names of "officena.mes" in the data folder: 100 entries of 60 bytes.
#include <array>
#include <cstdint>
#include <string>

class COfficeNameList {
public:
    static constexpr int kEntries = 100;
    static constexpr int kEntrySize = 60;
    static constexpr int kTableSize = kEntries * kEntrySize;
    static constexpr uint8_t kType = 'A';
    static constexpr uint8_t kTag = 0;
    static constexpr const char* kFileName = "officena.mes";

    // Reads the table from the folder's file; a missing or unreadable file leaves it cleared.
    // True when the record was read.
    bool Read(const std::string& folder);

    const std::string& Folder() const { return folder_; }
    const uint8_t* Entry(int index) const { return table_.data() + size_t(index) * kEntrySize; }

private:
    std::array<uint8_t, kTableSize> table_{};
    std::string folder_;
};
