// The Transducers command on a hand-built channel file set: what reaches the editor, what Yes
// and No do to the series and the header file, and when the units and Y range are reset.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/datawindow/PaneSettings.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "libraries/TransducerLibrary.h"
#include "libraries/TransducerParams.h"
#include "shell/commands/TransducerCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "support/FifoWatch.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FakeView.h"
#include "NumberedWords.h"
#include "FrameGlobals.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies raw record bytes into a vector so that records can be compared with the values they are
// checked against.
Bytes Of(const uint8_t* data, size_t size) { return Bytes(data, data + size); }

// What the editor received; with `accept` it writes the new records into the block.
class ScriptedTransducers : public ITransducerLibrary {
public:
    const char* KelvoryDLLGetVersion() override { return "s"; }
    // Notes each channel that has any of its three records in the block, copies the selection and
    // flag arrays, and, when accepting, overwrites every noted channel's records with the scripted
    // ones; it returns 1 to accept and 0 to refuse.
    int KelvoryDLLEditTransducer(QWidget*, void*, const uint8_t*, const TransducerSettings&, const IIconList*, CTransducerParams& params,
                                 const uint8_t* selected, const uint8_t* flags, int reserved) override
    {
        ++calls;
        passed.clear();
        for (int c = 0; c < 16; ++c) {
            if (params.ConfigRecord(c) || params.CategoryRecord(c) || params.DisplayRecordOf(c)) passed.push_back(c);
            selectedBytes[size_t(c)] = selected[c];
            flagBytes[size_t(c)] = flags[c];
        }
        // The command is expected to pass 0 here.
        EXPECT_EQ(reserved, 0);
        if (!accept) return 0;
        for (int c : passed) {
            std::memcpy(params.ConfigRecord(c), config.data(), config.size());
            std::memcpy(params.CategoryRecord(c), category.data(), category.size());
            std::memcpy(params.DisplayRecordOf(c), display.data(), display.size());
        }
        return 1;
    }

    bool accept = true;
    ChannelConfig config;
    UnitCategoryRecord category;
    DisplayRecord display;
    int calls = 0;
    std::vector<int> passed;
    std::array<uint8_t, 16> selectedBytes{};
    std::array<uint8_t, 16> flagBytes{};
};

// Lays out a header as the site record, then the config, category and display records, so
// comparing against it checks that all three were replaced and the site record was left alone.
Bytes HeaderBytes(const ChannelConfig& config, const UnitCategoryRecord& category, const DisplayRecord& display)
{
    return RecordBytes()
        .Record('A', 18, {'0', '0', '0', '1', '0', '0', '1', 0})
        .Record('C', 1, Of(config.data(), config.size()))
        .Record(6, 128, Of(category.data(), category.size()))
        .Record('C', 2, Of(display.data(), display.size()))
        .Bytes();
}

class TransducersCommandTest : public ::testing::Test {
protected:
    TransducersCommandTest()
    {
        TestApp();
        words_ = NewNumberedWordTable(folder_.path());
        appConfig_ = std::make_unique<CAppConfig>(*words_, prompts_);
        appConfig_->Initialise(folder_.path());
        // The units folder is set to the temporary folder, where units.ltr is then written.
        appConfig_->GetSystemSettings().SetText(SystemSettings::kUnitsFolder, SystemSettings::kUnitsFolderWidth,
                                                 folder_.path());
        // Defines "m" in category 1 and "l/s" in category 2, the units a category change is
        // expected to switch between.
        folder_.WriteBytes("units.ltr", {'m', ' ', '1', ' ', '1', '\r', '\n', 'l', '/', 's', ' ', '1', ' ', '2', '\r', '\n'});

        oldConfig_.SetSensorType(1);
        SetChannelRecordDefaults(oldConfig_, 1);
        oldCategory_.SetName("Flow");
        oldCategory_.SetCode(2);
        // The original bytes are kept so that tests can check the header is left byte for byte as
        // it was.
        original_ = HeaderBytes(oldConfig_, oldCategory_, oldDisplay_);
        folder_.WriteBytes("A0001001.03H", original_);

        SetChannelRecordDefaults(library_.config, 0);
        // The editor's records differ from the old ones in factor and channel text, while the
        // category stays the same, so the units change only when a test sets a new category code.
        library_.config.SetF32(ChannelConfig::Factor::kFactor, 10.0f);
        library_.config.SetChannelText("Inlet main");
        library_.category = oldCategory_;
        library_.display.SetU8(ChannelSetup::kAlarmOn, 1);
        library_.display.SetF32(ChannelSetup::kAlarmLevels, 7.5f);

        // The scripted editor fills the third service slot, so the command calls it rather than a
        // real library.
        context_ = GlobalsContext(*appConfig_, *words_, prompts_, {nullptr, nullptr, &library_, nullptr});
        frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel"});
        // The factory keeps a pointer to the view it makes, so the fixture can give it the graph
        // window and a series; it must be set before OnFileNew makes the view.
        frame_->DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<FakeView>();
            view_ = view.get();
            return view;
        });
        frame_->resize(900, 600);
        frame_->show();
        frame_->OnFileNew();
        // The graph window belongs to the fixture rather than to the frame.
        graph_ = std::make_unique<CPaneGraphWnd>(nullptr, PaneSettings{});
        series_ = std::make_shared<CGraphSeries>(seriesTime, SeriesSettings{});
        SeriesValues& v = series_->Values();
        v.count = 4;
        v.interval = 900;
        v.start = 1740787200 + 900;
        v.end = v.start + 3600;
        v.values = {1, 2, 3, 4};
        v.maximum = 4;
        ChannelSetup& c = series_->Channel();
        c.origin = SeriesOrigin::loggerDataFile;
        // The header the tests read sits beside this data file, with the same stem and an H
        // ending.
        c.dataPath = folder_.path() + "/A0001001.03D";
        c.siteCode = "0001001";
        // Channel 2 is the one the editor should be handed, as selected byte 2.
        c.channelIndex = 2;
        c.config = oldConfig_;
        c.category = oldCategory_;
        c.unitName = "l/s";
        // The raw values are scaled by the config's factor, so after the editor's factor of 10 the
        // first value 1 becomes 10.
        c.rawI16 = {1, 2, 3, 4};
        c.rawCount = 4;
        c.rawInterval = 900;
        int slot = -1;
        graph_->InstallSeries(series_, slot);
        view_->graphWindow = graph_.get();
        // The view's series entry mirrors the installed series' origin and channel.
        ChannelSetup& shown = view_->AddSeries("Flow").channel;
        shown.origin = SeriesOrigin::loggerDataFile;
        shown.channelIndex = 2;
        frame_->UpdateFrameMenus();
    }
    ~TransducersCommandTest() override
    {
        // The view holds a raw pointer to graph_, so the frame, and the view with it, go before
        // the graph.
        frame_.reset();
        graph_.reset();
    }

    Bytes Header() const
    {
        std::ifstream in(folder_.path() + "/A0001001.03H", std::ios::binary);
        // Reads the whole file; a missing file gives an empty vector.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    TempDir folder_;
    ScriptedPrompts prompts_;
    ScriptedTransducers library_;
    ChannelConfig oldConfig_;
    UnitCategoryRecord oldCategory_;
    DisplayRecord oldDisplay_;
    Bytes original_;
    std::unique_ptr<CAppConfig> appConfig_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CPaneGraphWnd> graph_;
    std::shared_ptr<CGraphSeries> series_;
    FakeView* view_ = nullptr;
};

TEST_F(TransducersCommandTest, OnlyTheActiveChannelReachesTheEditorAndARefusalChangesNothing)
{
    library_.accept = false;
    frame_->Commands().Action(cmd::kTransducers)->trigger();
    ASSERT_EQ(library_.calls, 1);
    // Only channel 2 is passed; its flag is 1 because the old sensor type is 1.
    EXPECT_EQ(library_.passed, (std::vector<int>{2}));
    EXPECT_EQ(library_.selectedBytes, (std::array<uint8_t, 16>{0, 0, 1}));
    EXPECT_EQ(library_.flagBytes, (std::array<uint8_t, 16>{0, 0, 1}));
    // A refusal asks nothing and leaves the series' first 90 config bytes and the header as they
    // were.
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_EQ(Of(series_->Channel().config.data(), 90), Of(oldConfig_.data(), 90));
    EXPECT_EQ(Header(), original_);
}

TEST_F(TransducersCommandTest, YesWritesTheThreeRecordsIntoTheHeader)
{
    // Queues a Yes for the question whether to write the header.
    prompts_.Answer(true);
    frame_->Modules().Transducer().OnTransducers();
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].kind, "yesno");
    EXPECT_EQ(prompts_.asked[0].text, "w1366");
    EXPECT_EQ(prompts_.asked[0].caption, "w1367");
    // After Yes the header holds exactly the editor's three records behind the unchanged site
    // record.
    EXPECT_EQ(Header(), HeaderBytes(library_.config, library_.category, library_.display));
    EXPECT_EQ(series_->Channel().config.ChannelText(), "Inlet main");
    // The view's last log entry shows it rebuilt its table.
    EXPECT_EQ(view_->log.back(), "rebuild table");
}

TEST_F(TransducersCommandTest, NoChangesTheSeriesAndLeavesTheHeader)
{
    // No still applies the new records to the series in memory; only the header is left alone.
    prompts_.Answer(false);
    frame_->Modules().Transducer().OnTransducers();
    EXPECT_EQ(Header(), original_);
    EXPECT_EQ(series_->Channel().config.ChannelText(), "Inlet main");
    EXPECT_FLOAT_EQ(series_->Channel().config.F32(ChannelConfig::Factor::kFactor), 10.0f);
    // Raw 1 times the new factor 10 gives 10.
    EXPECT_FLOAT_EQ(series_->Values().values[0], 10.0f);
}

// The header file that could not be written is named, with why: a header that is gone, a FIFO
// in its place, which is left as it stands without a wait, or one that went bad since it was
// read, which stays byte for byte as it is.
TEST_F(TransducersCommandTest, AFailedHeaderWriteIsReported)
{
    Bytes damaged = original_;
    // Flipping one bit in the middle makes the file differ from what was read.
    damaged[damaged.size() / 2] ^= 0x08;
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
    };
    const std::string header = folder_.path() + "/A0001001.03H";
    const Case cases[] = {
        {"no header", [&] { std::filesystem::remove(header); }, "No such file or directory"},
        {"a FIFO at the header's name", [&] { ASSERT_TRUE(MakeFifo(header)); }, "w712"},
        {"a damaged header",
         [&] {
             std::filesystem::remove(header);
             folder_.WriteBytes("A0001001.03H", damaged);
         },
         "w713"},
    };
    // Watches the header's path so that the test can tell afterwards whether writing it waited on
    // a FIFO.
    FifoWatch watch({header});
    // The cases build on each other in order: the first removes the header, the second makes a
    // FIFO where it was, and the third removes that FIFO before writing the damaged bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        prompts_.asked.clear();
        prompts_.Answer(true);
        frame_->Modules().Transducer().OnTransducers();
        // The Yes question comes first and the error second.
        ASSERT_EQ(prompts_.asked.size(), 2u);
        EXPECT_EQ(prompts_.asked[1].kind, "error");
        // The error gives its word, the header's path and the reason.
        EXPECT_EQ(prompts_.asked[1].text, "w670 " + header + " " + c.reason);
    }
    EXPECT_FALSE(watch.WaitedOn()) << "the header write waited on the FIFO";
    // After the last case the damaged header is still byte for byte as written.
    EXPECT_EQ(Header(), damaged);
}

TEST_F(TransducersCommandTest, ANewCategoryResetsTheUnitsAndTheYRange)
{
    struct Case {
        int16_t code;
        const char* unit;
    };
    // Code 2 keeps the old category, so "l/s" stays; code 1 is a new category, so the unit becomes
    // that category's "m" and the Y range is reset.
    for (const Case& c : {Case{2, "l/s"}, Case{1, "m"}}) {
        library_.category.SetName(c.code == 1 ? "Pressure" : "Flow");
        library_.category.SetCode(c.code);
        // Zooming the Y range to 2 to 3 before each run makes a reset visible.
        graph_->Zoom().ZoomTo(graph_->Plot().extent.visibleStart, graph_->Plot().extent.visibleEnd, 2.0f, 3.0f);
        prompts_.Answer(false);
        frame_->Modules().Transducer().OnTransducers();
        EXPECT_EQ(series_->GetUnitsText(), c.unit) << c.code;
        if (c.code == 1) {
            const SeriesAxis* axis = graph_->Plot().GetSeriesAxis(-1);
            ASSERT_TRUE(axis);
            EXPECT_EQ(axis->visibleMinimum, axis->fullMinimum);
            EXPECT_EQ(axis->visibleMaximum, axis->fullMaximum);
        }
    }
}

TEST_F(TransducersCommandTest, DerivedSeriesAndMissingRightsNeverCallTheEditor)
{
    // Three refusals in turn: a derived sample kind, a channel index of -1, and then a rights file
    // read into the accounts.
    series_->Channel().sampleKind = 3;
    frame_->Modules().Transducer().OnTransducers();
    series_->Channel().sampleKind = 0;
    series_->Channel().channelIndex = -1;
    frame_->Modules().Transducer().OnTransducers();
    series_->Channel().channelIndex = 2;
    // The payload is 200 zero bytes followed by 22 bytes of 1, with the second of those 22 set
    // back to 0.
    std::vector<uint8_t> payload(200, 0);
    payload.resize(200 + 22, 1);
    payload[200 + 1] = 0;
    folder_.WriteBytes("rights.prf", RecordBytes().Record('R', 1, payload).Bytes());
    ASSERT_TRUE(context_->Accounts().ReadRightsFile(folder_.path(), "rights.prf", 1, 3, 22));
    frame_->Modules().Transducer().OnTransducers();
    // None of the three commands reached the editor.
    EXPECT_EQ(library_.calls, 0);
}

}  // namespace
