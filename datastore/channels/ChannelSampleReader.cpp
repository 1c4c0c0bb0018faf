#include "datastore/channels/ChannelSampleReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "datastore/channels/FloatRange.h"
#include "datastore/channels/LargeArrays.h"
#include "datastore/channels/SampleArrayConversion.h"
#include "datastore/records/ChannelWindow.h"
#include "datastore/records/PieceNames.h"
#include "datastore/records/PlacedPiece.h"
#include "datastore/records/RecordLayout.h"

using namespace records;

namespace {

// Elements of type T read one by one from bytes of any alignment, so that a vector can take a
// record's samples in one insert, without making room for them first.
template <typename T>
class UnalignedElements {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;

    explicit UnalignedElements(const uint8_t* at) : at_(at) {}
    T operator*() const { return SampleCode::ElementAt<T>(at_, 0); }
    T operator[](difference_type k) const { return SampleCode::ElementAt<T>(at_, k); }
    UnalignedElements& operator++() { at_ += sizeof(T); return *this; }
    UnalignedElements operator++(int) { UnalignedElements was = *this; ++*this; return was; }
    UnalignedElements& operator--() { at_ -= sizeof(T); return *this; }
    UnalignedElements operator--(int) { UnalignedElements was = *this; --*this; return was; }
    UnalignedElements& operator+=(difference_type k) { at_ += k * difference_type(sizeof(T)); return *this; }
    UnalignedElements& operator-=(difference_type k) { at_ -= k * difference_type(sizeof(T)); return *this; }
    friend UnalignedElements operator+(UnalignedElements a, difference_type k) { return a += k; }
    friend UnalignedElements operator+(difference_type k, UnalignedElements a) { return a += k; }
    friend UnalignedElements operator-(UnalignedElements a, difference_type k) { return a -= k; }
    friend difference_type operator-(UnalignedElements a, UnalignedElements b)
    {
        return (a.at_ - b.at_) / difference_type(sizeof(T));
    }
    friend auto operator<=>(UnalignedElements, UnalignedElements) = default;

private:
    const uint8_t* at_;
};

// Appends `count` elements of type T stored at `bytes`: one copy where they lie on their own
// boundary, as every record of a piece read whole does, else element by element.
template <typename T>
void AppendElements(std::vector<T>& array, const uint8_t* bytes, int64_t count)
{
    if (reinterpret_cast<uintptr_t>(bytes) % alignof(T) == 0) {
        const T* first = reinterpret_cast<const T*>(bytes);
        array.insert(array.end(), first, first + count);
    } else {
        array.insert(array.end(), UnalignedElements<T>(bytes), UnalignedElements<T>(bytes) + count);
    }
}

// Stores the window's elements as the walk over the records hands them out: the raw counts
// of an integer channel, and the values of every channel, widening the range as they come.
template <typename T>
class SampleSink {
public:
    SampleSink(ChannelSamples& out, const RawSampleConverter& convert, SampleCode code)
        : out_(out), raw_(RawArray(out)), convert_(code, convert),
          zeroValue_(std::is_same_v<T, float> ? 0.0f : convert(0.0))
    {
    }

    // Room for `more` elements beyond those stored.
    void Reserve(int64_t more)
    {
        const size_t wanted = stored_ + size_t(std::max<int64_t>(0, more));
        if (wanted > out_.values.capacity()) {
            out_.values.reserve(wanted);
            if (raw_) ReserveLarge(*raw_, wanted);
            presentTo_ = stored_;
        }
    }

    size_t Stored() const { return stored_; }

    // The bytes of `count` elements after those stored, where a float channel's samples can be
    // read in place and then stored; null when they lie beyond the room reserved.
    uint8_t* Room(int64_t count)
    {
        SampleArray& values = out_.values;
        const size_t upTo = stored_ + size_t(count);
        if (upTo > values.capacity()) return nullptr;
        MakeRoomPresent(upTo);
        if (values.size() < upTo) values.resize(upTo);
        return reinterpret_cast<uint8_t*>(values.data() + stored_);
    }

    // Stores `count` elements: bytes where a record holds them (in the room, where they were
    // read in place), zero counts for a fill run (bytes null).
    void Store(const uint8_t* bytes, int64_t count)
    {
        SampleArray& values = out_.values;
        const size_t from = stored_;
        MakeRoomPresent(from + size_t(count));
        if (values.size() < from + size_t(count)) values.resize(from + size_t(count));
        float* to = values.data() + from;
        if (bytes) {
            if constexpr (std::is_same_v<T, float>) {
                // A window that starts inside a record read in place moves its samples down.
                if (bytes != reinterpret_cast<const uint8_t*>(to)) std::memmove(to, bytes, size_t(count) * sizeof(float));
            } else {
                AppendElements(*raw_, bytes, count);
                convert_.Convert(bytes, count, to);
            }
        } else {
            if (raw_) raw_->insert(raw_->end(), size_t(count), T{});
            std::fill(to, to + count, zeroValue_);
        }
        stored_ += size_t(count);
        Widen(from);
    }

    // Leaves the values array holding exactly the elements stored.
    void Finish() { out_.values.resize(stored_); }

private:
    // The room of a large array is made present a step ahead of the elements stored, never past
    // what was reserved: pages the read does not fill are at most one step's.
    void MakeRoomPresent(size_t upTo)
    {
        constexpr size_t kStepBytes = size_t(4) << 20;
        SampleArray& values = out_.values;
        if (upTo <= presentTo_ || values.capacity() * sizeof(float) < kStepBytes) return;
        const size_t to = std::min(values.capacity(), std::max(upTo, presentTo_ + kStepBytes / sizeof(float)));
        MakePagesPresent(values.data() + presentTo_, (to - presentTo_) * sizeof(float));
        if (raw_ && to <= raw_->capacity()) MakePagesPresent(raw_->data() + presentTo_, (to - presentTo_) * sizeof(T));
        presentTo_ = to;
    }

    static std::vector<T>* RawArray(ChannelSamples& out)
    {
        if constexpr (std::is_same_v<T, int16_t>) return &out.rawI16;
        else if constexpr (std::is_same_v<T, int32_t>) return &out.rawI32;
        else return nullptr;
    }

    void Widen(size_t from)
    {
        const SampleArray& values = out_.values;
        if (from == 0) out_.minimum = out_.maximum = values[0];
        const size_t next = std::max<size_t>(from, 1);
        WidenFloatRange(values.data() + next, int64_t(stored_ - next), out_.minimum, out_.maximum);
    }

    ChannelSamples& out_;
    std::vector<T>* raw_;
    CSampleArrayConverter convert_;
    const float zeroValue_;
    size_t stored_ = 0;
    size_t presentTo_ = 0;  // elements whose room was made present
};

template <typename T>
bool ReadInto(const std::string& dataPath, SampleCode code, const RawSampleConverter& convert, int64_t first,
              int64_t last, ChannelSamples& out)
{
    constexpr int64_t size = int64_t(sizeof(T));
    const int64_t wanted = std::max<int64_t>(0, last - first);
    SampleSink<T> sink(out, convert, code);
    const std::vector<std::string> pieces = ExistingPieces(dataPath);
    // Data records hold no more sample bytes than their files have; a fill run asks for more.
    const int64_t onDiskElements = BytesOfPieces(pieces) / size;
    sink.Reserve(std::min(wanted, onDiskElements - first));
    // A window that ends before it begins still reads the bytes up to its end.
    ChannelWindow window(code.Code(), int(size), std::min(first, last), wanted, RecordJoin::ByteStream);
    const WindowRunTaker take = [&](const uint8_t* bytes, int64_t elements) {
        if (!bytes) sink.Reserve(std::min(wanted - int64_t(sink.Stored()), elements + onDiskElements));
        sink.Store(bytes, elements);
    };
    std::vector<uint8_t> bytes;
    // A float channel's samples are its values: a piece laid out as the writers lay one out is
    // read straight into the values. Pieces of one channel are laid out alike, so after one that
    // is not, the rest are read whole.
    bool placing = std::is_same_v<T, float>;
    for (const std::string& piece : pieces) {
        CPlacedPiece placed;
        if (!placed.Open(piece, code.Code(), int(size))) return false;
        if (placing && !window.Carrying()) {
            uint8_t* room = sink.Room(placed.SampleBytes() / size);
            if (room && placed.PlaceSamples(room)) {
                for (size_t k = 0; k < placed.Records() && !window.Done(); ++k)
                    window.TakeRecord(placed.Head(k), placed.Payload(k), take);
                if (window.PassedEnd()) break;
                continue;
            }
            placing = false;
        }
        if (!placed.ReadWhole(bytes) || !ChannelRecordsReadable(bytes)) return false;
        window.WalkFrom(bytes, take);
        if (window.PassedEnd() || IsCutShort(bytes)) break;
    }
    sink.Finish();
    return window.MetSamples();
}

}  // namespace

bool ReadChannelSamples(const std::string& dataPath, SampleCode code, const RawSampleConverter& convert, int64_t first,
                        int64_t last, ChannelSamples& out)
{
    out = ChannelSamples{};
    if (last <= 0 || first < 0) return false;
    const bool read = code.Visit([&](auto zero) {
        return ReadInto<decltype(zero)>(dataPath, code, convert, first, last, out);
    });
    if (!read) out = ChannelSamples{};
    return read;
}
