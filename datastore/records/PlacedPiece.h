#pragma once
// A channel's data piece read with its sample bytes placed straight where the caller keeps
// them, in one read. It counts on the layout every writer gives a piece: the header record of a
// new file, then data records of one code, each holding the most a record holds except the
// last. A piece laid out otherwise, or one that fails its check, is not placed: the caller then
// reads it whole as usual.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/records/RecordLayout.h"
#include "datastore/records/SafeStdioFile.h"

namespace records {

class CPlacedPiece {
public:
    // False when the piece cannot be opened.
    bool Open(const std::string& path, int code, int elementSize);
    // The sample bytes the piece holds if laid out as the writers lay one out; 0 when its size
    // fits no such layout.
    int64_t SampleBytes() const { return sampleBytes_; }
    // Reads the piece, its sample bytes one record after another to `samples` (room for
    // SampleBytes()). True when every head is the one expected and the piece passes its check;
    // false leaves `samples` holding anything.
    bool PlaceSamples(uint8_t* samples);
    // The whole piece as it stands, for a piece that is not placed.
    bool ReadWhole(std::vector<uint8_t>& bytes) { return file_.ReadAll(bytes); }

    // The data records after a piece was placed, in file order, and where their payloads lie.
    size_t Records() const { return heads_.size(); }
    const RecordHead& Head(size_t k) const { return heads_[k]; }
    const uint8_t* Payload(size_t k) const { return payloads_[k]; }

private:
    // Whether the heads read into heads are the header record and the data records foreseen.
    bool HeadsAsForeseen() const;

    CSafeStdioFile file_;
    int code_ = 0;
    int64_t size_ = 0;
    int64_t sampleBytes_ = 0;
    int64_t recordPayload_ = 0;  // of every record but the last
    std::vector<uint8_t> headBytes_;
    std::vector<RecordHead> heads_;
    std::vector<const uint8_t*> payloads_;
};

}  // namespace records
