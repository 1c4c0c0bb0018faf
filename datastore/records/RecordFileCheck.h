#pragma once
// What is wrong with a record file, told to the user and the error log when a load leaves the
// file out: it cannot be opened, it is no record file, it is shorter or longer than the length
// it records, or its bytes do not add up to its sum.
#include <cstdint>
#include <string>

enum class RecordFileFault : uint8_t {
    none,
    cannotOpen,          // openCause says why
    notRecordFile,       // no header record at offset 4
    cutShort,            // size below recordedSize
    longerThanRecorded,  // size above recordedSize
    sumDiffers,
};

struct RecordFileCheck {
    RecordFileFault fault = RecordFileFault::none;
    int openCause = 0;
    int64_t size = 0;
    int64_t recordedSize = 0;  // the length stored at offset 8
};

// Opens the file once without logging a failure and checks it as CRecordFile::Verify does,
// telling which check failed first. A missing file is cannotOpen with causeFileNotFound.
RecordFileCheck CheckRecordFile(const std::string& path);
