// Opening the demo data after some of its files were damaged: what verifies is shown, and one
// message per opening names each file left out and what is wrong with it, with a line for each
// in "FileErrors.txt".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "graphs/view/TarnelView.h"
#include "datastore/records/SafeStdioFile.h"
#include "libraries/DataRequest.h"
#include "shell/app/MessageBoxPrompts.h"
#include "shell/frame/FrameViewShell.h"
#include "support/HandLaidChannel.h"
#include "support/RecordBytes.h"
#include "DemoFrameFixture.h"
#include "graphs/window/plot/PlotState.h"

namespace fs = std::filesystem;

namespace {

// The first pieces of the files of a site's folder whose names end as given, newest file set last.
std::vector<std::string> SiteFiles(const std::string& dataFolder, const std::string& site, const std::string& ending)
{
    // A file is kept only when its parent folder is "R" followed by the site, its name is exactly
    // 12 characters, it ends with the given ending and characters 5 to 7 are "001".
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().parent_path().filename() != "R" + site || name.size() != 12 ||
            name.compare(name.size() - ending.size(), ending.size(), ending) != 0 || name.compare(5, 3, "001") != 0)
            continue;
        found.push_back(entry.path().string());
    }
    // Sorting by full path puts the files in name order, which is why the tests take front() for
    // the first set and back() for the last.
    std::sort(found.begin(), found.end());
    return found;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Rewrites the payload of a record file's record of that type and tag, its sum made good again.
bool RewriteRecord(const std::string& path, uint8_t type, uint8_t tag, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> bytes = ReadBytes(path);
    bool found = false;
    // Records start at byte 35; each has a type byte, a tag byte and a little-endian 16-bit length
    // that includes its own 4-byte head, and the scan moves from one record to the next by that
    // length.
    for (size_t at = 35; at + 4 <= bytes.size();) {
        const size_t length = bytes[at + 2] | bytes[at + 3] << 8;
        // A length of 4 or less can't hold a payload; stopping there also keeps a zero length from
        // looping forever on the same offset.
        if (length <= 4) break;
        // A record is rewritten only when its type and tag match and its payload is exactly the
        // new one's size (e.g. a 3-byte payload needs a length of 7); every such record in the
        // file is rewritten.
        if (bytes[at] == type && bytes[at + 1] == tag && length == payload.size() + 4) {
            std::copy(payload.begin(), payload.end(), bytes.begin() + long(at + 4));
            found = true;
        }
        at += length;
    }
    // The sum of every byte after the first four is written back little-endian into bytes 0 to 3,
    // so the rewritten file passes its sum check and any damage the test reports comes from the
    // payload.
    uint32_t sum = 0;
    for (size_t i = 4; i < bytes.size(); ++i) sum += bytes[i];
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(sum >> (8 * i));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    return found;
}

class DamagedFilesOpeningTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }
    void TearDown() override
    {
        // The file open and sleep hooks are cleared before the frame is torn down, so later opens,
        // and later tests, use the real file calls again.
        CSafeStdioFile::SetOpener(nullptr);
        CSafeStdioFile::SetSleeper(nullptr);
        DemoFrameFixture::TearDown();
        // The suite shares one demo folder: every damaged file is put back as it was.
        for (const auto& [path, text] : originals_) std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        for (const std::string& path : created_) fs::remove(path);
    }

    // Keeps a file's bytes to put back when the test ends.
    void Keep(const std::string& path)
    {
        // Only the first copy of a file is kept, so a file damaged twice is still restored to its
        // bytes from before the test.
        if (!originals_.count(path)) originals_[path] = ReadText(path);
    }
    void CutTo(const std::string& path, uintmax_t size)
    {
        Keep(path);
        fs::resize_file(path, size);
    }

    // Puts the bytes at a path, keeping what stood there, or that nothing did, to put back.
    void Put(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        // A file that didn't exist is listed for removal rather than kept, so teardown deletes it
        // instead of writing an empty file in its place.
        if (fs::exists(path))
            Keep(path);
        else
            created_.push_back(path);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }

    std::map<std::string, std::string> originals_;
    std::vector<std::string> created_;

    // The dynamic_cast is dereferenced without a check; tests call this only after a graph view
    // has opened.
    CTarnelView& ActiveView() const { return *dynamic_cast<CTarnelView*>(frame_->GetActiveChildView()); }

    // The last seven days of site 1001 001, every channel.
    void OpenSiteWeek() { frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"}); }

    std::vector<ScriptedPrompts::Asked> Errors() const
    {
        std::vector<ScriptedPrompts::Asked> errors;
        // Only prompts of kind "error" count, so the tests can assert that exactly one message was
        // shown for each opening.
        for (const auto& asked : prompts_.asked)
            if (asked.kind == "error") errors.push_back(asked);
        return errors;
    }
    std::string ErrorLog() const { return ReadText(current_ / "FileErrors.txt"); }

    // The message as the user sees it, saved when screenshots are asked for.
    void ShootMessage(const std::string& text, const char* name) const
    {
        // With TARNEL_SCREENSHOTS unset this does nothing, so a normal run never shows a real
        // message box.
        const char* shots = std::getenv("TARNEL_SCREENSHOTS");
        if (!shots) return;
        // The timer is set before the box is shown; after 100 ms it saves a picture of whatever
        // modal widget is active into the named file and closes it, which ends the wait on the
        // box.
        QTimer::singleShot(100, [shots, name] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->grab().save(QString(shots) + "/" + name + ".png");
                box->close();
            }
        });
        CMessageBoxPrompts().Error(text, "Error");
    }
};

TEST_F(DamagedFilesOpeningTest, ACutDataFileAndACutHeaderAreNamedInOneMessage)
{
    // The flow channel's newest data file loses its second half; the pressure channel's newest
    // header keeps 30 bytes.
    const std::vector<std::string> flowData = SiteFiles(DemoFolder(), "1001001", ".02D");
    const std::vector<std::string> pressureHeaders = SiteFiles(DemoFolder(), "1001001", ".01H");
    ASSERT_FALSE(flowData.empty());
    ASSERT_FALSE(pressureHeaders.empty());
    // back() gives the last file in name order for each channel; the data file keeps half its
    // bytes, rounded down, and the header keeps 30.
    const std::string cutData = flowData.back(), cutHeader = pressureHeaders.back();
    const uintmax_t dataSize = fs::file_size(cutData), headerSize = fs::file_size(cutHeader);
    CutTo(cutData, dataSize / 2);
    CutTo(cutHeader, 30);

    OpenSiteWeek();
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << "one message for the opening";
    const std::string& text = errors[0].text;
    EXPECT_EQ(text.rfind("What is shown leaves out all or part of these files:\n", 0), 0u) << text;
    EXPECT_NE(text.find(cutData + " is cut short: " + std::to_string(dataSize / 2) + " of its " +
                        std::to_string(dataSize) + " bytes are there."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(cutHeader + " is cut short: 30 of its " + std::to_string(headerSize) + " bytes are there."),
              std::string::npos)
        << text;
    // The absence of the no-data text shows that the opening still displayed what verified,
    // despite the two cut files.
    EXPECT_EQ(text.find("There is no data"), std::string::npos) << text;

    const std::string log = ErrorLog();
    EXPECT_NE(log.find(cutData + " (damaged: cut short, " + std::to_string(dataSize / 2)), std::string::npos) << log;
    EXPECT_NE(log.find(cutHeader + " (damaged: cut short, 30 of"), std::string::npos) << log;
    ShootMessage(text, "damaged-files-message");
}

TEST_F(DamagedFilesOpeningTest, ALoggerFileSetWithACutHeaderOpensTheRestAndNamesIt)
{
    const std::vector<std::string> headers = SiteFiles(DemoFolder(), "1001001", ".02H");
    ASSERT_FALSE(headers.empty());
    const std::string cut = headers.front();
    const uintmax_t size = fs::file_size(cut);
    CutTo(cut, 30);

    frame_->OnFileNew();
    // The four-character extension is removed to give the file set's base name; a result of 1
    // means one channel opened while the other's header was cut.
    EXPECT_EQ(frame_->Placement().OpenFileInWindow(cut.substr(0, cut.size() - 4), DataRequestResult::kLoggerData, false, nullptr,
                                       true),
              1)
        << "the pressure channel opens";
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "What is shown leaves out all or part of these files:\n" + cut + " is cut short: 30 of its " +
                                  std::to_string(size) + " bytes are there.");
}

TEST_F(DamagedFilesOpeningTest, ALoggerFileSetWithACutDataFileShowsWhatIsBeforeTheCutAndNamesIt)
{
    // The flow's data file of the first set, its one data record written as two, then cut
    // inside the second: 50 of its samples are lost.
    const std::vector<std::string> data = SiteFiles(DemoFolder(), "1001001", ".02D");
    ASSERT_FALSE(data.empty());
    const std::string cut = data.front();
    Keep(cut);
    const std::string whole = ReadText(cut);
    // 35 bytes of file head plus the 4-byte head of the single data record, so everything after
    // them is the raw samples.
    constexpr size_t kHeadAndRecordHead = 35 + 4;
    ASSERT_GT(whole.size(), kHeadAndRecordHead + 400);
    const std::vector<uint8_t> samples(whole.begin() + kHeadAndRecordHead, whole.end());
    // The samples are split into a 200-byte record and a second record holding the rest, so a cut
    // near the end damages only the second record.
    const std::vector<uint8_t> twoRecords = RecordBytes()
                                                .Record(0x22, 4, {samples.begin(), samples.begin() + 200})
                                                .Record(0x22, 4, {samples.begin() + 200, samples.end()})
                                                .Bytes();
    std::ofstream(cut, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(twoRecords.data()), long(twoRecords.size()));
    // Removing 100 bytes loses 50 two-byte samples; for example, 800 bytes of samples make 400
    // readings, of which 350 should show.
    const uintmax_t size = twoRecords.size(), kept = size - 100;
    fs::resize_file(cut, kept);

    frame_->OnFileNew();
    EXPECT_EQ(frame_->Placement().OpenFileInWindow(cut.substr(0, cut.size() - 4), DataRequestResult::kLoggerData, false, nullptr,
                                       true),
              2);
    const std::vector<SlotSeries> shown = ActiveView().Slots();
    ASSERT_EQ(shown.size(), 2u) << "both channels open";
    const auto flow = std::find_if(shown.begin(), shown.end(),
                                   [&](const SlotSeries& s) { return s.channel->dataPath == cut; });
    ASSERT_NE(flow, shown.end());
    EXPECT_EQ(flow->values->count, int32_t(samples.size() / 2) - 50) << "the flow shows every sample before the cut";
    // The last reading shown is the little-endian pair at 102 and 101 bytes from the end of the
    // samples, the final sample before the 100 bytes that were cut.
    EXPECT_EQ(flow->channel->rawI16.back(), int16_t(samples[samples.size() - 102] | samples[samples.size() - 101] << 8));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "What is shown leaves out all or part of these files:\n" + cut + " is cut short: " +
                                  std::to_string(kept) + " of its " + std::to_string(size) + " bytes are there.");
    EXPECT_NE(ErrorLog().find(cut + " (damaged: cut short, " + std::to_string(kept)), std::string::npos) << ErrorLog();
    ShootMessage(errors[0].text, "damaged-file-set-message");
}

// A header that counts forty days of readings over a data file of one day: the day is shown,
// on an axis of that day, and the data file is named with both counts.
TEST_F(DamagedFilesOpeningTest, AHeaderCountingMoreReadingsThanTheDataHoldShowsTheDataOnTheirOwnSpan)
{
    // 96 readings are written while the header counts 40 times as many; at the 900-second steps
    // checked below, 96 readings span 86400 seconds, one day.
    constexpr int kHeld = 96, kCounted = 40 * 96;
    handlaid::Bytes samples, status(2 * kHeld, 0);
    // Each sample is written little-endian as 100 + i, which stays below 256 for all 96 readings,
    // so the high byte is 0.
    for (int i = 0; i < kHeld; ++i) samples.insert(samples.end(), {uint8_t(100 + i), 0});
    TempDir own;
    const std::string data = handlaid::WriteChannel(own, handlaid::kCode16, samples, kCounted, status);

    frame_->OnFileNew();
    ASSERT_EQ(frame_->Placement().OpenFileInWindow(data.substr(0, data.size() - 4), DataRequestResult::kLoggerData, false, nullptr,
                                       true),
              1);
    const std::vector<SlotSeries> shown = ActiveView().Slots();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].values->count, kHeld);
    const SeriesValues& values = *shown[0].values;
    EXPECT_EQ(values.start, handlaid::kFirstSample);
    EXPECT_EQ(values.end, values.start + kHeld * 900);
    const XExtent& extent = Graph().Plot().extent;
    // The axis starts one 900-second interval before the first sample and ends on the last one, so
    // its width comes from the 96 readings held and not from the header's count.
    EXPECT_EQ(extent.fullStart, values.start - 900);
    EXPECT_EQ(extent.fullEnd, values.end) << "the axis spans the data held, not the header's count";
    EXPECT_EQ(extent.visibleStart, extent.fullStart);
    EXPECT_EQ(extent.visibleEnd, extent.fullEnd);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(data), std::string::npos) << errors[0].text;
}

// A status file caught while download software still writes it fails its sum; an annotation
// file cut short loses its texts. Both are named, and the data still show.
TEST_F(DamagedFilesOpeningTest, ADamagedStatusFileAndAnnotationFileAreNamedWhenAFileSetOpens)
{
    const std::vector<std::string> data = SiteFiles(DemoFolder(), "1001001", ".02D");
    ASSERT_FALSE(data.empty());
    const std::string base = data.front().substr(0, data.front().size() - 4);
    const std::string status = base + ".02S", annotation = base + ".02T";
    // Byte 36 of the file built here is flipped after it was built, so the stored sum no longer
    // matches the bytes that follow.
    std::vector<uint8_t> wrongSum = RecordBytes().Record(0x22, 4, {2, 0, 2, 0}).Bytes();
    wrongSum[36] ^= 0x01;
    Put(status, wrongSum);
    const std::vector<uint8_t> texts = RecordBytes().Record('G', 35, {1}).Bytes();
    // The annotation file loses its last two bytes, so the message gives the kept and full sizes
    // as texts.size() - 2 and texts.size().
    Put(annotation, {texts.begin(), texts.end() - 2});

    frame_->OnFileNew();
    EXPECT_EQ(frame_->Placement().OpenFileInWindow(base, DataRequestResult::kLoggerData, false, nullptr, true), 2);
    EXPECT_EQ(ActiveView().Slots().size(), 2u) << "both channels open";
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Both files are named in a single message, the status file first, and the opening still
    // returns 2 channels.
    EXPECT_EQ(errors[0].text, "What is shown leaves out all or part of these files:\n" + status +
                                  " is damaged: its bytes do not add up to its byte sum.\n" + annotation +
                                  " is cut short: " + std::to_string(texts.size() - 2) + " of its " +
                                  std::to_string(texts.size()) + " bytes are there.");
    EXPECT_NE(ErrorLog().find(status + " (damaged: byte sum differs)"), std::string::npos) << ErrorLog();
    ShootMessage(errors[0].text, "damaged-status-file-message");
}

TEST_F(DamagedFilesOpeningTest, ADamagedStatusFileIsNamedWhenTheSiteOpens)
{
    const std::vector<std::string> data = SiteFiles(DemoFolder(), "1001001", ".02D");
    ASSERT_FALSE(data.empty());
    // The status file's name is the newest data file's name with its last letter, D, replaced by
    // S.
    const std::string status = data.back().substr(0, data.back().size() - 1) + "S";
    std::vector<uint8_t> wrongSum = RecordBytes().Record(0x22, 4, {2, 0, 2, 0}).Bytes();
    wrongSum[36] ^= 0x01;
    Put(status, wrongSum);

    OpenSiteWeek();
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text,
              "What is shown leaves out all or part of these files:\n" + status + " is damaged: its bytes do not add up to its byte sum.");
    EXPECT_FALSE(ActiveView().Slots().empty()) << "the data still open";
}

TEST_F(DamagedFilesOpeningTest, AHeaderWithoutIntervalIsNamed)
{
    // Channel 2's newest header with its A/31 interval record set to 0 s, its sum made good.
    const std::vector<std::string> headers = SiteFiles(DemoFolder(), "1001001", ".02H");
    ASSERT_FALSE(headers.empty());
    const std::string path = headers.back();
    Keep(path);
    // The assertion checks that the header really holds an A/31 record with a 3-byte payload,
    // otherwise the test would check nothing.
    ASSERT_TRUE(RewriteRecord(path, 'A', 31, {0, 0, 0}));

    OpenSiteWeek();
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(path + " has no sampling interval."), std::string::npos) << errors[0].text;
    EXPECT_NE(ErrorLog().find(path + " (damaged: no sampling interval)"), std::string::npos);
}

TEST_F(DamagedFilesOpeningTest, AFileWithoutPermissionFailsAtOnceWithTheMessage)
{
    const std::vector<std::string> flowData = SiteFiles(DemoFolder(), "1001001", ".02D");
    ASSERT_FALSE(flowData.empty());
    const std::string locked = flowData.back();
    int refused = 0, waits = 0;
    CSafeStdioFile::SetSleeper([&waits](int) { ++waits; });
    // Only the locked file is refused, with EACCES; every other path is opened with the open flags
    // matching the requested mode, so the rest of the site still loads.
    CSafeStdioFile::SetOpener([&](const std::string& path, unsigned flags, int& fd) {
        if (path == locked) {
            ++refused;
            fd = -1;
            return FileErrorCauseFromErrno(EACCES);
        }
        const int mode = (flags & modeReadWrite) ? O_RDWR : (flags & modeWrite) ? O_WRONLY : O_RDONLY;
        fd = ::open(path.c_str(), mode | ((flags & modeCreate) ? O_CREAT | O_TRUNC : 0) | O_CLOEXEC, 0666);
        return fd >= 0 ? int(causeNone) : FileErrorCauseFromErrno(errno);
    });

    OpenSiteWeek();
    // The sleeper counts waits between tries; a denied permission must fail on the first try with
    // no retry.
    EXPECT_EQ(waits, 0) << "no retries for a file without permission";
    EXPECT_GE(refused, 1);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(locked + " cannot be read: access is denied."), std::string::npos) << errors[0].text;
    // The log line records one try and the cause code that the refusal produced.
    EXPECT_NE(ErrorLog().find(locked + " (tries:1 cause:5)"), std::string::npos) << ErrorLog();
    ShootMessage(errors[0].text, "unreadable-file-message");
}

TEST_F(DamagedFilesOpeningTest, ACommandLineOpenShowsTheWaitCursorWhileItRetries)
{
    const std::vector<std::string> flowData = SiteFiles(DemoFolder(), "1001001", ".02D");
    ASSERT_FALSE(flowData.empty());
    const std::string busy = flowData.back();
    int refusals = 2;
    std::vector<bool> waitingAtEachRetry;
    // At each retry the sleeper records whether the application's override cursor is then the wait
    // cursor.
    CSafeStdioFile::SetSleeper([&waitingAtEachRetry](int) {
        const QCursor* cursor = QApplication::overrideCursor();
        waitingAtEachRetry.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    });
    CSafeStdioFile::SetOpener([&](const std::string& path, unsigned flags, int& fd) {
        // The busy file is refused with EBUSY twice and then opens normally, so two retries are
        // expected and no error is shown.
        if (path == busy && refusals > 0) {
            --refusals;
            fd = -1;
            return FileErrorCauseFromErrno(EBUSY);
        }
        const int mode = (flags & modeReadWrite) ? O_RDWR : (flags & modeWrite) ? O_WRONLY : O_RDONLY;
        fd = ::open(path.c_str(), mode | ((flags & modeCreate) ? O_CREAT | O_TRUNC : 0) | O_CLOEXEC, 0666);
        return fd >= 0 ? int(causeNone) : FileErrorCauseFromErrno(errno);
    });

    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    OpenSiteWeek();
    EXPECT_EQ(waitingAtEachRetry, std::vector<bool>(2, true)) << "a retry for each refusal, under the wait cursor";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back when the open is done";
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(ActiveView().Slots().empty());
}

TEST_F(DamagedFilesOpeningTest, ADamagedLocationRecordIsToldOnce)
{
    // One byte of the site's record changed: its signed byte sum no longer matches.
    const std::string records = DemoFolder() + "/loggerdb.001";
    ASSERT_TRUE(fs::exists(records));
    Keep(records);
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(records, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 40u);
    // Flipping 0x20 changes one byte of the first record, at offset 29, just after the seven bytes
    // read below as the site id.
    bytes[20 + 9] ^= 0x20;  // a letter of the first record's name
    std::ofstream(records, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    // The site id is taken from bytes 21 to 27 and split into its first four and last three
    // characters for the command line.
    const std::string site(reinterpret_cast<const char*>(&bytes[21]), 7);

    frame_->RunCommandLine(8, {"tarnel", "7", site.substr(0, 4), site.substr(4), "-1", "7", "7", "01/01/25"});
    const auto errors = Errors();
    // The site has more than one channel, but the damaged location record must be named only once.
    ASSERT_EQ(errors.size(), 1u) << "told once for all the site's channels";
    EXPECT_EQ(errors[0].text, "What is shown leaves out all or part of these files:\nThe location record of site " + site + " in " +
                                  records + " is damaged; the site's names are left out.");
    EXPECT_NE(ErrorLog().find(records + " (damaged: record " + site + " fails its check)"), std::string::npos);
    EXPECT_FALSE(ActiveView().Slots().empty()) << "the data still open";
    ShootMessage(errors[0].text, "damaged-location-message");
}

}  // namespace
