#pragma once
// A record file held in memory while records go into it, then written whole through one
// replacing write: a failure at any point leaves the file on disk as it was, so a writer
// never leaves a file that fails its check.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/services/ReplacingFile.h"

class CRecordFileImage {
public:
    // The 35-byte head of a new file: sum, header record, length, identification text.
    CRecordFileImage();

    // The bytes of the file at `path`, or a new file's head when there is none. False when the
    // file exists but cannot be read (Error() is then its errno), or when it is damaged
    // (EBADMSG): its bytes fail the record-file check, cut short, longer than recorded or not
    // adding up to its sum, or its header record is too short to hold the length. Records put
    // into a damaged file and sealed with a new sum would make it look sound.
    bool Load(const std::string& path);

    // One record at the end; with `replace`, over the first record of the same type, tag and
    // payload length instead, marking matching records of other lengths before it deleted, or
    // where the scan of the records ended when there is none.
    void Put(uint8_t type, uint8_t tag, const void* payload, int payloadLength, bool replace);
    void AppendFill(int code, int64_t byteCount);

    // Length at offset 8 (when offset 4 holds the header record) and byte sum at offset 0.
    void Finalise();
    // Finalises and replaces the file; Error() tells why when it fails.
    bool Commit(const std::string& path, ReplacingFileOptions options = {});
    int Error() const { return error_; }

    std::vector<uint8_t>& Bytes() { return bytes_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void WriteAt(int64_t position, uint8_t type, uint8_t tag, const void* payload, int payloadLength);

    std::vector<uint8_t> bytes_;
    int error_ = 0;
};
