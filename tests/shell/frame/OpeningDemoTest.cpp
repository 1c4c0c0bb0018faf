// Opening the demo data through the main frame's loaders: each series equals what the site
// loader gives for the same members and period, placed by the time rule of the arrays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "analysis/dialogs/MissingDataListDlg.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/time/TimeStamp.h"
#include "shell/commands/CommandLineLoads.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/commands/RecentCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "shell/settings/SettingsFromConfig.h"
#include "support/RecordBytes.h"
#include "tools/demodata/DemoData.h"
#include "DemoFrameFixture.h"
#include "FakeView.h"

namespace {

// The site loader's result for one series, used as the reference each opened series must match.
struct Expected {
    int32_t start = 0;  // beginning of the first sample's interval
    int32_t interval = 0;
    std::vector<float> values;
    std::vector<uint16_t> status;
};

class OpeningDemoTest : public DemoFrameFixture {
protected:
    // Every view the document template makes is a FakeView, and a raw pointer to it is kept in
    // views_ so the tests can read its installed series. The pointers are valid only while the
    // frame owns the views.
    void InstallViews(CMainFrame& frame) override
    {
        frame.DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<FakeView>();
            views_.push_back(view.get());
            return view;
        });
    }

    // What the site loader gives for members joined by addition over a period choice that the
    // first member resolves.
    Expected Load(const std::vector<std::pair<std::string, int>>& members, const PeriodChoice& period)
    {
        // The first member alone resolves the period into start, last and interval. Every member
        // is then added into the same value and status arrays.
        CSiteDataLoader loader(kDataKindA, MakeSiteLoaderSettings(*appConfig_));
        FunctionMember first;
        first.SetCode(members[0].first);
        first.SetChannel(uint8_t(members[0].second));
        Expected e;
        int32_t last = 0;
        // The interval comes back through this reference and must be positive, since it divides
        // the span next.
        e.interval = -1;
        UnitCategoryRecord category;
        EXPECT_EQ(loader.LoadPeriodData(e.start, last, first, e.interval, DemoFolder(), category, period), 0);
        // start and last are both sample positions, so the count is inclusive: with start 0, last
        // 600 and interval 300 there are 3 samples.
        const int64_t count = (int64_t(last) - e.start) / e.interval + 1;
        e.values.assign(size_t(count), 0.0f);
        e.status.assign(size_t(count), 0);
        int64_t smallest = count;
        for (const auto& [code, channel] : members) {
            FunctionMember key;
            key.SetCode(code);
            key.SetChannel(uint8_t(channel));
            int32_t d = e.interval;
            // Each member gets fresh accumulators, which are then discarded; only the values and
            // status are compared.
            FlowFigureAccumulators accumulators;
            // Each build returns how many samples it filled, and the smallest over all members
            // limits the series.
            smallest = std::min(smallest, loader.BuildZoneSeries(count, e.values.data(), key, DemoFolder(), nullptr,
                                                                 e.start, last, d, category, false, accumulators,
                                                                 nullptr, e.status.data()));
        }
        // The unfilled samples are dropped from the front. For example, with count 10 and smallest
        // 8, the first 2 samples go and start moves forward by 2 intervals.
        const int64_t dropped = count - smallest;
        e.values.erase(e.values.begin(), e.values.begin() + dropped);
        e.status.erase(e.status.begin(), e.status.begin() + dropped);
        e.start = int32_t(e.start + dropped * e.interval);
        return e;
    }

    static void ExpectSeries(const CGraphSeries& series, const Expected& e)
    {
        // Values and status must match exactly, not within a tolerance.
        const SeriesValues& v = series.Values();
        EXPECT_EQ(v.values, e.values);
        EXPECT_EQ(v.status, e.status);
        EXPECT_EQ(v.interval, e.interval);
        EXPECT_EQ(v.count, int32_t(e.values.size()));
        // Sample i of the arrays stands at s + (i + 1) d.
        EXPECT_EQ(v.start, e.start + e.interval);
        // With start 1000, interval 300 and 4 values, the series spans 1300 to 1000 + 300 × 5 =
        // 2500.
        EXPECT_EQ(v.end, e.start + e.interval * int32_t(e.values.size() + 1));
    }

    static PeriodChoice LatestDays(int days)
    {
        PeriodChoice period;
        // Period choice 7 counts back latestDayCount days.
        period.choice = 7;
        period.latestDayCount = int16_t(days);
        return period;
    }

    // A request for the last seven days of a code's data.
    static PeriodLoad LastWeekOf(const std::string& code)
    {
        PeriodLoad load;
        load.code = code;
        // Period type 7 with count 7 asks for the last seven days.
        load.periodType = 7;
        load.count = 7;
        load.dataKinds = kDataKindA;
        return load;
    }

    // A fresh loader is built over the frame and context on each call.
    CCommandLineLoads Loads() { return CCommandLineLoads(*frame_, *frame_, *context_); }
    // The cast relies on InstallViews, which makes every view a FakeView.
    FakeView* Active() const { return static_cast<FakeView*>(frame_->GetActiveChildView()); }

    static LocationRecord Site(const std::string& code)
    {
        LocationRecord site;
        // A non-zero return means the record could not be read and fails the test.
        EXPECT_EQ(CLocationDb(DemoFolder(), "loggerdb", LocationDefaults{}).ReadLocationRecord(code, site), 0);
        return site;
    }

    // The scaling values with a site's flow-figure constants added, as the zone builder adds them.
    static void ExpectAccumulated(const SeriesScaling& scaling, const FlowFigureAccumulators& from,
                                  const std::vector<LocationRecord>& sites)
    {
        // Starts from the given starting values and adds each site's constants. divisorCount1
        // takes DivisorCount1 plus both additions, and the pipe length adds diameter times length
        // divisor, which is compared against scaling.pipeDiameter.
        FlowFigureAccumulators e = from;
        for (const LocationRecord& site : sites) {
            e.divisorCount1 += site.DivisorCount1() + site.I32(LocationRecord::kDivisorAddition1) +
                               site.I32(LocationRecord::kDivisorAddition2);
            e.divisorCount2 += site.DivisorCount2();
            e.hourlyAllowance += site.HourlyAllowance();
            e.lengthDivisor += site.LengthDivisor();
            e.pipeLength += site.PipeDiameter() * site.LengthDivisor();
        }
        EXPECT_EQ(scaling.divisorCount1, e.divisorCount1);
        EXPECT_EQ(scaling.divisorCount2, e.divisorCount2);
        EXPECT_FLOAT_EQ(scaling.hourlyAllowance, e.hourlyAllowance);
        EXPECT_FLOAT_EQ(scaling.lengthDivisor, e.lengthDivisor);
        EXPECT_FLOAT_EQ(scaling.pipeDiameter, e.pipeLength);
    }

    std::vector<FakeView*> views_;
};

TEST_F(OpeningDemoTest, EveryChannelOfASiteForTheLastSevenDays)
{
    // Eight command-line arguments ask for every channel of site 1001 001. One window is expected,
    // holding channel 0 and then channel 1, titled "Data 1", with no prompt raised.
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"});
    frame_->UpdateFrameMenus();
    ASSERT_EQ(views_.size(), 1u);
    ASSERT_EQ(views_[0]->installed.size(), 2u) << "pressure and flow";
    ExpectSeries(*views_[0]->installed[0], Load({{"1001001", 0}}, LatestDays(7)));
    ExpectSeries(*views_[0]->installed[1], Load({{"1001001", 1}}, LatestDays(7)));
    EXPECT_EQ(views_[0]->installed[1]->Channel().channelIndex, 1);
    EXPECT_EQ(frame_->MdiArea()->subWindowList().front()->windowTitle(), "Data 1");
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(OpeningDemoTest, TheNorthHillSetSumsTheFlowsOfItsTwoSites)
{
    // The set's single series must equal channel 1 of both sites added sample by sample.
    frame_->RunCommandLine(9, {"tarnel", "8", "NHILL", "7", "7", "01/01/25"});
    ASSERT_EQ(views_.size(), 1u);
    ASSERT_EQ(views_[0]->installed.size(), 1u);
    const CGraphSeries& set = *views_[0]->installed[0];
    ExpectSeries(set, Load({{"1001001", 1}, {"1001002", 1}}, LatestDays(7)));
    // A function series has no channel of its own, so its index is -1.
    EXPECT_EQ(set.Channel().channelIndex, -1) << "a function series";
    EXPECT_NE(set.Values().name.find("North Hill inflow"), std::string::npos) << set.Values().name;
    EXPECT_EQ(set.Channel().category.Code(), 2) << "the set's channel record: flow";
    // Its scaling source 0: both sites' constants join the header's defaults 1, 1, 0, 1.0 and
    // the configured scale limit.
    const float limit = float(appConfig_->GetDefaultScaleLimit());
    // The set starts from 1, 1, 0, 1.0 and the scale limit before both sites are added.
    ExpectAccumulated(set.Scaling(), {1, 1, 0.0f, 1.0f, limit}, {Site("1001001"), Site("1001002")});
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(OpeningDemoTest, OneSiteChannelBetweenTwoTimesStartsItsScalingFromZero)
{
    // The reference is computed first so the load can ask for exactly its span.
    const Expected e = Load({{"1001002", 1}}, LatestDays(3));
    SitePeriodLoad load;
    load.folder = DemoFolder();
    load.siteCode = "1001002";
    load.channel = 1;
    load.start = e.start;
    // The end is start plus count intervals, which covers every reference sample.
    load.end = int32_t(e.start + e.interval * int32_t(e.values.size()));
    load.dataKinds = kDataKindA;
    Loads().LoadSitePeriod(load);
    ASSERT_EQ(views_.size(), 1u);
    ASSERT_EQ(views_[0]->installed.size(), 1u);
    const CGraphSeries& series = *views_[0]->installed[0];
    ExpectSeries(series, e);
    // A single site channel starts its scaling from zeros, unlike the set above.
    ExpectAccumulated(series.Scaling(), {0, 0, 0.0f, 1.0f, float(appConfig_->GetDefaultScaleLimit())},
                      {Site("1001002")});
    EXPECT_EQ(series.Channel().channelIndex, 1);
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(OpeningDemoTest, ASiteChannelOpenedOverARecordedGapListsItAndIsRecorded)
{
    ScriptedDataChoice choice;
    // The frame is rebuilt with the scripted choice, and OnFileNew opens the empty window that
    // will take the series.
    MakeFrame({&choice});
    frame_->OnFileNew();
    // Site 0's second file set misses 24 samples 40 days and 2 hours after its start.
    choice.request.SetFirstText("1001");
    choice.request.SetSecondText("001");
    choice.request.SetChannel(1);
    choice.request.SetPeriodType(6);
    choice.request.SetCount(3);
    choice.request.SetReferenceDate(DateToSeconds(25, 5, 13));
    choice.request.SetDataKinds(kDataKindA);
    int rows = -1;
    // The zero-delay timer runs inside the modal dialog's event loop. Without it, OnOpenDataFile
    // would block on the dialog. If the ASSERT fails, it returns only from the lambda and rows
    // stays -1.
    QTimer::singleShot(0, [&rows] {
        auto* dialog = qobject_cast<CMissingDataListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        rows = dialog->List()->topLevelItemCount();
        dialog->accept();
    });
    frame_->Modules().Opening().OnOpenDataFile();
    // The recorded gap must show as exactly one row in the list.
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(views_.size(), 1u) << "the active window took the series";
    ASSERT_EQ(views_[0]->installed.size(), 1u) << "the one channel asked";
    PeriodChoice period;
    period.choice = 6;
    period.referenceDate = DateToSeconds(25, 5, 13);
    period.dayCount = 3;
    ExpectSeries(*views_[0]->installed[0], Load({{"1001001", 1}}, period));
    // rfind with position 0 is a prefix test: the recent entry must begin with the request in
    // command-line form.
    EXPECT_EQ(frame_->Modules().Recent().GetRecentCommands().Entry(0).Command().rfind("7 1001 001 1 6 3 ", 0), 0u);
}

TEST_F(OpeningDemoTest, AMemberShownOnItsOwnStillOpensWhenTheSetFails)
{
    // Member entries of 24 bytes: operation, kind, code (8), channel, lookup (5), flag, -, f32, show set, -.
    using namespace recordbytes;
    // Both entries name channel 1 at byte 10. Only the shown entry sets the show-set byte, and the
    // second entry names a code the demo data lacks.
    Bytes shown(24, 0), missing(24, 0);
    PutText(shown, 2, "1001001");
    shown[10] = 1;
    shown[22] = 0x08;
    PutText(missing, 2, "1009009");
    missing[10] = 1;
    std::filesystem::create_directories(DemoFolder() + "/FUNCTION");
    std::vector<uint8_t> members = shown;
    members.insert(members.end(), missing.begin(), missing.end());
    // Both entries go into a single record of type 0x22 in the set's data file.
    DemoFiles().WriteBytes("FUNCTION/FGHOSTS001.00D", FileOf({{0x22, 2, members}}));

    const PeriodLoad load = LastWeekOf("GHOSTS");
    Loads().LoadSiteData(load);
    // The failing member raises exactly one prompt, and that prompt names its code.
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_NE(prompts_.asked[0].text.find("1009009"), std::string::npos) << prompts_.asked[0].text;
    ASSERT_EQ(views_.size(), 1u);
    ASSERT_EQ(views_[0]->installed.size(), 1u) << "only the shown member, over the set's period";
    ExpectSeries(*views_[0]->installed[0], Load({{"1001001", 1}}, LatestDays(7)));
    EXPECT_EQ(views_[0]->installed[0]->Channel().channelIndex, 1);
}

TEST_F(OpeningDemoTest, ASetsHeaderGivesItsLookupShowSetAndScalingUnlessOverridden)
{
    // Header: E/7 lookup "RES1" on with show set 0x0A (daily maximum and the plain series), E/4 5.
    using namespace recordbytes;
    std::filesystem::create_directories(DemoFolder() + "/FUNCTION");
    // The header file gives the lookup, show set and divisor record; the data file holds one
    // member on channel 0.
    DemoFiles().WriteBytes("FUNCTION/FLEVELS001.00H",
                        FileOf({{'E', 7, {'R', 'E', 'S', '1', 0, 1, 0x0A}}, {'E', 4, {5, 0, 0, 0}}}));
    Bytes member(24, 0);
    PutText(member, 2, "1001001");
    DemoFiles().WriteBytes("FUNCTION/FLEVELS001.00D", FileOf({{0x22, 2, member}}));

    PeriodLoad load = LastWeekOf("LEVELS");
    Loads().LoadSiteData(load);
    // The second load passes six overrides, which the overridden scaling below must carry in place
    // of the header's values.
    load.overrides = LoadOverrides{9, 8, 0.5, 2.0, 300.0, 3.0};
    Loads().LoadSiteData(load);
    EXPECT_TRUE(prompts_.asked.empty());
    ASSERT_EQ(views_.size(), 1u);
    // Each load gives two series, the daily maximum and then the plain series, so indexes 1 and 3
    // are the plain series.
    ASSERT_EQ(views_[0]->installed.size(), 4u) << "two series of each load";

    // The levels (38 m and more) lie above the table's last point: the last segment, from
    // (4.0, 720) to (4.5, 830), carries on.
    const Expected levels = Load({{"1001001", 0}}, LatestDays(7));
    const SeriesValues& plain = views_[0]->installed[1]->Values();
    ASSERT_EQ(plain.values.size(), levels.values.size());
    for (size_t i = 0; i < plain.values.size(); ++i)
        ASSERT_NEAR(plain.values[i], (levels.values[i] - 4.0) * 220.0 + 720.0, 0.05) << i;
    EXPECT_EQ(views_[0]->installed[0]->Values().interval, 86400) << "the daily maximum first";

    const SeriesScaling& own = views_[0]->installed[1]->Scaling();
    // The 5 comes from the header's E/4 record, since the first load has no overrides.
    EXPECT_EQ(own.divisorCount1, 5);
    EXPECT_EQ(own.divisorCount2, 1);
    const SeriesScaling& overridden = views_[0]->installed[3]->Scaling();
    EXPECT_EQ(overridden.divisorCount1, 9);
    EXPECT_EQ(overridden.divisorCount2, 8);
    EXPECT_FLOAT_EQ(overridden.hourlyAllowance, 0.5f);
    EXPECT_FLOAT_EQ(overridden.lengthDivisor, 2.0f);
    EXPECT_FLOAT_EQ(overridden.pipeDiameter, 300.0f);
    EXPECT_FLOAT_EQ(overridden.totalFactor, 3.0f);
}

}  // namespace
