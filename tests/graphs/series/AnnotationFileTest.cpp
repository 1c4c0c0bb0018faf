/*
 * Checks the annotation file kept beside a channel's data file. WriteAnnotationFile is given the
 * data file's path, which ends in D. It lays out the series name, the labelled limit lines and the
 * non-empty texts as records in the matching T file, and ReadAnnotationFile fills a SeriesValues
 * back from them. Expected bytes are built with RecordBytes and compared whole, so any change of
 * layout shows. Failure cases go through AnnotationFileWrite, which reports the errno and where a
 * damaged old file was moved, and then check on disk that the old file survives.
 * ReplaceAnnotationTexts and ReadAnnotationTexts touch only the texts whose sample times a
 * predicate picks.
 */
#include "graphs/series/AnnotationFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "datastore/records/SafeStdioFile.h"
#include "support/RecordBytes.h"
#include "support/FolderSnapshot.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace {

// Fixed-width text field: the characters, then zero bytes up to width. For example, Text("High",
// 30) is 4 letters and 26 zeros; a longer text is cut to width with no zero left.
std::vector<uint8_t> Text(const std::string& text, size_t width)
{
    std::vector<uint8_t> out(text.begin(), text.end());
    out.resize(width, 0);
    return out;
}

// Four bytes of v, lowest first, as the records store integers; I32(1000) gives E8 03 00 00.
std::vector<uint8_t> I32(int32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A series name, an upper line with a label, the zero line and two texts.
std::vector<uint8_t> LaidOutFile()
{
    // The 'G' 24 text records come out in sample-time order, 1000 before 2000, although
    // AnnotatedValues inserts 2000 first. The lower line, switched on but unlabelled, gets no
    // record, while the zero line gets a one-byte record.
    return RecordBytes()
        .Record('G', 34, Text("Main Street inlet", 150))
        .Record('G', 25, Concat({{1}, F32Bytes(12.5f), Text("High", 30), {0}, I32(10), {1}}))
        .Record('G', 35, {1})
        .Record('G', 24, Concat({I32(1000), Text("burst", 31), F32Bytes(3.25f), I32(1600), {0xFF, 0xFF}}))
        .Record('G', 24, Concat({I32(2000), Text("valve shut", 31), F32Bytes(-1.0f), I32(2000), {0xFF, 0xFF}}))
        .Bytes();
}

// Values whose written form is exactly LaidOutFile: the texts arrive out of time order and one is
// empty, so both the sorting and the dropping show in the bytes.
SeriesValues AnnotatedValues()
{
    SeriesValues v;
    v.name = "Main Street inlet";
    LimitLine& upper = v.limitLines[SeriesValues::upperLine];
    upper.on = 1;
    upper.value = 12.5f;
    upper.label = "High";
    v.limitLines[SeriesValues::lowerLine].on = 1;  // no label: not kept
    v.limitLines[SeriesValues::zeroLine].on = 1;
    v.InsertAnnotation({.sampleTime = 2000, .text = "valve shut", .value = -1.0f, .textTime = 2000});
    v.InsertAnnotation({.sampleTime = 1500, .text = "", .value = 7.0f, .textTime = 1500});  // no text: not kept
    v.InsertAnnotation({.sampleTime = 1000, .text = "burst", .value = 3.25f, .textTime = 1600});
    return v;
}

}  // namespace

TEST(AnnotationFile, WritesTheRecordsByteForByte)
{
    TempDir dir;
    // Only the data file's name is passed; the writer derives the .01T name from it.
    ASSERT_TRUE(WriteAnnotationFile(AnnotatedValues(), dir / "A0001001.01D"));
    EXPECT_EQ(dir.ReadBytes("A0001001.01T"), LaidOutFile());
    // A successful write leaves no .new file behind it.
    EXPECT_FALSE(std::filesystem::exists(dir / "A0001001.01T.new"));
}

TEST(AnnotationFile, ReadsTheRecordsBack)
{
    TempDir dir;
    dir.WriteBytes("A0001001.01T", LaidOutFile());
    SeriesValues v;
    v.limitLines[SeriesValues::upperLine].value = 99.0f;  // the data range, as loading leaves it
    // Preset so the checks below show the reader overwriting them: labelPosition becomes 10, and
    // the zero line's label is cleared because its record carries none.
    v.limitLines[SeriesValues::upperLine].labelPosition = 77;
    v.limitLines[SeriesValues::zeroLine].label = "zero";
    ReadAnnotationFile(v, dir / "A0001001.01D");

    EXPECT_EQ(v.name, "Main Street inlet");
    const LimitLine& upper = v.limitLines[SeriesValues::upperLine];
    EXPECT_EQ(upper.on, 1);
    EXPECT_EQ(upper.label, "High");
    EXPECT_EQ(upper.labelAbove, 1);
    EXPECT_FLOAT_EQ(upper.value, 12.5f) << "the line stands where it was saved";
    EXPECT_EQ(upper.labelPosition, 10);
    EXPECT_EQ(v.limitLines[SeriesValues::lowerLine].on, 0);
    EXPECT_EQ(v.limitLines[SeriesValues::zeroLine].on, 1);
    EXPECT_TRUE(v.limitLines[SeriesValues::zeroLine].label.empty());
    ASSERT_EQ(v.annotations.size(), 2u);
    const TextAnnotation& a = v.annotations[0];
    EXPECT_EQ(a.sampleTime, 1000);
    EXPECT_EQ(a.text, "burst");
    EXPECT_FLOAT_EQ(a.value, 3.25f);
    EXPECT_EQ(a.textTime, 1600);
    // These read-back values must write the same bytes again, as the byte-for-byte rewrite below
    // checks.
    EXPECT_EQ(a.vertical, 0);
    EXPECT_EQ(a.colourIndex, -1);
    EXPECT_EQ(a.verticalLock, 0);
    EXPECT_EQ(a.horizontalLock, 0);
    EXPECT_EQ(a.marker, 1);

    // Written again as read, the file is the same.
    ASSERT_TRUE(WriteAnnotationFile(v, dir / "A0001001.01D"));
    EXPECT_EQ(dir.ReadBytes("A0001001.01T"), LaidOutFile());
    CSafeStdioFile::SetSleeper(nullptr);
}

// Each field is filled to its full width with no zero byte. The name keeps 149 of its 150 bytes,
// and the 31-byte label and text keep 30 characters each, dropping the final 'Y' and 'Z', so no
// read runs on into the next field.
TEST(AnnotationFile, TextsWithoutTerminatorStayInTheirFields)
{
    TempDir dir;
    std::string thirty(30, 'X'), oneFifty(150, 'N');
    dir.WriteBytes("A0001001.01T",
                   RecordBytes()
                       .Record('G', 34, std::vector<uint8_t>(oneFifty.begin(), oneFifty.end()))
                       .Record('G', 32, Concat({{1}, F32Bytes(1.0f), Text(thirty, 30), {'Y'}, I32(10), {0}}))
                       .Record('G', 24, Concat({I32(5), Text(thirty, 30), {'Z'}, F32Bytes(2.0f), I32(5), {0xFF, 0xFF}}))
                       .Record('G', 24, Concat({I32(5), Text("second", 31), F32Bytes(0.0f), I32(5), {0xFF, 0xFF}}))
                       .Bytes());
    SeriesValues v;
    ReadAnnotationFile(v, dir / "A0001001.01D");
    EXPECT_EQ(v.name, std::string(149, 'N'));
    EXPECT_EQ(v.limitLines[SeriesValues::lowerLine].label, thirty);
    ASSERT_EQ(v.annotations.size(), 2u);
    EXPECT_EQ(v.annotations[0].text, thirty);
    EXPECT_EQ(v.annotations[1].text, "second");  // equal times keep the file's order
}

// With no label on any line and every text empty there is nothing to keep. The write then succeeds
// by removing the old T file instead of writing an empty one.
TEST(AnnotationFile, NothingToKeepLeavesNoFile)
{
    TempDir dir;
    dir.WriteBytes("A0001001.01T", LaidOutFile());
    SeriesValues v;
    v.limitLines[SeriesValues::upperLine].on = 1;
    v.InsertAnnotation({.sampleTime = 1, .text = ""});
    EXPECT_TRUE(WriteAnnotationFile(v, dir / "A0001001.01D"));
    EXPECT_FALSE(std::filesystem::exists(dir / "A0001001.01T"));

    SeriesValues untouched;
    untouched.name = "kept";
    // Reading when no T file is present leaves the values as they were.
    ReadAnnotationFile(untouched, dir / "A0001001.01D");
    EXPECT_EQ(untouched.name, "kept");
}

TEST(AnnotationFile, FailedWriteKeepsTheOldFile)
{
    // A disk with no room left: a write that does not go through a new file beside the old one
    // would change it.
    SmallDisk disk;
    // SmallDisk needs a small mounted filesystem; where one cannot be made the test is skipped
    // rather than failed.
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    disk.WriteBytes("A0001001.01T", LaidOutFile());
    disk.Fill();
    SeriesValues v;
    v.name = std::string(149, 'n');
    // Pushed straight onto annotations, bypassing InsertAnnotation; the new content differs from
    // the old file, so a write in place would show.
    v.annotations.push_back({100, std::string(30, 't'), 1.0f, 100});
    AnnotationFileWrite write;
    // The overload taking resolved ChannelFiles and an AnnotationFileWrite reports the errno of
    // the failing step.
    EXPECT_FALSE(WriteAnnotationFile(v, ChannelFiles::Resolve(disk / "A0001001.01D"), write));
    EXPECT_EQ(write.error, ENOSPC);
    EXPECT_EQ(disk.ReadBytes("A0001001.01T"), LaidOutFile());
    // Only the old file and the filler remain: no new file is left beside the old one.
    EXPECT_EQ(disk.Names(), (std::vector<std::string>{"A0001001.01T", "filler"}));
}

// Neither writing nor removing the file touches a read-only annotation file or a folder at its
// name (even an empty one): each is refused with its errno and stays as it was.
TEST(AnnotationFile, AReadOnlyFileOrAFolderAtItsNameIsNeitherReplacedNorRemoved)
{
    struct Case {
        const char* what;
        void (*make)(const TempDir& dir);
        int error;
    };
    const Case cases[] = {
        {"a read-only file",
         [](const TempDir& dir) {
             dir.WriteBytes("A0001001.01T", LaidOutFile());
             ::chmod((dir / "A0001001.01T").c_str(), 0444);
         },
         EACCES},
        {"an empty folder", [](const TempDir& dir) { std::filesystem::create_directory(dir / "A0001001.01T"); },
         EISDIR},
    };
    // Each case runs twice: once with nothing to keep, which would remove the file, and once with
    // texts, which would replace it.
    const SeriesValues nothing, annotated = AnnotatedValues();
    for (const Case& c : cases) {
        for (const SeriesValues* values : {&nothing, &annotated}) {
            SCOPED_TRACE(std::string(c.what) + (values == &nothing ? ", nothing to keep" : ", texts to keep"));
            TempDir dir;
            c.make(dir);
            // The folder must match this snapshot after the refused call, so any entry created,
            // removed or changed fails the case.
            const FolderSnapshot before = SnapshotOf(dir.path());
            AnnotationFileWrite write;
            EXPECT_FALSE(WriteAnnotationFile(*values, ChannelFiles::Resolve(dir / "A0001001.01D"), write));
            EXPECT_EQ(write.error, c.error);
            EXPECT_EQ(SnapshotOf(dir.path()), before);
        }
    }
}

// Rewriting the texts of a logger set's file: the texts picked give way to the new ones, the
// rest stay in time order, and the title and line records stay byte for byte.
TEST(AnnotationFile, ReplacedTextsLeaveTheTitleLinesAndOtherTextsAsTheyStand)
{
    TempDir dir;
    dir.WriteBytes("A0001001.01T", LaidOutFile());
    // Picks sample times from 1500 up to but not including 3000. The 2000 text ("valve shut") is
    // replaced, and the 1000 text ("burst") is kept.
    const auto inWindow = [](int32_t time) { return time >= 1500 && time < 3000; };
    const std::vector<TextAnnotation> texts = {{.sampleTime = 2500, .text = "pump on", .value = 4.0f, .textTime = 2600}};
    ASSERT_TRUE(ReplaceAnnotationTexts(ChannelFiles::Resolve(dir / "A0001001.01D"), inWindow, texts));
    // The 2500 text takes the picked one's place in time order after 1000, and the name and line
    // records ahead of the texts are unchanged.
    EXPECT_EQ(dir.ReadBytes("A0001001.01T"),
              RecordBytes()
                  .Record('G', 34, Text("Main Street inlet", 150))
                  .Record('G', 25, Concat({{1}, F32Bytes(12.5f), Text("High", 30), {0}, I32(10), {1}}))
                  .Record('G', 35, {1})
                  .Record('G', 24, Concat({I32(1000), Text("burst", 31), F32Bytes(3.25f), I32(1600), {0xFF, 0xFF}}))
                  .Record('G', 24, Concat({I32(2500), Text("pump on", 31), F32Bytes(4.0f), I32(2600), {0xFF, 0xFF}}))
                  .Bytes());

    SeriesValues picked;
    // Only the picked texts are read; the name record is not, so name stays empty.
    ReadAnnotationTexts(picked, ChannelFiles::Resolve(dir / "A0001001.01D"), inWindow);
    ASSERT_EQ(picked.annotations.size(), 1u);
    EXPECT_EQ(picked.annotations[0].text, "pump on");
    EXPECT_TRUE(picked.name.empty());
}

TEST(AnnotationFile, ReplacingTextsMakesNoFileForNothingAndLeavesAnUnreadableOneAlone)
{
    TempDir dir;
    const auto all = [](int32_t) { return true; };
    // Replacing nothing where no T file exists succeeds without creating one.
    EXPECT_TRUE(ReplaceAnnotationTexts(ChannelFiles::Resolve(dir / "A0001001.01D"), all, {}));
    EXPECT_FALSE(std::filesystem::exists(dir / "A0001001.01T"));

    const std::vector<uint8_t> damaged = {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'};
    dir.WriteBytes("A0001001.01T", damaged);
    int error = 0;
    // Unlike WriteAnnotationFile, the replace does not move an unreadable file aside. It fails
    // with EBADMSG through the optional error pointer and leaves the bytes as they were.
    EXPECT_FALSE(ReplaceAnnotationTexts(ChannelFiles::Resolve(dir / "A0001001.01D"), all,
                                        {{.sampleTime = 5, .text = "x", .textTime = 5}}, &error));
    EXPECT_EQ(error, EBADMSG);
    EXPECT_EQ(dir.ReadBytes("A0001001.01T"), damaged);
}

// The reader gives up on a damaged file as a whole, so a save that replaced it would lose all
// it holds: it is moved aside first, byte for byte, also when the save leaves nothing to keep.
// A damaged file that cannot move (a read-only one, or every name taken) is left as it is.
TEST(AnnotationFile, ADamagedOldFileIsKeptAsideBeforeTheWrite)
{
    const std::vector<uint8_t> sound = LaidOutFile();
    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Three ways to damage the sound bytes: one bit (0x40) flipped in the middle byte, the last 10
    // bytes cut, and one zero byte added.
    std::vector<uint8_t> flipped = sound, cut = sound, longer = sound;
    flipped[flipped.size() / 2] ^= 0x40;
    cut.resize(cut.size() - 10);
    longer.push_back(0);
    const Damage damages[] = {{"a byte changed", flipped},
                              {"cut short", cut},
                              {"longer than recorded", longer},
                              {"no record file", {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'}},
                              {"empty", {}}};
    const SeriesValues nothing, annotated = AnnotatedValues();
    for (const Damage& damage : damages) {
        for (const SeriesValues* values : {&nothing, &annotated}) {
            SCOPED_TRACE(std::string(damage.what) + (values == &nothing ? ", nothing to keep" : ", texts to keep"));
            TempDir dir;
            dir.WriteBytes("A0001001.01T", damage.bytes);
            AnnotationFileWrite write;
            // The write succeeds both with nothing to keep and with texts, after first moving the
            // damaged file to .damaged with its bytes unchanged.
            EXPECT_TRUE(WriteAnnotationFile(*values, ChannelFiles::Resolve(dir / "A0001001.01D"), write));
            EXPECT_EQ(write.keptAs, dir / "A0001001.01T.damaged");
            EXPECT_EQ(dir.ReadBytes("A0001001.01T.damaged"), damage.bytes);
            // With nothing to keep, no T file follows the move. With texts, the new file is
            // exactly LaidOutFile, since annotated lays out as that.
            if (values == &nothing)
                EXPECT_FALSE(std::filesystem::exists(dir / "A0001001.01T"));
            else
                EXPECT_EQ(dir.ReadBytes("A0001001.01T"), sound);
        }
    }

    TempDir dir;
    dir.WriteBytes("A0001001.01T", flipped);
    // Folders at .damaged and at .damaged-2 to .damaged-99 leave the damaged file no free name.
    // The write therefore fails with EBADMSG, names nothing in keptAs and leaves the file
    // unchanged.
    for (int n = 1; n <= 99; ++n)
        std::filesystem::create_directory(dir / ("A0001001.01T.damaged" + (n == 1 ? std::string() : "-" + std::to_string(n))));
    AnnotationFileWrite write;
    EXPECT_FALSE(WriteAnnotationFile(annotated, ChannelFiles::Resolve(dir / "A0001001.01D"), write));
    EXPECT_EQ(write.error, EBADMSG);
    EXPECT_TRUE(write.keptAs.empty());
    EXPECT_EQ(dir.ReadBytes("A0001001.01T"), flipped);

    ::chmod((dir / "A0001001.01T").c_str(), 0444);
    // Freeing .damaged leaves only the read-only mode in the way: the write fails with EACCES and
    // nothing is moved.
    std::filesystem::remove(dir / "A0001001.01T.damaged");
    EXPECT_FALSE(WriteAnnotationFile(annotated, ChannelFiles::Resolve(dir / "A0001001.01D"), write));
    EXPECT_EQ(write.error, EACCES);
    EXPECT_EQ(dir.ReadBytes("A0001001.01T"), flipped);
    EXPECT_FALSE(std::filesystem::exists(dir / "A0001001.01T.damaged"));
}
