/*
 * Drives the logger-file import library's download, upload and header-view entry points against a
 * temporary data folder holding a zone database. The folder chooser is a lambda that records the
 * start folder offered and returns a fixed folder; an empty one acts as a cancel. Messages go to
 * scripted prompts, so tests check what was asked. The current folder is switched to the temp
 * folder, where the last-download name file lands. Free tests cover the import-failure text and
 * the header rows.
 */
#include "libraries/LoggerFileImportLibrary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "datastore/settings/AppConfig.h"
#include "libraries/AdvancedDownloadParams.h"
#include "datastore/words/WordTable.h"
#include "libraries/DataFolderFixture.h"
#include "libraries/EnglishWords.h"
#include "libraries/HeaderParamsDialog.h"
#include "libraries/LibraryContext.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"

namespace fs = std::filesystem;

namespace {

class LoggerFileImportLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "logger");
        fixture::WriteDatabase(dir_, "data", "zonedb", {{"1001", fixture::Zone("1001", "North Hill")}});
        config_.GetSystemSettings().SetDataFolder(dir_ / "data");
    }

    // Each library built here uses its own chooser, and every start folder it offers is appended
    // to offeredStart_.
    CLoggerFileImportLibrary LibraryChoosing(std::string folder)
    {
        return CLoggerFileImportLibrary(words_, prompts_, [this, folder](QWidget*, const std::string& start) {
            offeredStart_.push_back(start);
            return folder;
        });
    }

    // What the shell hands a download, read from the fixture's configuration.
    LoggerParamSettings Settings()
    {
        LoggerParamSettings settings;
        settings.import.dataFolder = config_.GetDataFolder();
        // The two site-code widths decide how a site code is split into zone and site folders.
        settings.import.widths = {config_.GetSiteCodeWidth1(), config_.GetSiteCodeWidth2()};
        settings.import.source.dataFolder = config_.GetDataFolder();
        settings.import.source.prompts = &prompts_;
        settings.import.lastDownloadPath = CAppConfig::GetLastDownloadFileName();
        settings.dateOrder = config_.GetSystemSettings().U8(SystemSettings::kDateOrder);
        return settings;
    }

    TempDir dir_;
    // Constructed after dir_ and destroyed before it, so the working folder is restored before the
    // temp folder goes away.
    ScopedCurrentFolder current_{dir_.path()};
    const CWordTable& words_ = LoadEnglishWords();
    ScriptedPrompts prompts_;
    CAppConfig config_{words_, prompts_};
    LibraryContext context_;
    std::vector<std::string> offeredStart_;
};

TEST_F(LoggerFileImportLibraryTest, BothDownloadsImportTheChosenFolderAndNameIt)
{
    dir_.WriteBytes("logger/A0003001.01H", fixture::Header("1001002"));
    dir_.WriteBytes("logger/A0003001.01D", {1, 2});
    CLoggerFileImportLibrary library = LibraryChoosing(dir_ / "logger");

    // Both downloads return 1 after importing the chosen folder into the site folder named by the
    // header's site code.
    EXPECT_EQ(library.QuilletWizardDownload(nullptr, &context_, nullptr, Settings(), nullptr, 0, 0), 1);
    AdvancedDownloadParams params;
    EXPECT_EQ(library.QuilletAdvancedDownload(nullptr, &context_, nullptr, Settings(), nullptr, &params, 0, 1), 1);

    const std::string expected = dir_.path() + "/data/R1001___/R1001002/A0002001";
    // The last-download file holds the imported set's path with no terminator.
    EXPECT_EQ(dir_.ReadBytes("lastdnld.nam"), fixture::Bytes(expected.begin(), expected.end()));
    EXPECT_TRUE(prompts_.asked.empty());
    // The wizard offers an empty start folder; the advanced download offers the logger folder.
    EXPECT_EQ(offeredStart_, (std::vector<std::string>{"", dir_ / "logger"}));
}

TEST_F(LoggerFileImportLibraryTest, CancelDoesNothingAndAFailureIsReported)
{
    // An empty folder from the chooser cancels: the result is 0 and nothing is prompted.
    EXPECT_EQ(LibraryChoosing("").QuilletWizardDownload(nullptr, &context_, nullptr, Settings(), nullptr, 0, 0), 0);
    EXPECT_TRUE(prompts_.asked.empty());

    // A site code containing dots cannot form a folder name, so the import fails with one message
    // and no last-download file.
    dir_.WriteBytes("logger/A0003001.01H", fixture::Header("10..002"));
    EXPECT_EQ(LibraryChoosing(dir_ / "logger").QuilletWizardDownload(nullptr, &context_, nullptr, Settings(), nullptr, 0, 0), 0);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "The site code in logger file set A0003 cannot name a folder.");
    EXPECT_EQ(prompts_.asked[0].caption, "Download");
    EXPECT_FALSE(fs::exists(dir_ / "lastdnld.nam"));
}

TEST(ImportFailureTextTest, AFailedCopyNamesTheFileWhereItWentAndWhy)
{
    ImportReport report;
    report.outcome = ImportOutcome::copyFailed;
    report.failedName = "/logger/A0003001.01D";
    report.failedFolder = "/data/R1001___/R1001002";
    report.errorText = "No space left on device";
    // The text names the file, the target folder and the error, and adds that the files copied so
    // far were removed.
    EXPECT_EQ(ImportFailureText(LoadEnglishWords(), report),
              "/logger/A0003001.01D could not be copied into /data/R1001___/R1001002: No space left on device. "
              "The files copied so far were removed.");
}

TEST_F(LoggerFileImportLibraryTest, WithoutAProtocolTheSetUpWizardSaysSoAndTheUploadCheckDoesNothing)
{
    CLoggerFileImportLibrary library = LibraryChoosing(dir_ / "logger");
    // The version string lacks "NY", which goes with the upload wizard failing and word 413 being
    // shown.
    EXPECT_EQ(std::string(library.QuilletDLLGetVersion()).find("NY"), std::string::npos);
    EXPECT_EQ(library.QuilletWizardUpload(nullptr, &context_, nullptr, Settings(), nullptr, 0, 0), 0);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, words_.GetText(413));
    // The upload check returns 0 without a further prompt, and the folder chooser is never called.
    EXPECT_EQ(library.CheckPromptPerformFTP2ToVellquayUpload(nullptr, &context_, nullptr, Settings(), nullptr), 0);
    EXPECT_EQ(prompts_.asked.size(), 1u);
    EXPECT_TRUE(offeredStart_.empty());
}

TEST(HeaderParamRowsTest, ListsTheRecordsPresentInOrder)
{
    LoggerHeader header;
    header.siteCode = "1001002";
    header.comment = "Bridge";
    header.readingCount = 96;
    // Fields run seconds, minutes, hours, day, month, two-digit year, so this start shows as
    // "02/03/2025 06:30:00".
    header.startB0 = LoggerTimeStamp{0, 30, 6, 2, 3, 25};
    header.intervalSeconds = 900;
    header.gainNumerator = 1;
    header.gainDenominator = 10;
    header.missingPeriods.resize(2);
    const int32_t start = 1740873600;  // 2025-03-02 00:00

    // Date order 3 gives day/month/year text. Rows appear only for the header values that are set,
    // each with its word number.
    const std::vector<HeaderParamRow> rows = HeaderParamRows(header, start, 3);

    std::vector<std::pair<int, std::string>> got;
    for (const HeaderParamRow& row : rows) got.emplace_back(row.word, row.value);
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{415, "1001002"},
                                                            {416, "Bridge"},
                                                            {417, "96"},
                                                            {418, "02/03/2025 06:30:00"},
                                                            {421, "900"},
                                                            {423, "1/10"},
                                                            {426, "2"},
                                                            {427, "02/03/2025 00:00:00"}}));
}

TEST_F(LoggerFileImportLibraryTest, TheParameterViewShowsAHeaderReadOnly)
{
    dir_.WriteBytes("logger/A0003001.01H", fixture::Header("1001002", "Bridge"));
    CLoggerFileImportLibrary library = LibraryChoosing("");
    std::vector<QString> shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Every line edit must be read-only. The first two show the site code and the comment.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            EXPECT_TRUE(edit->isReadOnly());
            shown.push_back(edit->text());
        }
        if (const char* folder = std::getenv("TARNEL_SCREENSHOTS"))
            dialog->grab().save(QString(folder) + "/header-params.png");
        dialog->accept();
    });
    EXPECT_EQ(library.QuilletDisplayParamsFromDataHeaderFile(nullptr, &context_, nullptr, Settings(), nullptr,
                                                             dir_ / "logger/A0003001.01H", 0),
              1);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "1001002");
    EXPECT_EQ(shown[1], "Bridge");

    // A missing header file returns 0 and raises exactly one prompt.
    EXPECT_EQ(library.QuilletDisplayParamsFromDataHeaderFile(nullptr, &context_, nullptr, Settings(), nullptr,
                                                             dir_ / "logger/missing.01H", 0),
              0);
    ASSERT_EQ(prompts_.asked.size(), 1u);
}

}  // namespace
