/*
 * Drives the folder-backed data-choice library through its modal dialogs against a small data
 * folder built on disk. The fixture writes zone and location databases, function sets in a default
 * folder and in a group folder, logger file sets and a lookup table, then fills the configuration
 * the shell would read. Choose queues a callback that finds the open dialog, sets its widgets and
 * presses OK. The tests then check the bytes written into the request, the returned kind or the
 * file result. A return of 1 means OK was pressed and 0 means the dialog was cancelled.
 */
#include "libraries/FolderDataChoiceLibrary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "datastore/settings/AppConfig.h"
#include "libraries/CodeChoiceDialog.h"
#include "libraries/DataChoiceCatalog.h"
#include "libraries/DataChoiceDialog.h"
#include "libraries/DataFolderFixture.h"
#include "libraries/EnglishWords.h"
#include "libraries/LibraryContext.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"

namespace fs = std::filesystem;

namespace {

using fixture::Bytes;
using recordbytes::PutText;
using recordbytes::PutU16;
using recordbytes::PutU32;

// Looks a widget up by object name. A miss is recorded as a non-fatal failure carrying the name,
// so the test goes on and reports every missing widget.
template <typename T>
T* Child(QWidget* dialog, const char* name)
{
    T* child = dialog->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void SelectRow(QListWidget* list, const QString& startsWith)
{
    // Every row is checked, so when several rows match, the last of them becomes current.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(startsWith)) list->setCurrentRow(row);
    // ASSERT inside a void helper only returns from this helper; the calling lambda keeps running.
    ASSERT_TRUE(list->currentItem() && list->currentItem()->text().startsWith(startsWith)) << startsWith.toStdString();
}

void Shoot(QWidget* dialog, const char* name)
{
    // Screenshots are taken only when TARNEL_SCREENSHOTS names a folder; otherwise this does
    // nothing.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) dialog->grab().save(QString(folder) + "/" + name);
}

class DataChoiceLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // Folder names are those the library scans: a zone folder with a site subfolder, the
        // default function folder, a group folder and a lookup folder.
        for (const char* folder : {"data/R1001___/R1001002", "data/FUNCTION", "data/GROUPS/FEAST", "data/LOOKUP"})
            fs::create_directories(dir_ / folder);
        fixture::WriteDatabase(dir_, "data", "zonedb",
                               {{"1001", fixture::Zone("1001", "North Hill")}, {"1002", fixture::Zone("1002", "Riverside")}});
        // The text goes into the 41-byte slot with index 1 after offset 10340. The site test
        // expects it as channel combo item 2, "Channel 2  Flow in".
        Bytes church = fixture::Location("1001002", "Church Lane");
        PutText(church, 10340 + 41 * 1, "Flow in");
        fixture::WriteDatabase(dir_, "data", "loggerdb",
                               {{"1001001", fixture::Location("1001001", "Hill Outlet")},
                                {"1001002", church},
                                {"1002001", fixture::Location("1002001", "Bridge Street")}});
        // The 'E' record at 8 holds the 60-character description that the function list shows
        // beside the set name.
        dir_.WriteBytes("data/FUNCTION/FNHILL001.00H", RecordBytes().Record('E', 8, recordbytes::Text("North Hill inflow", 60)).Bytes());
        dir_.WriteBytes("data/GROUPS/FEAST/FSUM001.00H", RecordBytes().Record('E', 8, recordbytes::Text("East sum", 60)).Bytes());
        // Two header files share the set A0003001, while B0004001 below has one; the file test
        // expects different file kinds for the two.
        dir_.WriteBytes("data/R1001___/R1001002/A0003001.01H", fixture::Header("1001002", "Spring survey"));
        dir_.WriteBytes("data/R1001___/R1001002/A0003001.02H", fixture::Header("1001002", "Spring survey"));
        dir_.WriteBytes("data/R1001___/R1001002/B0004001.03H",
                        RecordBytes().Record('A', 18, recordbytes::Text("1001002", 7)).Record('A', 32, {100, 0}).Bytes());
        dir_.WriteBytes("data/LOOKUP/LRES1001.00H", RecordBytes().Record('D', 2, recordbytes::Text("Reservoir level", 30)).Bytes());

        auto& settings = config_.GetSystemSettings();
        settings.SetDataFolder(dir_ / "data");
        settings.SetText(SystemSettings::kFunctionFolder, SystemSettings::kFolderWidth, dir_ / "data/GROUPS");
        // These three values become the default period type, count and reference date. The
        // all-zero test expects 1, 5 and this date.
        settings.SetI16(48062, 1);  // last week
        settings.SetI32(48064, 5);
        settings.SetI32(48068, 1740787200);
        settings.SetU16(SystemSettings::kDataKinds, 1);
    }

    // Runs the choice with `drive` acting on the dialog once it shows.
    int Choose(std::function<void(QDialog*)> drive)
    {
        // A zero-delay timer fires only once the event loop runs, which happens inside the
        // dialog's exec. By then the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            drive(dialog);
            // Closes a dialog that drive left open, so the blocking call below returns instead of
            // waiting forever.
            if (dialog->isVisible()) dialog->reject();
        });
        // Blocks until the dialog closes. The request, kind and result members are in/out, so a
        // preset request shapes what the dialog shows first.
        return library_.PyxorDLLViewDataSelect(nullptr, &context_, nullptr, Settings(), nullptr, 0, &kind_, &result_,
                                               &request_, 1, 1, 1, 1);
    }

    // The settings the shell builds from the configuration.
    DataChoiceSettings Settings() const
    {
        // Mirrors how the shell builds its settings: data folder, function folder text, and the
        // default request derived from the system settings.
        const SystemSettings& system = config_.GetSystemSettings();
        DataChoiceSettings settings;
        settings.folders.dataFolder = config_.GetDataFolder();
        settings.folders.functionFolder = system.Text(SystemSettings::kFunctionFolder, SystemSettings::kFolderWidth);
        settings.defaultRequest = DefaultDataRequest(system);
        return settings;
    }

    static void PressOk(QDialog* dialog) { QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton); }

    // Declaration order is also construction order: config_ and library_ take words_ and prompts_,
    // so those must come first.
    TempDir dir_;
    const CWordTable& words_ = LoadEnglishWords();
    ScriptedPrompts prompts_;
    CAppConfig config_{words_, prompts_};
    CFolderDataChoiceLibrary library_{words_};
    LibraryContext context_;
    DataRequestKind kind_ = kKindSite;
    DataRequestResult result_;
    DataRequest request_;
};

TEST_F(DataChoiceLibraryTest, ASiteGivesItsRequestBytes)
{
    const int chosen = Choose([](QDialog* dialog) {
        Child<QComboBox>(dialog, "siteZone")->setCurrentIndex(0);
        SelectRow(Child<QListWidget>(dialog, "sites"), "1001002");
        QComboBox* channel = Child<QComboBox>(dialog, "channel");
        // Combo item 2 is stored as channel 1 below; item 0 is stored as -1 in the default test.
        // Each combo index n therefore maps to channel n - 1.
        EXPECT_EQ(channel->itemText(2), "Channel 2  Flow in");
        channel->setCurrentIndex(2);
        Child<QComboBox>(dialog, "periodType")->setCurrentIndex(6);
        Child<QSpinBox>(dialog, "count")->setValue(7);
        Child<QDateEdit>(dialog, "referenceDate")->setDate(QDate(2025, 3, 1));
        Child<QCheckBox>(dialog, "kindM")->setChecked(true);
        Child<QCheckBox>(dialog, "averaging")->setChecked(true);
        Child<QSpinBox>(dialog, "averageMinutes")->setValue(30);
        Child<QCheckBox>(dialog, "window")->setChecked(true);
        Child<QTimeEdit>(dialog, "windowStart")->setTime(QTime(6, 0));
        Child<QTimeEdit>(dialog, "windowEnd")->setTime(QTime(18, 30));
        Shoot(dialog, "data-choice-site.png");
        PressOk(dialog);
    });

    ASSERT_EQ(chosen, 1);
    EXPECT_EQ(kind_, kKindSite);
    // Expected layout: period type at 0, count at 4, reference date at 8, channel at 12, averaging
    // flag at 16, window flag at 17. Averaging minutes go at 24, window start and end at 32 and 36
    // in seconds after midnight, data kinds at 44, and the two site texts at 46 and 66.
    Bytes expected(88, 0);
    PutU32(expected, 0, 6);
    PutU32(expected, 4, 7);
    // This equals the date put in the settings, not one derived from the date edit.
    PutU32(expected, 8, 1740787200);
    PutU32(expected, 12, 1);
    expected[16] = 1;
    expected[17] = 1;
    PutU32(expected, 24, 30);
    PutU32(expected, 32, 6 * 3600);
    PutU32(expected, 36, 18 * 3600 + 1800);
    // The configured kind is 1; ticking kindM adds the second bit, giving 3.
    PutU16(expected, 44, 3);
    // Site "1001002" is split into its first four characters and the remaining three, the widths
    // the fixture wrote into the database index.
    PutText(expected, 46, "1001");
    PutText(expected, 66, "002");
    EXPECT_EQ(Bytes(request_.data(), request_.data() + 88), expected);
}

TEST_F(DataChoiceLibraryTest, AnAllZeroRequestStartsFromTheConfiguredDefaults)
{
    // request_ is all zero here, so the dialog falls back to the configured defaults instead of
    // reading the request.
    ASSERT_EQ(Choose([](QDialog* dialog) {
                  EXPECT_EQ(Child<QComboBox>(dialog, "periodType")->currentIndex(), 1);
                  EXPECT_EQ(Child<QComboBox>(dialog, "channel")->currentIndex(), 0);
                  SelectRow(Child<QListWidget>(dialog, "sites"), "1001001");
                  PressOk(dialog);
              }),
              1);
    EXPECT_EQ(request_.PeriodType(), 1);
    EXPECT_EQ(request_.Count(), 5);
    EXPECT_EQ(request_.ReferenceDate(), 1740787200);
    EXPECT_EQ(request_.DataKinds(), 1);
    // Channel combo index 0 is stored as -1.
    EXPECT_EQ(request_.Channel(), -1);
    EXPECT_EQ(request_.FirstText() + request_.SecondText(), "1001001");
}

TEST_F(DataChoiceLibraryTest, FunctionDataSetsOfTheDefaultFolderAndOfAGroup)
{
    ASSERT_EQ(Choose([](QDialog* dialog) {
                  // Switching tabs by code works because the active modal widget is a
                  // CDataChoiceDialog.
                  static_cast<CDataChoiceDialog*>(dialog)->SetCurrentTab(CDataChoiceDialog::functionTab);
                  SelectRow(Child<QListWidget>(dialog, "functionSets"), "NHILL  North Hill inflow");
                  Shoot(dialog, "data-choice-function.png");
                  PressOk(dialog);
              }),
              1);
    EXPECT_EQ(kind_, kKindFunctionSet);
    // A set from the default function folder leaves the first text empty; the set name goes in the
    // second text.
    EXPECT_EQ(request_.FirstText(), "");
    EXPECT_EQ(request_.SecondText(), "NHILL");

    // The second call reuses request_ and kind_ from the first, so the dialog reopens on the
    // function tab.
    ASSERT_EQ(Choose([](QDialog* dialog) {
                  EXPECT_EQ(static_cast<CDataChoiceDialog*>(dialog)->CurrentTab(), CDataChoiceDialog::functionTab);
                  QComboBox* group = Child<QComboBox>(dialog, "functionGroup");
                  // The group folder FEAST on disk is listed as "EAST", and its file FSUM001 as
                  // "SUM".
                  group->setCurrentIndex(group->findText("EAST"));
                  SelectRow(Child<QListWidget>(dialog, "functionSets"), "SUM");
                  PressOk(dialog);
              }),
              1);
    // A set chosen from a group gives a different kind and carries the group name as the first
    // text.
    EXPECT_EQ(kind_, kKindFunctionGroupSet);
    EXPECT_EQ(request_.FirstText(), "EAST");
    EXPECT_EQ(request_.SecondText(), "SUM");
}

TEST_F(DataChoiceLibraryTest, ALoggerFileSetGivesItsPathKindAndFlags)
{
    struct Case {
        const char* set;
        int32_t fileKind;
        bool watch;
        int32_t flags;
    } cases[] = {{"A0003001", 0x14, true, 3}, {"B0004001", 0x15, false, 2}};
    for (const Case& c : cases) {
        // Each case starts from a fresh result whose annotation flag is set, so the annotations
        // box must open already checked.
        result_ = {};
        result_.flags = DataRequestResult::kReadAnnotations;
        ASSERT_EQ(Choose([&](QDialog* dialog) {
                      static_cast<CDataChoiceDialog*>(dialog)->SetCurrentTab(CDataChoiceDialog::fileTab);
                      EXPECT_TRUE(Child<QCheckBox>(dialog, "annotations")->isChecked());
                      SelectRow(Child<QListWidget>(dialog, "fileSites"), "1001002");
                      SelectRow(Child<QListWidget>(dialog, "fileSets"), c.set);
                      Child<QCheckBox>(dialog, "watchFile")->setChecked(c.watch);
                      Shoot(dialog, "data-choice-file.png");
                      PressOk(dialog);
                  }),
                  1);
        EXPECT_EQ(kind_, kKindFile);
        // The result path is the site folder plus the set name, with no extension.
        EXPECT_EQ(result_.path, dir_.path() + "/data/R1001___/R1001002/" + c.set);
        EXPECT_EQ(result_.fileKind, c.fileKind);
        EXPECT_EQ(result_.flags, c.flags);
    }
}

TEST_F(DataChoiceLibraryTest, CancelKeepsEverything)
{
    request_.SetFirstText("1002");
    request_.SetSecondText("001");
    // Copied so the request can be compared whole after the cancel.
    const DataRequest before = request_;
    EXPECT_EQ(Choose([](QDialog* dialog) {
                  // A request preset to "1002" and "001" makes the dialog preselect that site, and
                  // OK is already enabled.
                  EXPECT_EQ(Child<QListWidget>(dialog, "sites")->currentItem()->text(), "1002001  Bridge Street");
                  EXPECT_TRUE(Child<QPushButton>(dialog, "ok")->isEnabled());
                  dialog->reject();
              }),
              0);
    EXPECT_EQ(request_, before);
    EXPECT_EQ(kind_, kKindSite);
}

TEST_F(DataChoiceLibraryTest, TheDatabaseOpensOnlyWithALocationIndex)
{
    // Returns 1 for the fixture folder, which holds the location index, and 0 once the data folder
    // points at a folder that does not exist.
    EXPECT_EQ(library_.PyxorDLLInitialiseDatabase(&context_, nullptr, Settings()), 1);
    config_.GetSystemSettings().SetDataFolder(dir_ / "elsewhere");
    EXPECT_EQ(library_.PyxorDLLInitialiseDatabase(&context_, nullptr, Settings()), 0);
}

TEST_F(DataChoiceLibraryTest, ALocationAndALookupTableAreChosenWithTheirTexts)
{
    std::string location[4];
    int unread = 0;
    // A plain timer suffices: this call opens its own entries dialog, and the title passed in is
    // shown as the window title.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Save Graph");
        SelectRow(Child<QListWidget>(dialog, "entries"), "1002001");
        QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    });
    ASSERT_EQ(library_.PyxorDLLFunctionSetLocationSelect(nullptr, &context_, nullptr, "Save Graph", Settings(), nullptr, 0,
                                                         0, &unread, location),
              1);
    // The four texts are zone code, zone name, site part and location name, taken from the zone
    // and location databases.
    EXPECT_EQ(location[0], "1002");
    EXPECT_EQ(location[1], "Riverside");
    EXPECT_EQ(location[2], "001");
    EXPECT_EQ(location[3], "Bridge Street");

    std::string lookup[2];
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        SelectRow(Child<QListWidget>(dialog, "entries"), "RES1");
        QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    });
    ASSERT_EQ(library_.PyxorDLLFunctionSetLookupSelect(nullptr, &context_, nullptr, "Choose", Settings(), 0, 0, 0, &unread,
                                                       lookup),
              1);
    // The file LRES1001.00H gives the code "RES1"; the description comes from its 'D' record at 2.
    EXPECT_EQ(lookup[0], "RES1");
    EXPECT_EQ(lookup[1], "Reservoir level");
}

}  // namespace
