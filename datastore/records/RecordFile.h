#pragma once
// Reader and writer of the record-file format: a byte sum, a header record with the file
// length and an identification text, then tagged records. Every operation opens the file by
// name, does its work and closes it again.
//
// Scans end at a record whose length is 4 or less or that runs past the end of the file.
// Records of type 0xFF (deleted) match no reader. Writers refuse an empty payload or one
// above 65,531 bytes, create a file only when none exists, and change a file by writing a
// changed copy that replaces it whole, so a failed write leaves the old file as it was. Data files continue in pieces numbered up to 999;
// readers stop there and writers that would need piece 1000 fail.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSafeStdioFile;

// One record to read or write in a batch. The caller owns the entries and their buffers.
struct RecordSetEntry {
    uint8_t type = 0;
    uint8_t tag = 0;
    void* buffer = nullptr;
    int elementSize = 1;
    int count = 0;             // room or payload = elementSize * count bytes
    int bytesRead = 0;         // filled by ReadRecordSet
    RecordSetEntry* next = nullptr;
};

class CRecordFile {
public:
    static constexpr uint8_t kHeaderType = 0x81;
    static constexpr uint8_t kDataType = 0x22;
    static constexpr uint8_t kFillTag = 0xFF;
    static constexpr uint8_t kDeletedType = 0xFF;
    static constexpr int kMaxDataPayload = 64000;
    static constexpr int kMaxRecordPayload = 65531;
    static constexpr int kFreshFileLength = 35;
    // What ReadChannelAll gathers at most unless told otherwise: as many 16-bit samples as the
    // status reader takes flags (2^26, two years of samples a second), or a year of 32-bit ones.
    static constexpr int64_t kMaxChannelBytes = int64_t(1) << 27;

    virtual ~CRecordFile() = default;
    // Called by ForEachRecord for every matching record when no callback is given. The buffer
    // is reused: only its first payloadLength bytes belong to this record.
    virtual void OnRecord(const uint8_t* payload, int payloadLength, int64_t recordPosition) {}

    static bool IsMultiBlockCode(int code);

    static uint32_t ComputeSum(CSafeStdioFile& file, int64_t& length);
    // False when any of its reads, writes or the flush failed.
    static bool Finalise(CSafeStdioFile& file);
    static int Verify(CSafeStdioFile& file);
    static bool WriteFileHeader(CSafeStdioFile& file, const std::string& path);
    static int FindRecord(CSafeStdioFile& file, uint8_t type, uint8_t tag);

    bool FindKeyedRecord(const std::string& path, uint8_t type, uint8_t tag, const void* key, int elementSize,
                         int keyLength, int count);
    int ReadRecord(const std::string& path, uint8_t type, uint8_t tag, void* buffer, int elementSize, int count,
                   bool verify);
    void ForEachRecord(const std::string& path, uint8_t type, uint8_t tag, void* buffer, int elementSize, int count,
                       const std::function<void(void* buffer, int payloadLength)>& callback = {});
    int ReadRecordSet(const std::string& path, RecordSetEntry* entries);
    // ReadRecordSet, and in the same read of the file OnRecord for every record of type and tag
    // that fits the buffer, as ForEachRecord gives them.
    int ReadRecordSetAndEach(const std::string& path, RecordSetEntry* entries, uint8_t type, uint8_t tag,
                             void* buffer, int elementSize, int count);
    // False, with errno telling why, when the file was not written; a damaged file (EBADMSG)
    // is left as it is.
    bool WriteRecord(const std::string& path, uint8_t type, uint8_t tag, const void* payload, int elementSize,
                     int count, bool replace);
    bool WriteRecordSet(const std::string& path, RecordSetEntry* entries, bool replace);

    // Channel data over pieces.
    uint8_t GetChannelDataSize(const std::string& dataPath, int code, int64_t& totalBytes);
    int ReadChannel(const std::string& dataPath, int code, void* output, int elementSize, int count, uint8_t fill);
    int ReadChannelWindow(const std::string& dataPath, int code, void* output, int elementSize, int64_t skip,
                          int count, uint8_t fill);
    // `data` receives everything collected, also when a damaged piece ends the collection. A
    // record that would take the data beyond maxBytes ends it the same way (result 0), so that
    // a fill record cannot ask for more than the reader may hold.
    int ReadChannelAll(const std::string& dataPath, int code, std::vector<uint8_t>& data,
                       int64_t maxBytes = kMaxChannelBytes);
    // ReadChannelAll for the lists kept as channel records (function members, time/value
    // points), which store every entry: it gathers no more bytes than the pieces take on
    // disk, so a fill record claiming more refuses the list as ReadChannelAll does.
    int ReadChannelEntries(const std::string& dataPath, int code, std::vector<uint8_t>& data,
                           int64_t maxBytes = kMaxChannelBytes);
    // ReadChannelAll over a bound that clips instead of refusing: a record reaching past
    // maxBytes gives what fits and ends the read (see ChannelReadBound.h).
    int ReadChannelUpTo(const std::string& dataPath, int code, std::vector<uint8_t>& data, int64_t maxBytes);
    bool WritePieces(const std::string& dataPath, int code, const void* samples, int elementSize, int count,
                     int leadingFill);
    int AppendChannel(const std::string& folder, char fileLetter, char kindLetter, int channel, int fileNumber,
                      int code, const void* samples, int elementSize, int count);
    // Elements of a fill run inside the window stay fill but count as done. A window that
    // starts beyond the stored samples writes nothing; one that runs past their end appends
    // the rest.
    int WriteChannelWindow(const std::string& folder, char fileLetter, char kindLetter, int channel, int fileNumber,
                           int code, int64_t startIndex, const void* samples, int elementSize, int count);

    // Scans of a folder's logger files.
    void ScanHeaderNumbers(char fileLetter, const std::string& folder, int& fileNumber, uint8_t* flags, int size);
    void ScanChannels(char fileLetter, const std::string& folder, int& fileNumber, uint8_t* flags, int size);
    int FindLastPiece(char fileLetter, char kindLetter, const std::string& folder, int fileNumber, int channel);
    void DeleteDataPieces(char fileLetter, const std::string& folder, int fileNumber);

private:
    int GatherChannel(const std::string& dataPath, int code, std::vector<uint8_t>& data, int64_t maxBytes, bool clip);
};

// The number in the four characters that stand 11 characters before the end of the file
// name; -1 when the name is 11 characters or fewer or those are not a number.
int ParseFileNumber(const std::string& fileNameOrPath);
