// The data opener on the demo data, without a main frame: the series each opening makes, the
// failures it tells, the files it leaves out returned untold, and the window a logger file set
// may open into.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "datastore/settings/AppConfig.h"
#include "graphs/series/ChannelFileSet.h"
#include "graphs/series/GraphSeries.h"
#include "libraries/DataRequest.h"
#include "shell/opening/DataOpener.h"
#include "graphs/view/FileSetWindow.h"
#include "support/DemoDataSuite.h"
#include "support/EnglishWords.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// SetUp fails the test if the demo data could not be written, then points the configuration at the
// demo folder and limits it to data kind A.
class DataOpenerTest : public DemoDataSuite {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DemoWritten()) << DemoError();
        // Initialise runs first; the reset and the two settings are applied on top of it.
        config_.Initialise(DemoFolder());
        config_.ResetDisplaySettings();
        config_.GetSystemSettings().SetDataFolder(DemoFolder());
        config_.GetSystemSettings().SetU16(SystemSettings::kDataKinds, kDataKindA);
    }

    // The last seven days of a code's data.
    static PeriodLoad LastWeekOf(const std::string& code, int channel = 0)
    {
        PeriodLoad load;
        load.code = code;
        load.channel = channel;
        load.periodType = 7;
        load.count = 7;
        load.dataKinds = kDataKindA;
        return load;
    }

    // The newest data file of a site's channel (".02D": the second).
    static std::string NewestFile(const std::string& site, const std::string& ending)
    {
        // Collects files in the folder named "R" plus the site whose names are 12 characters long
        // and end with the given ending.
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(DemoFolder())) {
            const std::string name = entry.path().filename().string();
            if (entry.path().parent_path().filename() == "R" + site && name.size() == 12 &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                found.push_back(entry.path().string());
        }
        // Sorting makes the result the name-wise last match, whatever order the directory walk
        // gives; with no match, the result is an empty string.
        std::sort(found.begin(), found.end());
        return found.empty() ? std::string() : found.back();
    }

    // Members are built in declaration order: the temp folder exists before it is made current,
    // and the word table and prompts exist before the config and opener that take them.
    TempDir current_;
    ScopedCurrentFolder inCurrent_{current_.path()};
    ScopedEnglishWords words_;
    ScriptedPrompts prompts_;
    CAppConfig config_{words_.Table(), prompts_};
    CDataOpener opener_{config_, words_.Table(), prompts_};
};

TEST_F(DataOpenerTest, ASitesChannelsBecomeOneSeriesEachWithNothingTold)
{
    // Channel -1 asks for every channel of the site.
    OpenedData opened = opener_.LoadDataFile(LastWeekOf("1001001", -1), nullptr, nullptr);
    EXPECT_EQ(opened.result, 0);
    ASSERT_EQ(opened.series.size(), 2u) << "pressure and flow";
    for (int channel = 0; channel < 2; ++channel) {
        const CGraphSeries& series = *opened.series[size_t(channel)].series;
        EXPECT_EQ(series.Channel().channelIndex, channel);
        EXPECT_EQ(series.Channel().siteCode, "1001001");
        EXPECT_GT(series.Values().count, 0);
        // Each series spans exactly count × interval seconds.
        EXPECT_EQ(series.Values().end - series.Values().start, series.Values().count * series.Values().interval);
    }
    EXPECT_TRUE(opened.damaged.Empty());
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(DataOpenerTest, AFunctionSetIsOneSeriesOfTheSet)
{
    // A function set code goes through LoadSiteData rather than LoadDataFile.
    OpenedData opened = opener_.LoadSiteData(LastWeekOf("NHILL"), nullptr, nullptr);
    EXPECT_EQ(opened.result, 0);
    ASSERT_EQ(opened.series.size(), 1u);
    const CGraphSeries& set = *opened.series[0].series;
    EXPECT_EQ(set.Channel().channelIndex, -1) << "a function series";
    EXPECT_NE(set.Values().name.find("North Hill inflow"), std::string::npos) << set.Values().name;
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(DataOpenerTest, ACodeWithoutDataIsToldByItsCodeAndOpensNothing)
{
    struct Case {
        const char* code;
        bool set;
    };
    for (const Case c : {Case{"NOSUCH", true}, Case{"9999999", false}}) {
        SCOPED_TRACE(c.code);
        // Clearing per case keeps each case's prompt count its own.
        prompts_.asked.clear();
        const PeriodLoad load = LastWeekOf(c.code);
        OpenedData opened = c.set ? opener_.LoadSiteData(load, nullptr, nullptr) : opener_.LoadDataFile(load, nullptr, nullptr);
        EXPECT_EQ(opened.result, -1);
        EXPECT_TRUE(opened.series.empty());
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].kind, "error");
        EXPECT_NE(prompts_.asked[0].text.find(c.code), std::string::npos) << prompts_.asked[0].text;
    }
}

TEST_F(DataOpenerTest, AFileLeftOutIsReturnedForTheCallerToTell)
{
    const std::string cut = NewestFile("1001001", ".02D");
    ASSERT_FALSE(cut.empty());
    std::ifstream in(cut, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    // The newest second data file is cut to half its size so that the opener leaves it out.
    fs::resize_file(cut, bytes.size() / 2);

    OpenedData opened = opener_.LoadDataFile(LastWeekOf("1001001", -1), nullptr, nullptr);
    // The original bytes are written back before any assertion can stop the test, leaving the demo
    // data whole.
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_FALSE(opened.series.empty()) << "the pressure opens";
    EXPECT_TRUE(prompts_.asked.empty()) << "the caller tells, once its windows hold the series";
    // Take hands over the list of left-out files; the opener itself prompted nothing.
    const std::vector<DamagedFile> damaged = opened.damaged.Take();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].path, cut);
}

// A window that records the file set asked of it.
class RecordingWindow : public IFileSetWindow {
public:
    int ActiveSlot() const override { return activeSlot; }
    int XAxisMode() const override { return mode; }
    void SetXAxisMode(int m) override { mode = m; }
    // Counts calls, keeps the base path and copies kFileSetChannels mask entries when a mask is
    // given, then returns 3, which the opener then passes back.
    int LoadChannelFileSet(const FileSetRequest& request) override
    {
        ++loads;
        path = request.basePath;
        if (request.mask) channels.assign(request.mask, request.mask + kFileSetChannels);
        return 3;
    }

    int activeSlot = -1;
    int mode = 0;
    int loads = 0;
    std::string path;
    std::vector<uint8_t> channels;
};

TEST_F(DataOpenerTest, ALoggerFileSetOpensOnlyInAWindowThatShowsItsKind)
{
    // The cases show that mode 0 takes ordinary logger data and mode 1 high-rate data. A window
    // with slot -1 switches its mode to the file's kind; a filled window with the other kind
    // refuses with an error.
    constexpr int32_t ordinary = DataRequestResult::kLoggerData, highRate = DataRequestResult::kHighRateData;
    struct Case {
        int activeSlot;
        int mode;
        int32_t kind;
        int result;
        int modeAfter;
        const char* told;  // the prompt's kind, empty: none
    };
    const Case cases[] = {
        {-1, 0, highRate, 3, 1, ""},                          // an empty window takes the file's kind
        {-1, 1, ordinary, 3, 0, ""},
        {0, 0, ordinary, 3, 0, ""},
        {0, 1, highRate, 3, 1, ""},
        {0, 0, highRate, CDataOpener::kFileRefused, 0, "error"},
        {0, 1, ordinary, CDataOpener::kFileRefused, 1, "error"},
        {0, 2, ordinary, CDataOpener::kFileRefused, 2, "yesno"},  // an X-Y window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.activeSlot << " " << c.mode << " " << c.kind);
        prompts_.asked.clear();
        RecordingWindow window;
        window.activeSlot = c.activeSlot;
        window.mode = c.mode;
        // The path need not exist, because the recording window never reads it.
        EXPECT_EQ(opener_.OpenFileSet(window, "/data/A1234001", c.kind, false, nullptr, true), c.result);
        EXPECT_EQ(window.mode, c.modeAfter);
        // A refused file never reaches the window.
        EXPECT_EQ(window.loads, c.result == 3 ? 1 : 0);
        // An empty told string means that no prompt is expected.
        ASSERT_EQ(prompts_.asked.size(), *c.told ? 1u : 0u);
        if (*c.told) {
            EXPECT_EQ(prompts_.asked[0].kind, c.told);
        }
    }
}

TEST_F(DataOpenerTest, ARequestNamingAChannelOpensThatChannelAlone)
{
    RecordingWindow window;
    DataRequest request;
    request.SetChannel(3);
    // With a request naming channel 3, the mask passed to the window has only entry 3 set.
    EXPECT_EQ(opener_.OpenFileSet(window, "/data/A1234001", DataRequestResult::kLoggerData, false, &request, false), 3);
    EXPECT_EQ(window.path, "/data/A1234001");
    std::vector<uint8_t> only(kFileSetChannels, 0);
    only[3] = 1;
    EXPECT_EQ(window.channels, only);
}

}  // namespace
