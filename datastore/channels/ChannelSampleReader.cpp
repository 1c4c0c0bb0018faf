#include "datastore/channels/ChannelSampleReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <type_traits>

#include "datastore/channels/FloatRange.h"
#include "datastore/channels/LargeArrays.h"
#include "datastore/channels/SampleArrayConversion.h"
#include "datastore/records/PieceNames.h"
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

// Takes the channel's bytes in file order, data and fill alike, and stores the whole
// elements of the window [first, last) among them. An element split between two records is
// put together from both.
template <typename T>
class SampleSink {
public:
    SampleSink(ChannelSamples& out, const RawSampleConverter& convert, SampleCode code, int64_t first, int64_t last)
        : out_(out), raw_(RawArray(out)), convert_(code, convert), first_(first), last_(last),
          zeroValue_(std::is_same_v<T, float> ? 0.0f : convert(0.0))
    {
    }

    // Room for what the window can still take of `bytes` more bytes of samples.
    void Expect(int64_t bytes)
    {
        const int64_t after = std::min(last_, int64_t(taken_ + bytes) / int64_t(sizeof(T)));
        const int64_t more = std::max<int64_t>(0, after - std::max<int64_t>(first_, taken_ / int64_t(sizeof(T))));
        const size_t wanted = out_.values.size() + size_t(more);
        if (wanted > out_.values.capacity()) {
            ReserveLarge(out_.values, wanted);
            if (raw_) ReserveLarge(*raw_, wanted);
        }
    }

    // Takes `size` bytes: the record's payload, or zeros for a fill run (payload null). False
    // when the record reaches past the window: what fits is taken and the read ends there.
    bool Take(const uint8_t* payload, int64_t size)
    {
        const int64_t room = last_ * int64_t(sizeof(T)) - taken_;
        const bool reachesPast = size > room;
        size = std::min(size, room);
        if (size <= 0) return !reachesPast;
        taken_ += size;
        int64_t at = 0;
        if (carried_ > 0) {
            const int64_t n = std::min<int64_t>(int64_t(sizeof(T)) - carried_, size);
            if (payload) std::memcpy(carry_ + carried_, payload, size_t(n));
            else std::memset(carry_ + carried_, 0, size_t(n));
            carried_ += int(n);
            at = n;
            if (carried_ == int(sizeof(T))) {
                carried_ = 0;
                Store(carry_, 1);
            }
        }
        const int64_t whole = (size - at) / int64_t(sizeof(T));
        Store(payload ? payload + at : nullptr, whole);
        at += whole * int64_t(sizeof(T));
        if (at < size) {
            carried_ = int(size - at);
            if (payload) std::memcpy(carry_, payload + at, size_t(carried_));
            else std::memset(carry_, 0, size_t(carried_));
        }
        return !reachesPast;
    }

    bool TookAny() const { return taken_ > 0; }

private:
    static std::vector<T>* RawArray(ChannelSamples& out)
    {
        if constexpr (std::is_same_v<T, int16_t>) return &out.rawI16;
        else if constexpr (std::is_same_v<T, int32_t>) return &out.rawI32;
        else return nullptr;
    }

    // Stores `count` elements that follow `index_`, keeping only those from first_ on.
    void Store(const uint8_t* bytes, int64_t count)
    {
        const int64_t skip = std::clamp<int64_t>(first_ - index_, 0, count);
        index_ += count;
        count -= skip;
        if (count <= 0) return;
        if (bytes) bytes += skip * int64_t(sizeof(T));
        std::vector<float>& values = out_.values;
        const size_t from = values.size();
        if (bytes) {
            if constexpr (std::is_same_v<T, float>) {
                values.insert(values.end(), UnalignedElements<float>(bytes), UnalignedElements<float>(bytes) + count);
            } else {
                raw_->insert(raw_->end(), UnalignedElements<T>(bytes), UnalignedElements<T>(bytes) + count);
                values.resize(from + size_t(count));
                convert_.Convert(bytes, count, values.data() + from);
            }
        } else {
            if (raw_) raw_->insert(raw_->end(), size_t(count), T{});
            values.insert(values.end(), size_t(count), zeroValue_);
        }
        Widen(from);
    }

    void Widen(size_t from)
    {
        const std::vector<float>& values = out_.values;
        if (from == 0) out_.minimum = out_.maximum = values[0];
        const size_t next = std::max<size_t>(from, 1);
        WidenFloatRange(values.data() + next, int64_t(values.size() - next), out_.minimum, out_.maximum);
    }

    ChannelSamples& out_;
    std::vector<T>* raw_;
    CSampleArrayConverter convert_;
    const int64_t first_, last_;
    const float zeroValue_;
    int64_t taken_ = 0;  // bytes of the stream taken
    int64_t index_ = 0;  // whole elements of the stream seen
    uint8_t carry_[sizeof(T)] = {};
    int carried_ = 0;
};

int64_t BytesOnDisk(const std::vector<std::string>& pieces)
{
    int64_t total = 0;
    for (const std::string& piece : pieces) {
        std::error_code error;
        const auto size = std::filesystem::file_size(piece, error);
        if (!error) total += int64_t(size);
    }
    return total;
}

template <typename T>
bool ReadInto(const std::string& dataPath, SampleCode code, const RawSampleConverter& convert, int64_t first,
              int64_t last, ChannelSamples& out)
{
    SampleSink<T> sink(out, convert, code, first, last);
    const std::vector<std::string> pieces = ExistingPieces(dataPath);
    // Data records hold no more sample bytes than their files have; a fill run asks for more.
    const int64_t onDisk = BytesOnDisk(pieces);
    sink.Expect(onDisk);
    std::vector<uint8_t> bytes;
    for (const std::string& piece : pieces) {
        if (!LoadFile(piece, bytes) || !ChannelRecordsReadable(bytes)) return false;
        RecordCursor cursor(bytes);
        RecordHead head;
        while (cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            if (IsDataOfCode(head, code.Code())) {
                if (!sink.Take(payload, head.PayloadLength())) return sink.TookAny();
            } else if (IsFillOfCode(head, payload, code.Code())) {
                const int64_t fill = FillByteCount(payload);
                sink.Expect(fill + onDisk);
                if (!sink.Take(nullptr, fill)) return sink.TookAny();
            }
        }
        if (IsCutShort(bytes)) break;
    }
    return sink.TookAny();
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
