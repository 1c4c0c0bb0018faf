// The list of files an opening left out: each damage listed and logged once, and the one
// message that tells the user, in the program's English words.
#include "datastore/services/DamagedFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "datastore/records/SafeStdioFile.h"
#include "support/EnglishWords.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempDir.h"

namespace {

// Reads the log in binary mode so the "\r\n" line ends reach the checks unchanged. If the log is
// missing, the result is an empty string.
std::string ReadLog(const TempDir& dir)
{
    std::ifstream in(dir / "FileErrors.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(DamagedFiles, EachDamageIsListedAndLoggedOnce)
{
    TempDir dir;
    // The test reads FileErrors.txt from dir, so the damage log is expected in the current folder.
    // Making dir current for this scope keeps the log out of any other folder.
    ScopedCurrentFolder current(dir.path());
    CDamagedFiles damaged;
    const DamagedFile cut{"/data/A0001001.02D", FileDamage::cutShort, 1000, 2035};
    damaged.Add(cut);
    // The same damage is added a second time. It must be neither logged nor listed again, so the
    // log has three lines and Take returns three entries.
    damaged.Add(cut);
    damaged.Add({"/data/A0001001.01H", FileDamage::noInterval});
    damaged.Add({"/data/A0001001.01S", FileDamage::notRegularFile});
    const std::string log = ReadLog(dir);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    // Each entry is found by its own text, a leading space, the path with its reason, then CRLF.
    // Where the entries fall in the log is not checked.
    EXPECT_NE(log.find(" /data/A0001001.01S (left out: not a regular file)\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" /data/A0001001.02D (damaged: cut short, 1000 of 2035 bytes)\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" /data/A0001001.01H (damaged: no sampling interval)\r\n"), std::string::npos) << log;

    // Take returns the entries in the order they were added, with cut first, and leaves the list
    // empty.
    const std::vector<DamagedFile> taken = damaged.Take();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0], cut);
    EXPECT_TRUE(damaged.Empty());
}

TEST(DamagedFiles, OneMessageListsEveryFileAndHowItIsDamaged)
{
    ScopedEnglishWords words;
    // One file for each kind of damage message. For locationRecordFails the last field names the
    // site, and its two zero counts do not appear in the text.
    const std::vector<DamagedFile> files = {
        {"/d/A0001001.01H", FileDamage::accessDenied},
        {"/d/A0001001.02H", FileDamage::cutShort, 30, 402},
        {"/d/A0001001.03H", FileDamage::noInterval},
        {"/d/A0001001.04D", FileDamage::fewerSamples, 48, 96},
        {"/d/loggerdb.000", FileDamage::locationRecordFails, 0, 0, "1001001"},
        {"/d/A0001001.05S", FileDamage::notRegularFile},
    };
    // The message is a heading line plus one sentence per file in the order given, joined by "\n",
    // with no newline after the last sentence.
    EXPECT_EQ(DamagedFilesMessage(files, words.Table()),
              "What is shown leaves out all or part of these files:\n"
              "/d/A0001001.01H cannot be read: access is denied.\n"
              "/d/A0001001.02H is cut short: 30 of its 402 bytes are there.\n"
              "/d/A0001001.03H has no sampling interval.\n"
              "/d/A0001001.04D holds 48 samples where its header counts 96.\n"
              "The location record of site 1001001 in /d/loggerdb.000 is damaged; the site's names are left out.\n"
              "/d/A0001001.05S cannot be read: it is not a regular file.");
}

TEST(DamagedFiles, AFailedCheckNamesItsDamage)
{
    // Each case pairs a check result with the DamagedFile that DamageOf should make of it for the
    // path "f".
    struct Case {
        RecordFileCheck check;
        DamagedFile damaged;
    } cases[] = {
        {{RecordFileFault::cannotOpen, causeAccessDenied}, {"f", FileDamage::accessDenied}},
        {{RecordFileFault::cannotOpen, causeSharingViolation}, {"f", FileDamage::cannotOpen}},
        {{RecordFileFault::cannotOpen, causeInvalidFile}, {"f", FileDamage::notRegularFile}},
        {{RecordFileFault::cutShort, 0, 30, 402}, {"f", FileDamage::cutShort, 30, 402}},
        {{RecordFileFault::longerThanRecorded, 0, 50, 49}, {"f", FileDamage::longerThanRecorded, 50, 49}},
        {{RecordFileFault::sumDiffers, 0, 49, 49}, {"f", FileDamage::sumDiffers}},
        {{RecordFileFault::notRecordFile, 0, 7, 0}, {"f", FileDamage::notRecordFile}},
    };
    // Three things decide the damage for a cannotOpen fault: access denied, a sharing violation or
    // an invalid file. Counts carry over for cutShort and longerThanRecorded, and are dropped for
    // sumDiffers and notRecordFile. The fault number is streamed so that a failing case can be
    // identified.
    for (const Case& c : cases) EXPECT_EQ(DamageOf("f", c.check), c.damaged) << int(c.check.fault);
}
