/*
 * Tests the dialog helpers used by the analysis pages. These cover date and time pickers that
 * convert between seconds and QDateTimeEdit widgets in several time zones, logger time stamps
 * corrected to the calendar, operator combos, flag check lists, float edits checked against a
 * range with a prompt on refusal, unit combos filled from the unit table and from user unit files,
 * and icon indexes by type. The fixture starts the Qt application before any widget exists and
 * loads the word table from two word files. Helpers that show a message are given ScriptedPrompts,
 * so each refusal can be counted and its text read back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>

#include <iterator>
#include <string>
#include <vector>
#include <QLineEdit>
#include <QListWidget>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/dialogs/FlagChecks.h"
#include "analysis/dialogs/FloatEdit.h"
#include "analysis/dialogs/OperatorCombo.h"
#include "analysis/dialogs/TypeIcons.h"
#include "analysis/dialogs/UnitCombos.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/channels/UnitTable.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScopedTimeZone.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

class DialogHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets need an application object, so it must exist before any test builds a combo or
        // picker.
        TestApp();
        words.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
    }

    // Pairs each item's data with its text; -1 stands for an item that holds no data.
    std::vector<std::pair<int, QString>> Items(const QComboBox& combo)
    {
        std::vector<std::pair<int, QString>> items;
        for (int i = 0; i < combo.count(); ++i)
            items.emplace_back(combo.itemData(i).isValid() ? combo.itemData(i).toInt() : -1, combo.itemText(i));
        return items;
    }

    CWordTable words;
};

// In time-of-day mode the time is placed on 11 January 1970. Reading back the day gives that day's
// midnight, 10 × 86400 = 864000 s.
TEST_F(DialogHelpers, ATimeOfDayShowsOnTheEleventhOfJanuary1970)
{
    QDateTimeEdit picker;
    SetPickerFromSeconds(3600, &picker, true);
    EXPECT_EQ(picker.text(), "01:00:00");
    EXPECT_EQ(picker.date(), QDate(1970, 1, 11));
    EXPECT_EQ(GetPickerTimeOfDay(&picker), 3600);
    EXPECT_EQ(GetPickerDaySeconds(&picker), 864000);
}

TEST_F(DialogHelpers, PickersShowWallClockTimesWithoutDaylightSavingShifts)
{
    // The picker shows and returns the wall-clock time unchanged, even at a time the zone skips.
    // The year comes back counted from 1900, so 2005 reads as 105.
    ScopedTimeZone zone("Europe/London");
    // 01:30 on 27 March 2005 does not exist in London's local time.
    const int32_t midnight = DateToSeconds(2005, 3, 27);
    QDateTimeEdit picker;
    SetPickerFromSeconds(midnight + 5400, &picker, false);
    EXPECT_EQ(picker.dateTime().time(), QTime(1, 30));
    EXPECT_EQ(GetPickerTimeOfDay(&picker), 5400);
    EXPECT_EQ(GetPickerDaySeconds(&picker), midnight);
    uint8_t day = 0, month = 0, year = 0;
    GetPickerDate(&picker, day, month, year);
    EXPECT_EQ((std::array<int, 3>{day, month, year}), (std::array<int, 3>{27, 3, 105}));
}

TEST_F(DialogHelpers, TimePickersShowAndReadBackTheWallClockTimeInEveryZone)
{
    struct Case {
        int32_t seconds;
        const char* shown;
        int32_t timeOfDay;
    };
    // 01:30 and 02:30 fall in the spring daylight-saving gaps of London and New York.
    const Case cases[] = {
        {3600, "01:00:00", 3600},
        {0, "00:00:00", 0},
        {86399, "23:59:59", 86399},
        {DateToSeconds(2005, 3, 27) + 5400, "01:30:00", 5400},
        {DateToSeconds(2005, 4, 3) + 9000, "02:30:00", 9000},
        {DateToSeconds(2005, 10, 30) + 3600 + 1800, "01:30:00", 5400},
    };
    // The shared test zones are joined by Tokyo and London, which adds a zone with no daylight
    // saving and one whose spring gap falls on 27 March 2005.
    std::vector<const char*> zones(std::begin(kTestTimeZones), std::end(kTestTimeZones));
    zones.insert(zones.end(), {"Asia/Tokyo", "Europe/London"});
    for (const char* zoneName : zones) {
        ScopedTimeZone zone(zoneName);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(zoneName) + " " + c.shown);
            QDateTimeEdit picker;
            // The autumn case lands on 01:30 on the day clocks go back, and 3600 + 1800 reads back
            // as 5400 s after midnight.
            SetPickerFromSeconds(c.seconds, &picker, true);
            EXPECT_EQ(picker.text().toStdString(), c.shown);
            EXPECT_EQ(GetPickerTimeOfDay(&picker), c.timeOfDay);
        }
        SCOPED_TRACE(zoneName);
        QDateTimeEdit picker;
        // 00:59:59 on London's spring-forward day. Stepping the hour gives 01:59:59 = 7199 s
        // without jumping over the gap or changing the day.
        SetPickerFromSeconds(DateToSeconds(2005, 3, 27) + 3599, &picker, true);
        picker.setCurrentSection(QDateTimeEdit::HourSection);
        picker.stepUp();
        EXPECT_EQ(picker.text().toStdString(), "01:59:59");
        EXPECT_EQ(GetPickerTimeOfDay(&picker), 7199);
        EXPECT_EQ(GetPickerDaySeconds(&picker), DateToSeconds(2005, 3, 27));
        SetPickerFromSeconds(45296, &picker, true);
        EXPECT_EQ(picker.text().toStdString(), "12:34:56");
        EXPECT_EQ(GetPickerTimeOfDay(&picker), 45296);
    }
}

TEST_F(DialogHelpers, TimeStampsOutsideTheCalendarAreCorrected)
{
    struct Case {
        LoggerTimeStamp stamp;
        QDateTime shown;
        int month, day;
    };
    // Fields run seconds, minutes, hours, day, month, year. Month 13 reads as January 2005, and
    // the stamp itself is rewritten to month 1. Day 0 becomes 1, and year 99 reads as 1999. The
    // high bit of the seconds byte is dropped, giving 7 s, and year 60 shows 1 January 2000 while
    // the stamp keeps day 2 and month 2.
    const Case cases[] = {
        {{5, 4, 3, 15, 13, 5}, QDateTime(QDate(2005, 1, 15), QTime(3, 4, 5), Qt::UTC), 1, 15},
        {{5, 4, 3, 0, 6, 99}, QDateTime(QDate(1999, 6, 1), QTime(3, 4, 5), Qt::UTC), 6, 1},
        {{0x80 | 7, 0, 12, 2, 2, 60}, QDateTime(QDate(2000, 1, 1), QTime(12, 0, 7), Qt::UTC), 2, 2},
    };
    // Each case is taken by value because SetPickerFromTimeStamp rewrites the stamp, and the table
    // is const.
    for (Case c : cases) {
        QDateTimeEdit picker;
        SetPickerFromTimeStamp(c.stamp, &picker, false);
        EXPECT_EQ(QDateTime(picker.date(), picker.time(), Qt::UTC), c.shown);
        EXPECT_EQ(c.stamp.month, c.month);
        EXPECT_EQ(c.stamp.day, c.day);
    }
    LoggerTimeStamp thirtyFirstOfApril{0, 0, 0, 31, 4, 5};
    QDateTimeEdit picker;
    SetPickerFromSeconds(DateToSeconds(2005, 6, 14), &picker, false);
    // 31 April does not exist, so the picker keeps the date it already showed.
    SetPickerFromTimeStamp(thirtyFirstOfApril, &picker, false);
    EXPECT_EQ(picker.date(), QDate(2005, 6, 14));
}

TEST_F(DialogHelpers, PickersOfADialogAreFoundByName)
{
    QWidget dialog;
    auto* picker = new QDateTimeEdit(&dialog);
    picker->setObjectName("1100");
    // The picker is found by its object name inside the dialog.
    SetDlgItemPickerSeconds(DateToSeconds(2005, 6, 14) + 45296, &dialog, "1100", true);
    EXPECT_EQ(GetDlgItemPickerTimeOfDay(&dialog, "1100"), 45296);
    EXPECT_EQ(GetDlgItemPickerDaySeconds(&dialog, "1100"), DateToSeconds(2005, 6, 14));
    // A name that matches no picker reads as 0.
    EXPECT_EQ(GetDlgItemPickerTimeOfDay(&dialog, "1101"), 0);
    uint8_t day = 0, month = 0, year = 0;
    // With no picker the date comes back as 1 January of year 100, that is 2000 counted from 1900.
    GetPickerDate(nullptr, day, month, year);
    EXPECT_EQ((std::array<int, 3>{day, month, year}), (std::array<int, 3>{1, 1, 100}));
}

TEST_F(DialogHelpers, OperatorComboHoldsTheFormsItIsAskedFor)
{
    const QString none = WordText(words, 0), change = WordText(words, 950), power = WordText(words, 925);
    QComboBox combo;
    // Only the four plain operators appear, and the item whose data is 2 becomes current.
    FillOperatorCombo(&combo, words, 2, false, false, false);
    EXPECT_EQ(Items(combo), (std::vector<std::pair<int, QString>>{
                                {0, " ' + '"}, {1, " ' - '"}, {2, " ' x '"}, {3, " ' / '"}}));
    EXPECT_EQ(combo.currentIndex(), 2);

    // All three options together give eleven forms: 0 to 3 plain, 4 none, 5 to 8 with the change
    // word, 9 none with change, and 10 power.
    FillOperatorCombo(&combo, words, 9, true, true, true);
    EXPECT_EQ(Items(combo), (std::vector<std::pair<int, QString>>{
                                {0, " ' + '"}, {1, " ' - '"}, {2, " ' x '"}, {3, " ' / '"}, {4, none},
                                {5, " ' + " + change + " '"}, {6, " ' - " + change + " '"},
                                {7, " ' x " + change + " '"}, {8, " ' / " + change + " '"},
                                {9, none + " " + change}, {10, " ' " + power + " '"}}));
    EXPECT_EQ(combo.currentData().toInt(), 9);

    // Filling clears the earlier items; eight forms remain, and since none holds 9, no item is
    // selected.
    FillOperatorCombo(&combo, words, 9, false, true, false);
    EXPECT_EQ(combo.count(), 8);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(DialogHelpers, FlagChecksStandForTheBitsInTheirOrder)
{
    const std::array<QString, 8> texts{"plain", "min", "max", "mean", "tmin", "tmax", "total", "running"};
    QListWidget list;
    // Items follow the bit order, not the text order: item 0 is 0x08, item 1 is 0x01, item 2 is
    // 0x02 and item 7 is 0x80. 0x8A = 0x80 | 0x08 | 0x02 ticks items 7, 0 and 2.
    SetFlagChecks(&list, 0x8A, texts);
    ASSERT_EQ(list.count(), 8);
    std::vector<int> ticked;
    for (int i = 0; i < 8; ++i)
        if (list.item(i)->checkState() == Qt::Checked) ticked.push_back(i);
    EXPECT_EQ(ticked, (std::vector<int>{0, 2, 7}));  // 0x08, 0x02, 0x80
    EXPECT_EQ(list.item(0)->text(), "plain");
    EXPECT_EQ(GetFlagChecks(&list), 0x8A);
    list.item(1)->setCheckState(Qt::Checked);
    list.item(0)->setCheckState(Qt::Unchecked);
    // Unticking item 0 (0x08) and ticking item 1 (0x01) gives 0x8A - 0x08 + 0x01 = 0x83.
    EXPECT_EQ(GetFlagChecks(&list), 0x83);
}

TEST_F(DialogHelpers, FloatEditsAcceptOnlyNumbersInsideTheRange)
{
    struct Case {
        const char* text;
        bool zeroAllowed;
        bool accepted;
        float value;
    };
    // The range is -100 to 100, and 0 is refused unless zeroAllowed is set. A leading space is
    // accepted, while a comma decimal, letters or an empty text are refused. A refusal leaves
    // value at its old 7 and raises one prompt.
    const Case cases[] = {
        {"12.5", false, true, 12.5f}, {" -100", true, true, -100.0f}, {"0", false, false, 7.0f},
        {"0.0", true, true, 0.0f},    {"100.5", true, false, 7.0f},   {"-101", true, false, 7.0f},
        {"12,5", true, false, 7.0f},  {"abc", true, false, 7.0f},     {"", true, false, 7.0f},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        QLineEdit edit(c.text);
        float value = 7.0f;
        EXPECT_EQ(ValidateFloatEdit(&edit, 100.0f, -100.0f, c.zeroAllowed, false, value, words.GetText(548), nullptr,
                                    prompts),
                  c.accepted)
            << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(prompts.asked.size(), c.accepted ? 0u : 1u) << c.text;
    }
}

TEST_F(DialogHelpers, ARefusedFloatShowsTheMessageAndCanBringTheValueBack)
{
    ScriptedPrompts prompts;
    QLineEdit edit("250");
    float value = 1.5f;
    // With the restore flag set, a refused edit gets the old value back, shown with six decimals.
    // The message is the caption, a blank line, then the format filled in with the typed text, the
    // minimum and the maximum. The % in the caption is copied as it stands, not read as a format.
    EXPECT_FALSE(ValidateFloatEdit(&edit, 100.0f, -100.0f, true, true, value, "\"%s\" is outside %g to %g.",
                                   "Factor 50%", prompts));
    EXPECT_EQ(edit.text(), "1.500000");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Factor 50%\n\n\"250\" is outside -100 to 100.");
    EXPECT_EQ(prompts.asked[0].caption, "Error");
}

TEST_F(DialogHelpers, CategoryUnitComboAddsANameNoUnitHas)
{
    CUnitTable table(std::string(std::getenv("TARNEL_SOURCE_DIR")) + "/resources/units/units.ltr");
    QComboBox combo;
    // A known unit becomes current, with its index in the table's unit list as data.
    FillCategoryUnitCombo(&combo, table, 1, "bar", nullptr);
    EXPECT_EQ(combo.currentText(), "bar");
    EXPECT_EQ(table.Units()[size_t(combo.currentData().toInt())].name, "bar");
    const int units = combo.count();

    // A name no unit has is appended as one more item without data and selected.
    FillCategoryUnitCombo(&combo, table, 1, "furlong", nullptr);
    EXPECT_EQ(combo.count(), units + 1);
    EXPECT_EQ(combo.currentIndex(), units);
    EXPECT_EQ(combo.currentText(), "furlong");
    EXPECT_FALSE(combo.currentData().isValid());

    // The extra text becomes the current item, and the count stays one above the table's units.
    FillCategoryUnitCombo(&combo, table, 1, "furlong", "(Source unit)");
    EXPECT_EQ(combo.count(), units + 1);
    EXPECT_EQ(combo.currentText(), "(Source unit)");

    // Category -1 leaves a single item.
    FillCategoryUnitCombo(&combo, table, -1, "bar", nullptr);
    EXPECT_EQ(combo.count(), 1);
}

TEST_F(DialogHelpers, UnitsComboListsCategoriesAndReturnsTheFirstFreeUserNumber)
{
    TempDir units;
    QComboBox combo;
    // With no user unit files the first free user number is 101.
    EXPECT_EQ(FillUnitsCombo(&combo, words, 2, true, false, nullptr, units.path()), 101);
    EXPECT_EQ(combo.count(), 29);
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    EXPECT_EQ(combo.itemText(0), WordText(words, 85));
    EXPECT_EQ(combo.currentData().toInt(), 2);

    std::vector<uint8_t> name(32, 0);
    const std::string text = "Chlorine dose";
    std::copy(text.begin(), text.end(), name.begin());
    // Two user unit files, one with a lowercase name, take numbers 101 and 102, so the next free
    // number is 103. Only the first carries a name, and it appears with data 101.
    units.WriteBytes("S0101001.SOR", RecordBytes().Record(6, 128, name).Bytes());
    units.WriteBytes("s0102001.sor", RecordBytes().Record(6, 129, std::vector<uint8_t>(38, 0)).Bytes());
    EXPECT_EQ(FillUnitsCombo(&combo, words, 101, false, true, "Other", units.path()), 103);
    EXPECT_EQ(combo.count(), 30);
    EXPECT_EQ(combo.itemText(28), "Chlorine dose");
    EXPECT_EQ(combo.itemData(28).toInt(), 101);
    EXPECT_EQ(combo.itemData(29).toInt(), 100);
    EXPECT_EQ(combo.currentText(), "Chlorine dose");

    const std::vector<QIcon> icons{QIcon(QPixmap(16, 16))};
    // The image variant gives items the icons from the list passed to it and still selects by
    // data.
    FillUnitsComboWithImages(&combo, words, &icons, 5, false, false, nullptr, units.path());
    EXPECT_FALSE(combo.itemIcon(0).isNull());
    EXPECT_EQ(combo.currentData().toInt(), 5);
}

TEST(TypeIcons, FollowTheIconCodeOfTheTypesRow)
{
    struct Case {
        uint8_t type;
        int first, second;
    };
    const Case cases[] = {
        {0xFF, 67, 67}, {49, 5, 32}, {8, 6, 33}, {4, 7, 34}, {1, 0, 35}, {51, 1, 36}, {56, 4, 37},
        {3, 2, 38},     {50, 3, 39}, {58, 8, 40}, {55, 13, 45}, {146, 15, 46}, {144, 14, 47}, {145, 16, 48},
        {96, 17, 49},   {81, 76, 78}, {60, 69, 70}, {63, 71, 72}, {82, 77, 79}, {83, 107, 108}, {67, 109, 110},
        {69, 109, 110}, {68, 134, 135}, {70, 144, 145}, {72, 146, 147}, {73, 23, 105}, {160, 23, 105},
        {200, 0, 0},
    };
    // Each type gives two icon indexes, one per value of the flag. Unknown type 200 gives 0 for
    // both, and 0xFF gives 67 for both.
    for (const Case& c : cases) {
        EXPECT_EQ(GetTypeIconIndex(c.type, true), c.first) << int(c.type);
        EXPECT_EQ(GetTypeIconIndex(c.type, false), c.second) << int(c.type);
    }
    // Codes 31 and -1 both give index 0.
    EXPECT_EQ(IconIndexOfCode(31, true), 0);
    EXPECT_EQ(IconIndexOfCode(-1, false), 0);
}

}  // namespace
