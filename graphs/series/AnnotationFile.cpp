/*
 * Reads and writes a series' annotation file, a record file of type 'G'. It holds an optional
 * name, upper and lower limit lines, a zero-line flag and one fixed-size record per text.
 * ByteRecord subclasses map each record to and from the series' fields. RecordCollector chains a
 * variable number of records for a write, FixedRecords reads the four single records in one pass,
 * and TextRecordReader streams every text record. A file that cannot be read is not written over,
 * except that a damaged one is first set aside.
 */
#include "graphs/series/AnnotationFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <list>

#include "datastore/records/LittleEndian.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/RecordFileRewrite.h"
#include "datastore/records/RecordLayout.h"
#include "datastore/services/KeptAside.h"
#include "datastore/services/ReplacingFile.h"

namespace {

constexpr uint8_t kAnnotationType = 'G';
constexpr uint8_t kTextTag = 24;
constexpr uint8_t kUpperLineTag = 25;
constexpr uint8_t kLowerLineTag = 32;
constexpr uint8_t kNameTag = 34;
constexpr uint8_t kZeroLineTag = 35;

class NameRecord : public ByteRecord<150> {
public:
    static constexpr size_t kMaxLength = 149;
};

class LineRecord : public ByteRecord<41> {
public:
    // Offsets in the 41-byte record: the switch byte at 0, a 4-byte float at 1, a 30-byte label at
    // 5, a 4-byte label position at 36 and the above byte at 40.
    static constexpr size_t kOn = 0;
    static constexpr size_t kValue = 1;
    static constexpr size_t kLabel = 5;
    static constexpr size_t kLabelWidth = 30;
    static constexpr size_t kLabelPosition = 36;
    static constexpr size_t kLabelAbove = 40;

    static LineRecord From(const LimitLine& line)
    {
        LineRecord r;
        r.SetU8(kOn, line.on);
        r.SetF32(kValue, line.value);
        r.SetText(kLabel, kLabelWidth, line.label);
        r.SetI32(kLabelPosition, line.labelPosition);
        r.SetU8(kLabelAbove, line.labelAbove);
        return r;
    }
    // The line stands where it was saved; a value that is no number leaves it where it was.
    void ApplyTo(LimitLine& line) const
    {
        line.on = U8(kOn);
        if (std::isfinite(F32(kValue))) line.value = F32(kValue);
        line.label = Text(kLabel, kLabelWidth);
        line.labelPosition = I32(kLabelPosition);
        line.labelAbove = U8(kLabelAbove);
    }
};

// Subtracts in 64 bits and clamps, so a shift that would wrap pins the time at the limit:
// INT32_MIN + 5 less 10 gives INT32_MIN.
int32_t LessShift(int32_t time, int32_t shift)
{
    return int32_t(std::clamp<int64_t>(int64_t(time) - shift, INT32_MIN, INT32_MAX));
}

class TextRecord : public ByteRecord<45> {
public:
    // Offsets in the 45-byte record: sample time at 0, a 30-byte text at 4, the float value at 35,
    // the text's own time at 39, and a 16-bit field at 43 that is written as -1.
    static constexpr size_t kSampleTime = 0;
    static constexpr size_t kText = 4;
    static constexpr size_t kTextWidth = 30;
    static constexpr size_t kValue = 35;
    static constexpr size_t kTextTime = 39;
    static constexpr size_t kUnused = 43;

    // The times are stored less `timeShift`.
    static TextRecord From(const TextAnnotation& a, int32_t timeShift)
    {
        TextRecord r;
        r.SetI32(kSampleTime, LessShift(a.sampleTime, timeShift));
        r.SetText(kText, kTextWidth, a.text);
        r.SetF32(kValue, a.value);
        r.SetI32(kTextTime, LessShift(a.textTime, timeShift));
        r.SetI16(kUnused, -1);
        return r;
    }
    TextAnnotation ToAnnotation() const
    {
        TextAnnotation a;
        // Times come back exactly as stored; every annotation read gets marker 1.
        a.sampleTime = I32(kSampleTime);
        a.text = Text(kText, kTextWidth);
        a.value = F32(kValue);
        a.textTime = I32(kTextTime);
        a.marker = 1;
        return a;
    }
};

static_assert(sizeof(NameRecord) == 150 && sizeof(LineRecord) == 41 && sizeof(TextRecord) == 45);

// Collects the records to write; the buffers live as long as the collector.
class RecordCollector {
public:
    template <size_t N>
    void Add(uint8_t tag, const ByteRecord<N>& record)
    {
        // std::list nodes never move as more are added, so each entry's buffer pointer and the
        // previous entry's next link stay valid while records are collected.
        auto& bytes = buffers_.emplace_back(record.data(), record.data() + N);
        RecordSetEntry& entry = entries_.emplace_back();
        entry.type = kAnnotationType;
        entry.tag = tag;
        entry.buffer = bytes.data();
        entry.count = int(N);
        if (entries_.size() > 1) std::prev(entries_.end(), 2)->next = &entry;
    }
    bool Empty() const { return entries_.empty(); }
    RecordSetEntry* First() { return &entries_.front(); }

private:
    std::list<std::vector<uint8_t>> buffers_;
    std::list<RecordSetEntry> entries_;
};

class TextRecordReader : public CRecordFile {
public:
    explicit TextRecordReader(SeriesValues& values) : values_(values) {}
    void Read(const std::string& path)
    {
        ForEachRecord(path, kAnnotationType, kTextTag, buffer_.data(), 1, int(buffer_.size()));
    }
    // ForEachRecord fills buffer_ before each call. The buffer is reset afterwards so a shorter
    // next record does not inherit bytes from this one.
    void OnRecord(const uint8_t*, int, int64_t) override
    {
        values_.InsertAnnotation(buffer_.ToAnnotation());
        buffer_ = TextRecord();
    }

private:
    SeriesValues& values_;
    TextRecord buffer_;
};

bool RemoveFile(const std::string& path, int* error)
{
    // The removal result is an errno-style code where 0 means success; it becomes both *error and
    // the return value.
    const int failure = RemoveReplaceableFile(ResolveExistingPath(path));
    if (error) *error = failure;
    return failure == 0;
}

// Why the records of the file at `path` cannot be read: the errno of a failed read, EBADMSG
// for a file that reads but is damaged, 0 for a sound one.
int ReadFault(const std::string& path)
{
    std::vector<uint8_t> bytes;
    errno = 0;
    // errno is cleared first, so a failed load that sets none gives EIO rather than a stale code.
    if (!records::LoadFile(path, bytes)) return errno != 0 ? errno : EIO;
    return records::VerifyBytes(bytes) == 0 ? 0 : EBADMSG;
}

// What stands against replacing the file at the name: 0 when nothing is there or a sound file
// the user may replace, else CheckReplaceable's refusal or the file's ReadFault.
int OldFileFault(const std::string& path)
{
    if (const int refusal = CheckReplaceable(path); refusal != 0) return refusal;
    return RegularFileExists(path) ? ReadFault(path) : 0;
}

// The title and line records of an annotation file, as they stand in it.
class FixedRecords {
public:
    // The wanted records are chained in the order name, upper, lower, zero; the Has* accessors
    // depend on that index order.
    FixedRecords()
    {
        struct {
            uint8_t tag;
            uint8_t* buffer;
            int size;
        } wanted[kCount] = {{kNameTag, name.data(), int(name.size())},
                            {kUpperLineTag, upper.data(), int(upper.size())},
                            {kLowerLineTag, lower.data(), int(lower.size())},
                            {kZeroLineTag, zero.data(), int(zero.size())}};
        for (int i = 0; i < kCount; ++i) {
            entries_[i].type = kAnnotationType;
            entries_[i].tag = wanted[i].tag;
            entries_[i].buffer = wanted[i].buffer;
            entries_[i].count = wanted[i].size;
            entries_[i].next = i + 1 < kCount ? &entries_[i + 1] : nullptr;
        }
    }
    FixedRecords(const FixedRecords&) = delete;
    FixedRecords& operator=(const FixedRecords&) = delete;

    // ReadRecordSet's result: 0 when the file was read.
    int Read(const std::string& path) { return CRecordFile().ReadRecordSet(path, entries_); }
    bool HasName() const { return entries_[0].bytesRead > 0; }
    bool HasUpper() const { return entries_[1].bytesRead > 0; }
    bool HasLower() const { return entries_[2].bytesRead > 0; }
    bool HasZero() const { return entries_[3].bytesRead > 0; }

    NameRecord name;
    LineRecord upper, lower;
    ByteRecord<1> zero;

private:
    static constexpr int kCount = 4;
    RecordSetEntry entries_[kCount];
};

}  // namespace

bool WriteAnnotationFile(const SeriesValues& values, const std::string& dataPath)
{
    AnnotationFileWrite write;
    return WriteAnnotationFile(values, ChannelFiles::Resolve(dataPath), write);
}

bool WriteAnnotationFile(const SeriesValues& values, const ChannelFiles& files, AnnotationFileWrite& write)
{
    const std::string path = ResolveExistingPath(files.Annotation());
    write.keptAs.clear();
    // A damaged old file (EBADMSG) is moved aside and the write goes on. Any other fault, or a
    // move that yields no kept name, stops the write before anything is written.
    write.error = OldFileFault(path);
    if (write.error == EBADMSG) {
        write.keptAs = KeepAside(path).keptAs;
        if (!write.keptAs.empty()) write.error = 0;
    }
    if (write.error != 0) return false;

    RecordCollector records;
    // A name is written only when set, a limit line only when it has a label, the zero line only
    // when on, and only texts that are not empty.
    if (!values.name.empty()) {
        NameRecord name;
        name.SetText(0, NameRecord::kMaxLength + 1, values.name);
        records.Add(kNameTag, name);
    }
    const LimitLine& upper = values.limitLines[SeriesValues::upperLine];
    const LimitLine& lower = values.limitLines[SeriesValues::lowerLine];
    if (!upper.label.empty()) records.Add(kUpperLineTag, LineRecord::From(upper));
    if (!lower.label.empty()) records.Add(kLowerLineTag, LineRecord::From(lower));
    if (values.limitLines[SeriesValues::zeroLine].on) {
        ByteRecord<1> zero;
        zero.SetU8(0, 1);
        records.Add(kZeroLineTag, zero);
    }
    for (const TextAnnotation& a : values.annotations)
        if (!a.text.empty()) records.Add(kTextTag, TextRecord::From(a, write.textTimeShift));

    // With nothing to write, the file is removed instead of being left with old records; for
    // example, a series with no name, labels, zero line or texts loses its file.
    if (records.Empty()) return RemoveFile(path, &write.error);

    return ReplaceRecordFile(path, records.First(), &write.error);
}

void ReadAnnotationFile(SeriesValues& values, const std::string& dataPath)
{
    ReadAnnotationFile(values, ChannelFiles::Resolve(dataPath));
}

void ReadAnnotationFile(SeriesValues& values, const ChannelFiles& files)
{
    const std::string& path = files.Annotation();
    FixedRecords fixed;
    // A missing or unreadable file leaves the series as it was; texts are read in a second pass
    // over the same file.
    if (fixed.Read(path) != 0) return;

    if (fixed.HasName()) values.name = fixed.name.Text(0, NameRecord::kMaxLength);
    if (fixed.HasUpper()) fixed.upper.ApplyTo(values.limitLines[SeriesValues::upperLine]);
    if (fixed.HasLower()) fixed.lower.ApplyTo(values.limitLines[SeriesValues::lowerLine]);
    if (fixed.HasZero()) {
        LimitLine& zeroLine = values.limitLines[SeriesValues::zeroLine];
        // A zero-line record can only turn the line on, never off, and it clears the label in
        // either case.
        if (fixed.zero.U8(0) != 0) zeroLine.on = 1;
        zeroLine.label.clear();
    }
    TextRecordReader(values).Read(path);
}

void ReadAnnotationTexts(SeriesValues& values, const ChannelFiles& files, const std::function<bool(int32_t)>& wanted)
{
    // Texts go into a scratch series first, so the filter sees every stored text and only the
    // wanted ones reach values.
    SeriesValues read;
    TextRecordReader(read).Read(files.Annotation());
    for (TextAnnotation& text : read.annotations)
        if (wanted(text.sampleTime)) values.InsertAnnotation(std::move(text));
}

bool ReplaceAnnotationTexts(const ChannelFiles& files, const std::function<bool(int32_t)>& replaced,
                            const std::vector<TextAnnotation>& texts, int* error)
{
    const std::string& path = files.Annotation();
    FixedRecords fixed;
    const bool exists = RegularFileExists(path);
    if (exists && fixed.Read(path) != 0) {
        // A file that cannot be read is not written over: what it holds would be lost.
        if (error) *error = ReadFault(ResolveExistingPath(path));
        return false;
    }
    SeriesValues merged;
    if (exists) TextRecordReader(merged).Read(path);
    // Stored texts whose sample time the predicate selects are dropped before the given texts are
    // inserted, so replacing a range with an empty list deletes it.
    std::erase_if(merged.annotations, [&](const TextAnnotation& a) { return replaced(a.sampleTime); });
    for (const TextAnnotation& text : texts) merged.InsertAnnotation(text);

    RecordCollector records;
    // The name, line and zero records are carried over byte for byte as read, not rebuilt from a
    // series.
    if (fixed.HasName()) records.Add(kNameTag, fixed.name);
    if (fixed.HasUpper()) records.Add(kUpperLineTag, fixed.upper);
    if (fixed.HasLower()) records.Add(kLowerLineTag, fixed.lower);
    if (fixed.HasZero()) records.Add(kZeroLineTag, fixed.zero);
    for (const TextAnnotation& a : merged.annotations)
        if (!a.text.empty()) records.Add(kTextTag, TextRecord::From(a, 0));
    // An empty result removes an existing file; when no file existed, nothing is done and the call
    // succeeds.
    if (records.Empty()) return exists ? RemoveFile(path, error) : true;
    return ReplaceRecordFile(path, records.First(), error);
}
