// The add-text dialog driven as a user does: its fields in time and high-rate windows, the
// text library on files laid out byte by byte, and the position checks of OK.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/graphoptions/DialogDriving.h"
#include "analysis/texts/AddTextDlg.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "support/FolderSnapshot.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "TextWindows.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"

using namespace graphoptions_test;
using namespace texts_test;

namespace {

// Turns text into the raw bytes written to the library file, so CR, LF and every other byte are
// laid out exactly as given.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Each test gets a fresh temporary folder whose graphtxt.dat is the dialog's text library, English
// words, and prompts that are recorded rather than shown.
class AddTextDlgTest : public ::testing::Test {
protected:
    // Opens the dialog at a position on the window's plot with the value 3.7; passing a text opens
    // it to edit that text, and passing none opens it to add a new one.
    std::unique_ptr<CAddTextDlg> Open(CGraphWnd& wnd, int32_t position, std::optional<std::string> text = {})
    {
        return std::make_unique<CAddTextDlg>(TextPositionFrameOf(wnd.Plot()), position, 3.7f, text, library, words.Table(),
                                             prompts);
    }
    static QComboBox* List(CAddTextDlg& d) { return d.findChild<QComboBox*>("textLibrary"); }
    static QLineEdit* Hundredths(CAddTextDlg& d) { return d.findChild<QLineEdit*>("hundredths"); }
    static QDateTimeEdit* Picker(CAddTextDlg& d, const char* name) { return d.findChild<QDateTimeEdit*>(name); }
    // Reads the chosen position back as seconds: the time picker's time of day plus the date
    // picker's seconds of the day.
    static int32_t Picked(CAddTextDlg& d)
    {
        return GetPickerTimeOfDay(Picker(d, "textTime")) + GetPickerDaySeconds(Picker(d, "textDate"));
    }
    // Sets both pickers from one count of seconds, the time picker with the flag true and the date
    // picker with it false.
    static void Pick(CAddTextDlg& d, int32_t seconds)
    {
        SetPickerFromSeconds(seconds, Picker(d, "textTime"), true);
        SetPickerFromSeconds(seconds, Picker(d, "textDate"), false);
    }
    static void Click(CAddTextDlg& d, const char* button)
    {
        QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Reads the library file back as a byte string, so CR LF, NUL and high bytes compare exactly.
    std::string FileBytes() const
    {
        const std::vector<uint8_t> b = dir.ReadBytes("graphtxt.dat");
        return {b.begin(), b.end()};
    }
    std::vector<QString> Shown(CAddTextDlg& d)
    {
        std::vector<QString> texts;
        for (int i = 0; i < List(d)->count(); ++i) texts.push_back(List(d)->itemText(i));
        return texts;
    }

    // Members are built in this order: the application before any widget, and dir before library,
    // whose path is taken from it.
    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    TempDir dir;
    CTextLibrary library{dir / "graphtxt.dat"};
};

TEST_F(AddTextDlgTest, ANewTextOpensWithItsWordsAndNoHundredthsOutsideHighRate)
{
    // A flow window keeps the hundredths field hidden. The list offers an empty first entry, then
    // each library line in file order. setCurrentIndex alone does not emit activated, which Qt
    // sends only on a user's choice, so the test emits it to pick the text.
    auto wnd = FlowWindow();
    const int32_t start = wnd->Plot().GetSeriesValues(0)->start;
    dir.WriteBytes("graphtxt.dat", Bytes("Valve shut\r\nPump on\r\n"));
    auto d = Open(*wnd, start);
    ShowActive(*d);
    EXPECT_EQ(d->windowTitle(), "Add Text");
    EXPECT_NE(d->findChild<QGroupBox*>()->title().toStdString(), "");
    EXPECT_EQ(d->findChild<QPushButton*>("addToLibrary")->text(), "Add to Library");
    EXPECT_EQ(d->findChild<QPushButton*>("removeFromLibrary")->text(), "Remove from Library");
    EXPECT_FALSE(Hundredths(*d)->isVisible());
    EXPECT_EQ(Picked(*d), start);
    EXPECT_EQ(Shown(*d), (std::vector<QString>{"", "Valve shut", "Pump on"}));
    Shoot(*d, "add-text");

    List(*d)->setCurrentIndex(2);
    emit List(*d)->activated(2);
    Press(*d, "OK");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->Text(), "Pump on");
    EXPECT_EQ(d->Position(), start);
    EXPECT_FLOAT_EQ(d->Value(), 3.7f) << "the value is carried through as it came";
    EXPECT_TRUE(prompts.asked.empty());
}

// Positions from the series start up to one before its end are accepted. The end itself and one
// before the start are refused with a message under the caption Error.
TEST_F(AddTextDlgTest, OkAcceptsTheSeriesStartAndRefusesItsEnd)
{
    auto wnd = FlowWindow();
    const SeriesValues& v = *wnd->Plot().GetSeriesValues(0);
    struct Case {
        int32_t picked;
        bool accepted;
    };
    for (const Case& c : {Case{v.start, true}, Case{v.end - 1, true}, Case{v.end, false}, Case{v.start - 1, false}}) {
        auto d = Open(*wnd, v.start);
        List(*d)->setEditText("Burst");
        Pick(*d, c.picked);
        prompts.asked.clear();
        // accept() is called directly, so the position check runs as it would on OK.
        d->accept();
        EXPECT_EQ(d->result() == QDialog::Accepted, c.accepted) << c.picked - v.start;
        if (c.accepted) {
            EXPECT_EQ(d->Position(), c.picked);
            EXPECT_TRUE(prompts.asked.empty());
        } else {
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].text, "The position lies outside the graph.");
            EXPECT_EQ(prompts.asked[0].caption, "Error");
        }
    }
}

// Position 250 falls at 01:00:03.00, so the pickers open three seconds past the base and the
// hundredths field, limited to two digits, shows 0. Typing 75 moves it to 3.75 s past the base.
// The start lies 0.50 s past the base, so the position becomes 325.
TEST_F(AddTextDlgTest, HighRateOpensOnTheAxisTimeAndOkKeepsThePosition)
{
    auto wnd = HighRateWindow();
    auto d = Open(*wnd, 250);
    ShowActive(*d);
    ASSERT_TRUE(Hundredths(*d)->isVisible());
    EXPECT_EQ(Hundredths(*d)->maxLength(), 2);
    EXPECT_EQ(Hundredths(*d)->text(), "0");
    std::string time, date;
    wnd->Labels().FormatXText(wnd->Plot().GetSeriesValues(0)->start + 250, time, date);
    EXPECT_EQ(time, "01:00:03.00");
    EXPECT_EQ(Picked(*d), kBase + 3603);
    List(*d)->setEditText("Surge");
    Shoot(*d, "add-text-high-rate");
    Press(*d, "OK");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->Position(), 250);

    auto moved = Open(*wnd, 250);
    Type(Hundredths(*moved), "75");
    List(*moved)->setEditText("Surge");
    moved->accept();
    EXPECT_EQ(moved->Position(), 325) << "three seconds and 75 hundredths after the base, 50 after the start";
}

// Built from 5, the window's position 0 opens on the whole second kBase + 3600 with 5 in the
// hundredths field, and OK keeps it as 0.
TEST_F(AddTextDlgTest, HighRateStartBeforeOneIntervalOpensOnWholeHundredths)
{
    auto wnd = HighRateWindow(5);
    auto d = Open(*wnd, 0);
    EXPECT_EQ(Hundredths(*d)->text(), "5");
    EXPECT_EQ(Picked(*d), kBase + 3600);
    List(*d)->setEditText("Start");
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->Position(), 0);
    EXPECT_TRUE(prompts.asked.empty());
}

// An empty hundredths field is refused with a message naming the range 0 to 99.
TEST_F(AddTextDlgTest, HundredthsMustBeAWholeNumber)
{
    auto wnd = HighRateWindow();
    auto d = Open(*wnd, 250);
    Hundredths(*d)->setText("");
    List(*d)->setEditText("Surge");
    d->accept();
    EXPECT_NE(d->result(), QDialog::Accepted);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_NE(prompts.asked[0].text.find("0 to 99"), std::string::npos) << prompts.asked[0].text;
}

TEST_F(AddTextDlgTest, AnEmptyNewTextStaysOpenButAnEditMayEmptyIt)
{
    // A new text of blanks alone keeps the dialog open without a message, while an edited text may
    // be emptied and is accepted as the empty text.
    auto wnd = FlowWindow();
    const int32_t start = wnd->Plot().GetSeriesValues(0)->start;
    auto fresh = Open(*wnd, start);
    List(*fresh)->setEditText("   ");
    fresh->accept();
    EXPECT_NE(fresh->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.asked.empty()) << "no message";

    auto edit = Open(*wnd, start, "50% open");
    EXPECT_EQ(edit->windowTitle(), "Edit Text");
    EXPECT_EQ(List(*edit)->currentText(), "50% open");
    List(*edit)->setEditText("");
    edit->accept();
    EXPECT_EQ(edit->result(), QDialog::Accepted);
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(AddTextDlgTest, AddingStoresTheTrimmedTextOnceAndShowsItFirstAndLast)
{
    // Add to Library stores the trimmed text with CR LF, and the list is refilled with it first,
    // as the current text, then every library entry. A second add leaves the file as it was, and a
    // blank text is refused with a message.
    auto wnd = FlowWindow();
    dir.WriteBytes("graphtxt.dat", Bytes("Pump on\r\n"));
    auto d = Open(*wnd, wnd->Plot().GetSeriesValues(0)->start);
    List(*d)->setEditText(" Valve shut ");
    Click(*d, "addToLibrary");
    EXPECT_EQ(FileBytes(), "Pump on\r\nValve shut\r\n");
    EXPECT_EQ(Shown(*d), (std::vector<QString>{"Valve shut", "Pump on", "Valve shut"}));

    Click(*d, "addToLibrary");
    EXPECT_EQ(FileBytes(), "Pump on\r\nValve shut\r\n") << "a stored text leaves the file's bytes";

    List(*d)->setEditText("  ");
    Click(*d, "addToLibrary");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "There is no text to save.");
    EXPECT_EQ(FileBytes(), "Pump on\r\nValve shut\r\n");
}

// Removing an entry takes the bytes of every line (or piece of a long line) that shows that
// text out of the file and leaves every other byte as it stood: a line whose text the reader
// cuts at a NUL, a line longer than one entry, CR LF and LF line ends, a last line without its
// end. The dialog's current text is not a line of the library and is not written into it.
TEST_F(AddTextDlgTest, RemovingAnEntryLeavesEveryOtherByteOfTheLibrary)
{
    const std::string nulLine("AB\0tail\r\n", 9);
    const std::string longLine = std::string(254, 'x') + std::string(46, 'y') + "\r\n";
    auto wnd = FlowWindow();
    dir.WriteBytes("graphtxt.dat", Bytes("Pump on\r\n" + nulLine + longLine + "Caf\xe9\n" + "Pump on\r\n" + "Burst"));
    auto d = Open(*wnd, wnd->Plot().GetSeriesValues(0)->start, "Leak");
    using Entries = std::vector<std::string>;
    const std::string x254(254, 'x'), y46(46, 'y');
    // The dialog's own text comes first, then each entry of the file: the NUL line reads as AB and
    // the 300-byte line as pieces of 254 and 46.
    ASSERT_EQ(d->LibraryEntries(), (Entries{"Leak", "Pump on", "AB", x254, y46, "Caf\xe9", "Pump on", "Burst"}));

    struct Step {
        const char* what;
        std::string chosen;
        std::string bytes;  // the library afterwards
        Entries entries;    // the list afterwards
    };
    // The steps act on one file in turn, so each step's bytes and entries are what remain after it
    // and every step before it.
    const Step steps[] = {
        {"a text stored twice", "Pump on", nulLine + longLine + "Caf\xe9\n" + "Burst",
         {"Leak", "AB", x254, y46, "Caf\xe9", "Burst"}},
        {"the dialog's own text, which the library does not hold", "Leak", nulLine + longLine + "Caf\xe9\n" + "Burst",
         {"Leak", "AB", x254, y46, "Caf\xe9", "Burst"}},
        {"the second piece of a long line", y46, nulLine + x254 + "\r\n" + "Caf\xe9\n" + "Burst",
         {"Leak", "AB", x254, "Caf\xe9", "Burst"}},
        {"the last line, without its end", "Burst", nulLine + x254 + "\r\n" + "Caf\xe9\n", {"Leak", "AB", x254, "Caf\xe9"}},
        {"a line cut at its NUL", "AB", x254 + "\r\n" + "Caf\xe9\n", {"Leak", x254, "Caf\xe9"}},
        {"a line ending in LF alone", "Caf\xe9", x254 + "\r\n", {"Leak", x254}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Entries shown = d->LibraryEntries();
        // Finds the first entry equal to the chosen text; for Pump on that is one of two, yet both
        // lines go.
        const auto chosen = std::find(shown.begin(), shown.end(), step.chosen);
        ASSERT_NE(chosen, shown.end());
        List(*d)->setCurrentIndex(int(chosen - shown.begin()));
        Click(*d, "removeFromLibrary");
        EXPECT_EQ(FileBytes(), step.bytes);
        EXPECT_EQ(d->LibraryEntries(), step.entries);
    }
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(AddTextDlgTest, ALongLibraryEntryIsCutToWhatATextKeepsWhenPicked)
{
    // A 300-byte line fills two list entries of 254 and 46 bytes after the empty first one.
    // Picking the long one keeps only kMaxTextLength bytes of it as the text.
    auto wnd = FlowWindow();
    dir.WriteBytes("graphtxt.dat", Bytes(std::string(300, 'x') + "\r\n"));
    auto d = Open(*wnd, wnd->Plot().GetSeriesValues(0)->start);
    ASSERT_EQ(List(*d)->count(), 3);
    EXPECT_EQ(List(*d)->itemText(1).size(), 254);
    EXPECT_EQ(List(*d)->itemText(2).size(), 46);
    List(*d)->setCurrentIndex(1);
    emit List(*d)->activated(1);
    d->accept();
    EXPECT_EQ(d->Text(), std::string(CAddTextDlg::kMaxTextLength, 'x'));
}

TEST_F(AddTextDlgTest, ALibraryThatCannotBeWrittenSaysWhereAndRefillsTheList)
{
    // The library's folder does not exist, so the list holds only the empty entry. Adding fails
    // with a message naming the file, and the list is still refilled with the added text first.
    auto wnd = FlowWindow();
    CTextLibrary missing(dir / "gone/graphtxt.dat");
    CAddTextDlg d(TextPositionFrameOf(wnd->Plot()), wnd->Plot().GetSeriesValues(0)->start, -1.0f, std::nullopt, missing,
                  words.Table(), prompts);
    EXPECT_EQ(Shown(d), (std::vector<QString>{""}));
    List(d)->setEditText("Valve shut");
    Click(d, "addToLibrary");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, missing.Path() + "\n\nThe text library could not be opened or created.");
    EXPECT_EQ(prompts.asked[0].caption, "Error");
    EXPECT_EQ(Shown(d), (std::vector<QString>{"Valve shut"})) << "refilled with the added text first";
}

// A library the user may not write, or a folder at its name, keeps every byte through Add to
// Library and Remove from Library; each refusal names the file. A folder, which cannot be read,
// is told as the dialog opens as well.
TEST_F(AddTextDlgTest, AReadOnlyLibraryOrAFolderAtItsNameIsKeptAndTheRefusalTold)
{
    struct Case {
        const char* what;
        void (*make)(const TempDir& dir);
        size_t refusals;
    };
    // The read-only file refuses adding and removing, two messages. The folder also fails the read
    // when the dialog opens, three.
    const Case cases[] = {
        {"a read-only library",
         [](const TempDir& dir) {
             dir.WriteBytes("graphtxt.dat", {'P', 'u', 'm', 'p', ' ', 'o', 'n', '\r', '\n'});
             ::chmod((dir / "graphtxt.dat").c_str(), 0444);
         },
         2},
        {"a folder at the library's name",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir / "graphtxt.dat");
             dir.WriteBytes("graphtxt.dat/graphtxt.dat", {'P', 'u', 'm', 'p', ' ', 'o', 'n', '\r', '\n'});
         },
         3},
    };
    auto wnd = FlowWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        c.make(folder);
        // The folder's contents are taken before the dialog, so the check below shows every file
        // and byte unchanged.
        const FolderSnapshot before = SnapshotOf(folder.path());
        CTextLibrary library(folder / "graphtxt.dat");
        ScriptedPrompts asked;
        CAddTextDlg d(TextPositionFrameOf(wnd->Plot()), wnd->Plot().GetSeriesValues(0)->start, -1.0f, std::nullopt, library,
                      words.Table(), asked);
        List(d)->setEditText("Valve shut");
        Click(d, "addToLibrary");
        // Picks the last list entry to remove, whatever the library holds.
        List(d)->setCurrentIndex(List(d)->count() - 1);
        Click(d, "removeFromLibrary");
        ASSERT_EQ(asked.asked.size(), c.refusals);
        for (const auto& refusal : asked.asked)
            EXPECT_EQ(refusal.text, library.Path() + "\n\nThe text library could not be opened or created.");
        EXPECT_EQ(SnapshotOf(folder.path()), before);
    }
}

// Opening the dialog, adding and removing must not wait for a writer of a FIFO at the
// library's name: each refuses at once and names the file.
TEST_F(AddTextDlgTest, AFifoAtTheLibrarysNameIsRefusedAtOnceAndNamed)
{
    // A FIFO stands at the library's path; FifoWatch tells afterwards whether anything waited on
    // it for a writer.
    auto wnd = FlowWindow();
    ASSERT_TRUE(MakeFifo(library.Path()));
    FifoWatch watch({library.Path()});
    {
        // The dialog lives only in this block, so all its file work is over before the watch is
        // read.
        auto d = Open(*wnd, wnd->Plot().GetSeriesValues(0)->start);
        List(*d)->setEditText("Valve shut");
        Click(*d, "addToLibrary");
        List(*d)->setCurrentIndex(0);
        Click(*d, "removeFromLibrary");
        // With the file refused, the list keeps just the text added.
        EXPECT_EQ(d->LibraryEntries(), (std::vector<std::string>{"Valve shut"}));
    }
    EXPECT_FALSE(watch.WaitedOn()) << "the library waited on the FIFO";
    ASSERT_EQ(prompts.asked.size(), 3u) << "opening, adding and removing";
    for (const auto& refusal : prompts.asked)
        EXPECT_EQ(refusal.text, library.Path() + "\n\nThe text library could not be opened or created.");
    std::error_code error;
    // The path is still a FIFO, so nothing replaced it with a file.
    EXPECT_EQ(std::filesystem::status(library.Path(), error).type(), std::filesystem::file_type::fifo);
}

}  // namespace
