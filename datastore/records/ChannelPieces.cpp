#include "datastore/records/ChannelPieces.h"

#include "datastore/records/ChannelWindow.h"
#include "datastore/records/PieceNames.h"
#include "datastore/records/RecordLayout.h"

using namespace records;

CChannelPieces::CChannelPieces(int64_t holdLimit) : holdLimit_(holdLimit) {}
CChannelPieces::~CChannelPieces() = default;

namespace {

// The channel bytes one record stands for: a data record's payload, or what a fill record fills.
int64_t ChannelBytesOf(const RecordHead& head, const uint8_t* fillPayload, int code)
{
    if (IsDataOfCode(head, code)) return head.PayloadLength();
    return fillPayload && IsFillOfCode(head, fillPayload, code) ? FillByteCount(fillPayload) : 0;
}

int64_t MeasureHeld(const std::vector<uint8_t>& bytes, int code)
{
    int64_t total = 0;
    RecordCursor cursor(bytes, PastEnd::givesDataBeforeCut);
    RecordHead head;
    while (cursor.Next(head))
        total += ChannelBytesOf(head, head.length == kFillRecordLength ? cursor.Payload(head) : nullptr, code);
    return total;
}

// Only the record heads and the fill payloads are read; data payloads are passed over.
bool MeasureByHeads(CSafeStdioFile& file, int64_t fileLength, int code, int64_t& total, bool& cutShort)
{
    HeadWindow window(file, fileLength);
    if (!window.ReadStart()) return false;
    const uint8_t* start = window.At(0, 12);
    cutShort = start && IsCutShort(start, fileLength);
    RecordHead head;
    for (int64_t position = 4; window.HeadAt(position, head, PastEnd::givesDataBeforeCut); position += head.length) {
        const uint8_t* fill = head.length == kFillRecordLength
                                  ? window.At(position + kHeadSize, kFillRecordLength - kHeadSize)
                                  : nullptr;
        total += ChannelBytesOf(head, fill, code);
    }
    return true;
}

}  // namespace

void CChannelPieces::Clear()
{
    // Handed out again last first: the next set's pieces take the buffers in the order these
    // were read, so a set laid out like this one finds each buffer at its piece's size.
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
        if (piece->held.capacity() > 0) spare_.push_back(std::move(piece->held));
    }
    pieces_.clear();
    measuredPath_.clear();
    measuredCode_ = -1;
}

bool CChannelPieces::HoldsUnchanged(const std::string& dataPath, int code) const
{
    if (pieces_.empty() || code != measuredCode_ || dataPath != measuredPath_) return false;
    const std::vector<std::string> paths = ExistingPieces(dataPath);
    if (paths.size() != pieces_.size()) return false;
    for (size_t k = 0; k < paths.size(); ++k) {
        const FileStamp& held = pieces_[k].stamp;
        if (paths[k] != pieces_[k].path || !held.SettledBy(measuredAt_) || FileStamp::OfPath(paths[k]) != held)
            return false;
    }
    return true;
}

uint8_t CChannelPieces::Measure(const std::string& dataPath, int code, int64_t& totalBytes, Serving serving)
{
    if (HoldsUnchanged(dataPath, code)) {
        totalBytes = measuredBytes_;
        return totalBytes > 0 ? 1 : 0;
    }
    Clear();
    totalBytes = 0;
    measuredAt_ = FileStamp::ClockNow();
    int64_t held = 0;
    std::vector<std::string> paths = ExistingPieces(dataPath);
    for (std::string& path : paths) {
        auto file = std::make_unique<CSafeStdioFile>();
        if (!file->OpenWithRetry(path, kReadMode)) break;
        Piece piece{std::move(path), {}, 0, nullptr, {}};
        const int64_t room = holdLimit_ - held;
        if (!ReadPiece(*file, piece, room, serving)) break;
        bool cutShort = false;
        if (piece.length <= room) {
            held += piece.length;
            totalBytes += MeasureHeld(piece.held, code);
            cutShort = IsCutShort(piece.held);
        } else {
            if (!MeasureByHeads(*file, piece.length, code, totalBytes, cutShort)) break;
            piece.file = std::move(file);
        }
        pieces_.push_back(std::move(piece));
        // A cut piece ends the channel: samples after it would stand where the lost ones belong.
        if (cutShort) break;
    }
    if (pieces_.empty()) return 255;
    measuredPath_ = dataPath;
    measuredCode_ = code;
    measuredBytes_ = totalBytes;
    return totalBytes > 0 ? 1 : 0;
}

bool CChannelPieces::ReadPiece(CSafeStdioFile& file, Piece& piece, int64_t room, Serving serving)
{
    // A buffer of an earlier measure is overwritten in place, not cleared first.
    if (!spare_.empty()) {
        piece.held = std::move(spare_.back());
        spare_.pop_back();
    }
    if (serving == Serving::read) {
        // Room for a piece of one whole record and a byte more reads such a piece in one go.
        if (room > 0)
            piece.held.reserve(size_t(CRecordFile::kFreshFileLength + kHeadSize + CRecordFile::kMaxDataPayload + 1));
        piece.length = file.ReadAllUpTo(piece.held, std::max<int64_t>(room, 0));
        return piece.length >= 0;
    }
    // Stamped before it is read, so that a change while it is read gives it another stamp.
    piece.stamp = file.GetStamp();
    piece.length = piece.stamp.size;
    if (!piece.stamp.Known()) return false;
    if (piece.length > room) return true;
    piece.held.resize(size_t(piece.length));
    return file.ReadAt(0, piece.held.data(), piece.held.size()) == piece.held.size();
}

bool CChannelPieces::Verified(Piece& piece)
{
    if (!piece.file && !piece.verified) piece.verified = ChannelRecordsReadable(piece.held);
    return piece.verified;
}

int CChannelPieces::ReadWindow(int code, void* output, int elementSize, int64_t skip, int count, uint8_t fill)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0 || skip < 0) return 0;
    ChannelWindow window(code, elementSize, skip, count, RecordJoin::WholeElementsPerRecord, fill);
    uint8_t* out = static_cast<uint8_t*>(output);
    std::vector<uint8_t> bytes;
    for (Piece& piece : pieces_) {
        if (window.Full()) break;
        if (piece.file) {
            bytes.resize(size_t(piece.length));
            if (piece.file->ReadAt(0, bytes.data(), bytes.size()) != bytes.size() || !ChannelRecordsReadable(bytes)) break;
            window.TakeFrom(bytes, out);
        } else {
            if (!Verified(piece)) break;
            window.TakeFrom(piece.held, out);
        }
    }
    return int(window.Stored());
}

bool CChannelPieces::WalkHeldWindow(int code, int elementSize, int64_t skip, int64_t count,
                                    const WindowRunTaker& take)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0 || skip < 0) return false;
    ChannelWindow reach(code, elementSize, skip, count, RecordJoin::WholeElementsPerRecord);
    size_t reached = 0;
    for (; reached < pieces_.size() && !reach.Full(); ++reached) {
        Piece& piece = pieces_[reached];
        if (piece.file || !Verified(piece)) return false;
        reach.WalkFrom(piece.held, [](const uint8_t*, int64_t) {});
    }
    if (!reach.Full()) return false;
    ChannelWindow window(code, elementSize, skip, count, RecordJoin::WholeElementsPerRecord);
    for (size_t k = 0; k < reached; ++k) window.WalkFrom(pieces_[k].held, take);
    return true;
}
