/*
 * Checks a record file read whole into memory. The checks run in turn: the file must open and
 * read, be long enough to carry the header record at offset 4, record its own length, and sum
 * correctly. The first check that fails gives the fault, with the size and recorded length filled
 * in as far as the checks reached.
 */
#include "datastore/records/RecordFileCheck.h"

#include <vector>

#include "datastore/records/RecordLayout.h"

RecordFileCheck CheckRecordFile(const std::string& path)
{
    RecordFileCheck check;
    CSafeStdioFile file;
    if (!file.OpenWithRetry(path, records::kReadMode | noErrorLog)) {
        check.fault = RecordFileFault::cannotOpen;
        check.openCause = file.LastOpenCause();
        return check;
    }
    std::vector<uint8_t> bytes;
    // A read failure after a good open is still reported as cannotOpen, with causeHardIO as the
    // cause.
    if (!file.ReadAll(bytes)) {
        check.fault = RecordFileFault::cannotOpen;
        check.openCause = causeHardIO;
        return check;
    }
    check.size = int64_t(bytes.size());
    // Fewer than 12 bytes cannot hold the length at offset 8, so such a file counts as no record
    // file.
    if (bytes.size() < 12 || bytes[4] != CRecordFile::kHeaderType) {
        check.fault = RecordFileFault::notRecordFile;
        return check;
    }
    check.recordedSize = int64_t(le::U32(bytes.data() + 8));
    // The length checks come before the sum, so a file cut short reports cutShort even though its
    // sum also differs.
    if (check.size < check.recordedSize)
        check.fault = RecordFileFault::cutShort;
    else if (check.size > check.recordedSize)
        check.fault = RecordFileFault::longerThanRecorded;
    else if (records::VerifyBytes(bytes) != 0)
        check.fault = RecordFileFault::sumDiffers;
    return check;
}
