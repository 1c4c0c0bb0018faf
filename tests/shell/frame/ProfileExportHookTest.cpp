// In the profile start mode every repaint of a graph window rewrites "profile.exp" in the
// data folder; in other modes nothing is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "graphs/datawindow/GraphShell.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/datawindow/PaneSettings.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "shell/frame/MainFrame.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FrameGlobals.h"
#include "NumberedWords.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Builds a word table, a configuration and a globals context all on one temporary folder, and
// makes that folder the data folder, where the export file is looked for.
class ProfileExportHookTest : public ::testing::Test {
protected:
    ProfileExportHookTest()
    {
        TestApp();
        // The words are made before the configuration because the configuration is built from
        // them.
        words_ = NewMissingWordTable(folder_.path());
        appConfig_ = std::make_unique<CAppConfig>(*words_, prompts_);
        appConfig_->Initialise(folder_.path());
        appConfig_->GetSystemSettings().SetDataFolder(folder_.path());
        context_ = GlobalsContext(*appConfig_, *words_, prompts_);
    }

    // A graph window of the frame repainted with a series of site ZONE123 from "A0001001.02D".
    void Repaint(CMainFrame& frame)
    {
        // The window takes the frame's graph links, which carry the profile export hook that the
        // frame fills in only in profile mode.
        CPaneGraphWnd wnd(nullptr, PaneSettings{}, frame.GraphLinks());
        wnd.resize(400, 300);
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        SeriesValues& v = series->Values();
        v.count = 4;
        // The expected file holds this and the start as four little-endian bytes each.
        v.interval = 900;            // 84 03 00 00
        v.start = 0x42A5F1C0;        // C0 F1 A5 42
        v.end = v.start + 3600;
        v.values = {1, 2, 3, 4};
        v.maximum = 4;
        series->Channel().siteCode = "ZONE123";
        series->Channel().dataPath = folder_.path() + "/A0001001.02D";
        int slot = -1;
        wnd.InstallSeries(std::move(series), slot);
        wnd.RescaleAxes();
        wnd.RepaintNow();
        // The visible start depends on the rescale and the window's layout, so it is read back
        // after the repaint rather than written into the expected bytes.
        visibleStart_ = wnd.Plot().extent.visibleStart;
    }

    TempDir folder_;
    std::unique_ptr<CAppConfig> appConfig_;
    ScriptedPrompts prompts_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<TestContext> context_;
    int32_t visibleStart_ = 0;
};

TEST_F(ProfileExportHookTest, OnlyTheProfileModeWritesTheFileAfterARepaint)
{
    {
        // With only the program name there is no export hook, so a repaint writes nothing.
        CMainFrame frame(*context_, {"tarnel"});
        EXPECT_EQ(frame.GraphLinks().profileExport, nullptr);
        Repaint(frame);
        EXPECT_FALSE(std::filesystem::exists(folder_.path() + "/profile.exp"));
    }
    {
        // The extra argument "11" picks the profile export start mode, as the assert checks.
        CMainFrame frame(*context_, {"tarnel", "11"});
        ASSERT_EQ(frame.GetStartMode(), modeProfileExport);
        Repaint(frame);
        // Layout: "ZONE123" with a terminator (8 bytes), the data file's name with no terminator
        // (12), eight zero bytes, four bytes at offset 28 left for the visible start, then the
        // interval and the start, 40 bytes in all.
        std::vector<uint8_t> expected = {'Z', 'O', 'N', 'E', '1', '2', '3', 0,
                                         'A', '0', '0', '0', '1', '0', '0', '1', '.', '0', '2', 'D',
                                         0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0,
                                         0x84, 0x03, 0x00, 0x00,
                                         0xC0, 0xF1, 0xA5, 0x42};
        // Writes the visible start little-endian into offsets 28 to 31; for example 0x01020304
        // gives 04 03 02 01.
        for (int i = 0; i < 4; ++i) expected[size_t(28 + i)] = uint8_t(uint32_t(visibleStart_) >> (8 * i));
        EXPECT_EQ(folder_.ReadBytes("profile.exp"), expected);
    }
}

}  // namespace
