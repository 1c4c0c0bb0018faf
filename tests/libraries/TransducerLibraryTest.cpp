// The transducer block, the editor's record changes and the editor dialog driven on the
// offscreen platform through the library call.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "libraries/TransducerDlg.h"
#include "libraries/TransducerLibrary.h"
#include "libraries/TransducerParams.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"
#include "EnglishWords.h"

namespace {

// A channel record with the defaults for sensor type 0, a factor of 2.5 and the given text. Tests
// call it again to get the exact bytes that SetChannel should store.
ChannelConfig FactorChannel(const char* text)
{
    ChannelConfig config;
    SetChannelRecordDefaults(config, 0);
    config.SetF32(ChannelConfig::Factor::kFactor, 2.5f);
    config.SetChannelText(text);
    return config;
}

// A category record with only a name and a code set.
UnitCategoryRecord Category(const char* name, int16_t code)
{
    UnitCategoryRecord record;
    record.SetName(name);
    record.SetCode(code);
    return record;
}

TEST(TransducerParams, NewBlocksAreClearWithNoCategoryAndNoPointers)
{
    CTransducerParams params;
    for (int c = 0; c < 16; ++c) {
        // Before SetBlocks, no channel has a record pointer into any block.
        EXPECT_EQ(params.ConfigRecord(c), nullptr);
        EXPECT_EQ(params.CategoryRecord(c), nullptr);
        EXPECT_EQ(params.DisplayRecordOf(c), nullptr);
    }
    // Block A is 16 records of 90 bytes and block C is 16 of 296, all zero.
    for (size_t i = 0; i < 1440; ++i) ASSERT_EQ(params.BlockA()[i], 0) << i;
    for (size_t i = 0; i < 4736; ++i) ASSERT_EQ(params.BlockC()[i], 0) << i;
    // Block B is 16 category records of 32 bytes. In each one, bytes 30 and 31 are 0xFF and the
    // rest are zero.
    for (size_t i = 0; i < 512; ++i) ASSERT_EQ(params.BlockB()[i], i % 32 >= 30 ? 0xFF : 0) << i;
}

TEST(TransducerParams, SetBlocksPointsEveryChannelAndCopiesTheFlagsGiven)
{
    const uint8_t flags[16] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
    struct Case {
        const uint8_t* flags;
        int16_t count;
        uint8_t first, last;
    };
    // A count of 16 copies all flags (first 1, last 9), and a count of 1 copies only the first. A
    // count of 0 copies none, and null flags copy none even with a count of 16.
    for (const Case& c : {Case{flags, 16, 1, 9}, Case{flags, 1, 1, 0}, Case{flags, 0, 0, 0}, Case{nullptr, 16, 0, 0}}) {
        CTransducerParams params;
        params.SetBlocks(c.flags, c.count);
        EXPECT_EQ(params.Flags()[0], c.first);
        EXPECT_EQ(params.Flags()[15], c.last);
        for (int ch = 0; ch < 16; ++ch) {
            // In every case, the pointers are set at fixed strides: 90 bytes in A, 32 in B and 296
            // in C.
            EXPECT_EQ(params.ConfigRecord(ch), params.BlockA() + 90 * ch);
            EXPECT_EQ(params.CategoryRecord(ch), params.BlockB() + 32 * ch);
            EXPECT_EQ(params.DisplayRecordOf(ch), params.BlockC() + 296 * ch);
        }
    }
}

TEST(TransducerParams, SetChannelPassesOnlyThatChannelsRecords)
{
    CTransducerParams params;
    params.SetBlocks(nullptr, 0);
    DisplayRecord display;
    display.SetU8(276, 1);
    params.SetChannel(5, FactorChannel("Flow"), Category("Flow", 2), display, true);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(params.HasChannel(c), c == 5) << c;
    // Channel 5's config lies at 5 × 90 = 450 in block A and must equal a freshly built record
    // byte for byte.
    EXPECT_EQ(std::memcmp(params.BlockA() + 450, FactorChannel("Flow").data(), 90), 0);
    // Category code 2 of channel 5 lands at 5 × 32 + 30 = 190 as low byte 2, with a zero high byte
    // after it.
    EXPECT_EQ(params.BlockB()[160 + 30], 2);
    EXPECT_EQ(params.BlockB()[160 + 31], 0);
    // The display byte set at 276 is stored at 5 × 296 + 276 in block C.
    EXPECT_EQ(params.BlockC()[5 * 296 + 276], 1);
    // Channel 16 is past the last channel, 15. The call changes nothing, and channel 5 keeps its
    // records.
    params.SetChannel(16, FactorChannel("x"), Category("x", 1), display, true);  // ignored
    EXPECT_TRUE(params.HasChannel(5));
}

TEST(TransducerEdit, ChangingTheTypeKeepsTextSignAndCalibration)
{
    ChannelConfig config = FactorChannel("Inlet");
    config.SetU8(ChannelConfig::Factor::kSignOption, 3);
    config.SetU8(ChannelConfig::kCalibrationSwitch, 1);
    config.SetF32(ChannelConfig::kCalibrationGain, 1.5f);
    // Moving to type 3 keeps the text, the calibration switch and gain, and the sign option, which
    // is then read through the Range layout. The range field gets 1600.
    ChangeSensorType(config, 3);
    EXPECT_EQ(config.SensorType(), 3);
    EXPECT_EQ(config.ChannelText(), "Inlet");
    EXPECT_EQ(config.U8(ChannelConfig::Range::kSignOption), 3);
    EXPECT_FLOAT_EQ(config.F32(ChannelConfig::Range::kRange), 1600.0f);
    EXPECT_FLOAT_EQ(config.F32(ChannelConfig::kCalibrationGain), 1.5f);
    // The changed record is marked as repaired.
    EXPECT_TRUE(config.IsRepaired());
}

TEST(TransducerEdit, AlarmsLieAt276And280)
{
    DisplayRecord display;
    // Alarm index 2 sets the flag byte at 276 + 2 = 278 and writes the level's four bytes at 280 +
    // 4 × 2 = 288.
    SetAlarm(display, 2, true, 4.5f);
    EXPECT_EQ(display.U8(278), 1);
    EXPECT_EQ(std::memcmp(display.data() + 288, "\x00\x00\x90\x40", 4), 0);
    EXPECT_TRUE(AlarmOn(display, 2));
    EXPECT_FALSE(AlarmOn(display, 3));
}

class TransducerEditorTest : public ::testing::Test {
protected:
    TransducerEditorTest()
    {
        TestApp();
        // Writes S0101001.SOR with a "Chlorine" name record into the settings folder. The Ok test
        // expects that name in the category record once code 101 is chosen.
        std::vector<uint8_t> name = recordbytes::Text("Chlorine", 32);
        folder_.WriteBytes("S0101001.SOR", RecordBytes().Record(6, 128, name).Bytes());
        params_.SetBlocks(nullptr, 0);
        DisplayRecord display;
        // Channel 2 starts with alarm 0 on at 10.0, which the Ok test checks is kept.
        SetAlarm(display, 0, true, 10.0f);
        params_.SetChannel(2, FactorChannel("Inlet flow"), Category("Flow", 2), display, true);
        // Marks channel 2 as the one to edit. With no selected channel that holds a record, the
        // call opens nothing.
        selected_[2] = 1;
    }

    // Runs the library call; `drive` acts on the dialog once it shows.
    int Edit(std::function<void(CTransducerDlg&)> drive)
    {
        // The drive function is copied into the timer lambda. The dialog is found as the active
        // modal widget and rejected if it is still open after driving, so the library call
        // returns.
        QTimer::singleShot(0, [drive] {
            auto* dialog = qobject_cast<CTransducerDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            drive(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        // Returns 1 after ok, and 0 after cancel or when no selected channel is held.
        return library_.KelvoryDLLEditTransducer(nullptr, nullptr, nullptr, settings_, nullptr, params_, selected_,
                                                 flags_, 0);
    }

    static void Click(CTransducerDlg& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    }

    const CWordTable& words_ = LoadEnglishWords();
    CTransducerLibrary library_{words_};
    TempDir folder_;
    // Declared after folder_ so that the settings are built from its path.
    const TransducerSettings settings_{folder_.path()};
    CTransducerParams params_;
    uint8_t selected_[16] = {};
    // A non-zero flag for a channel enables its sensor type box: it is enabled with flags_[2] = 1
    // and disabled when the flag is left at 0.
    uint8_t flags_[16] = {};
};

TEST_F(TransducerEditorTest, OkWritesTheEditedRecordsIntoTheBlocks)
{
    flags_[2] = 1;
    const int result = Edit([](CTransducerDlg& dialog) {
        auto* text = dialog.findChild<QLineEdit*>("channelText");
        text->selectAll();
        QTest::keyClicks(text, "Outlet");
        auto* category = dialog.findChild<QComboBox*>("category");
        // Picks the entry whose item data is 101, not a position in the list.
        category->setCurrentIndex(category->findData(101));
        // The dialog's second alarm row (alarmOn2 and alarmLevel2) maps to alarm index 1 in the
        // display record, as the checks below show.
        dialog.findChild<QCheckBox*>("alarmOn2")->setChecked(true);
        auto* level = dialog.findChild<QLineEdit*>("alarmLevel2");
        level->selectAll();
        QTest::keyClicks(level, "4.5");
        auto* sign = dialog.findChild<QComboBox*>("sign");
        sign->setCurrentIndex(1);
        EXPECT_TRUE(dialog.findChild<QComboBox*>("sensorType")->isEnabled());
        if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) dialog.grab().save(QString(folder) + "/transducers.png");
        Click(dialog, "ok");
    });
    EXPECT_EQ(result, 1);
    const ChannelConfig config = params_.ConfigOf(2);
    EXPECT_EQ(config.ChannelText(), "Outlet");
    EXPECT_EQ(config.U8(ChannelConfig::Factor::kSignOption), 1);
    // The factor was not touched in the dialog and keeps its 2.5.
    EXPECT_FLOAT_EQ(config.F32(ChannelConfig::Factor::kFactor), 2.5f);
    EXPECT_TRUE(config.IsRepaired());
    // The expected category record: the name padded with zeros and the code 101 at byte 30.
    uint8_t category[32] = {'C', 'h', 'l', 'o', 'r', 'i', 'n', 'e'};
    category[30] = 101;
    EXPECT_EQ(std::memcmp(params_.CategoryRecord(2), category, 32), 0);
    const DisplayRecord display = params_.DisplayOf(2);
    EXPECT_TRUE(AlarmOn(display, 0));
    EXPECT_FLOAT_EQ(AlarmLevel(display, 0), 10.0f);
    EXPECT_TRUE(AlarmOn(display, 1));
    EXPECT_FLOAT_EQ(AlarmLevel(display, 1), 4.5f);
}

TEST_F(TransducerEditorTest, ANewSensorTypeShowsItsFieldsAndTakesThem)
{
    flags_[2] = 1;
    EXPECT_EQ(Edit([](CTransducerDlg& dialog) {
                  auto* type = dialog.findChild<QComboBox*>("sensorType");
                  type->setCurrentIndex(1);
                  // setCurrentIndex does not emit activated, so the test emits it to make the
                  // dialog switch to the new type's fields.
                  emit type->activated(1);
                  auto* diameter = dialog.findChild<QLineEdit*>("field14");
                  // Field14 is shown only after the switch to type 1.
                  ASSERT_TRUE(diameter->isVisibleTo(&dialog));
                  diameter->setText("150");
                  dialog.findChild<QCheckBox*>("inches")->setChecked(true);
                  if (const char* folder = std::getenv("TARNEL_SCREENSHOTS"))
                      dialog.grab().save(QString(folder) + "/transducers-pipe.png");
                  Click(dialog, "ok");
              }),
              1);
    const ChannelConfig config = params_.ConfigOf(2);
    EXPECT_EQ(config.SensorType(), 1);
    EXPECT_FLOAT_EQ(config.F32(ChannelConfig::Pipe::kDiameter), 150.0f);
    EXPECT_EQ(config.U8(ChannelConfig::Pipe::kInches), 1);
    // The test never typed the percentage, yet it is saved as 17.
    EXPECT_FLOAT_EQ(config.F32(ChannelConfig::Pipe::kPercentL), 17.0f);
    EXPECT_EQ(config.ChannelText(), "Inlet flow");
}

TEST_F(TransducerEditorTest, CancelAndABadNumberLeaveTheBlocksAlone)
{
    // Copies all three blocks so that any stray write during the dialog shows up as a difference.
    std::vector<uint8_t> before(params_.BlockA(), params_.BlockA() + 1440);
    before.insert(before.end(), params_.BlockB(), params_.BlockB() + 512);
    before.insert(before.end(), params_.BlockC(), params_.BlockC() + 4736);
    EXPECT_EQ(Edit([](CTransducerDlg& dialog) {
                  EXPECT_FALSE(dialog.findChild<QComboBox*>("sensorType")->isEnabled());
                  auto* level = dialog.findChild<QLineEdit*>("alarmLevel1");
                  // "1e" is not a number: ok must refuse it and leave the dialog open, as the next
                  // check shows.
                  level->setText("1e");
                  Click(dialog, "ok");
                  EXPECT_TRUE(dialog.isVisible());
                  dialog.findChild<QLineEdit*>("channelText")->setText("changed");
                  // Cancel after the refused ok and a text change must write nothing into the
                  // blocks.
                  Click(dialog, "cancel");
              }),
              0);
    std::vector<uint8_t> after(params_.BlockA(), params_.BlockA() + 1440);
    after.insert(after.end(), params_.BlockB(), params_.BlockB() + 512);
    after.insert(after.end(), params_.BlockC(), params_.BlockC() + 4736);
    EXPECT_EQ(after, before);
}

TEST_F(TransducerEditorTest, NothingSelectedOpensNothing)
{
    selected_[2] = 0;
    // Channel 3 has no record in the block. The call is made without a timer, so it must return 0
    // without showing a dialog.
    selected_[3] = 1;  // a channel the block does not hold
    EXPECT_EQ(library_.KelvoryDLLEditTransducer(nullptr, nullptr, nullptr, settings_, nullptr, params_, selected_, flags_, 0),
              0);
}

}  // namespace
