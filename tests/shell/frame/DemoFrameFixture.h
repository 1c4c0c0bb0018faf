#pragma once
// A main window on the offscreen platform over the demo data folder, written once per suite:
// data kind A, dates in day-month-year order, scripted prompts, the recent commands kept in a
// folder of the test. Each suite installs its own view factory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/MainFrame.h"
#include "support/DemoDataSuite.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedDataChoice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FrameGlobals.h"

// The logger file set base path (the header file without its extension) in a site's folder.
inline std::string FileSetBase(const std::string& dataFolder, const std::string& code, const std::string& headerName)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
        if (entry.path().filename() != headerName || entry.path().parent_path().filename() != "R" + code) continue;
        const std::string path = entry.path().string();
        return path.substr(0, path.size() - 4);
    }
    return {};
}

class DemoFrameFixture : public DemoDataSuite {
protected:
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(DemoWritten()) << DemoError();
        appConfig_ = std::make_unique<CAppConfig>(words_.Table(), prompts_);
        appConfig_->Initialise(DemoFolder());
        appConfig_->ResetDisplaySettings();
        appConfig_->GetSystemSettings().SetDataFolder(DemoFolder());
        appConfig_->GetSystemSettings().SetU16(SystemSettings::kDataKinds, kDataKindA);
        appConfig_->GetSystemSettings().SetU8(SystemSettings::kDateOrder, 3);
        MakeFrame();
    }
    void TearDown() override
    {
        frame_.reset();
    }

    // The main window, made anew over a context with the given libraries standing in for ours.
    void MakeFrame(LibraryStandIns standIns = {})
    {
        frame_.reset();
        context_ = GlobalsContext(*appConfig_, words_.Table(), prompts_, standIns);
        frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel"});
        InstallViews(*frame_);
        frame_->resize(1100, 750);
        frame_->show();
    }

    virtual void InstallViews(CMainFrame& frame) = 0;

    // Every right of this program granted but the one at `item`.
    void DenyRight(int item)
    {
        rights_.WriteBytes("rights.prf", RecordBytes().Record('R', 1, RightsWithout(item)).Bytes());
        ASSERT_TRUE(context_->Accounts().ReadRightsFile(rights_.path(), "rights.prf", 1, 3, 22));
        frame_->UpdateFrameMenus();
    }
    CGraphWnd& Graph() const { return *frame_->GetActiveChildView()->GraphWindow(); }

    // Logger channel set A0001 of the demo site 1001001, both its channels, in a new window;
    // `siteFolder` names the site's folder.
    void OpenSiteFileSet(std::string& siteFolder)
    {
        const std::string base = FileSetBase(DemoFolder(), "1001001", "A0001001.01H");
        ASSERT_FALSE(base.empty());
        siteFolder = std::filesystem::path(base).parent_path().string();
        frame_->OnFileNew();
        ASSERT_EQ(frame_->Placement().OpenFileInWindow(base, DataRequestResult::kLoggerData, false, nullptr, true), 2);
        frame_->UpdateFrameMenus();
        frame_->RefreshSeriesCombo();
    }

    TempDir current_;
    TempDir rights_;
    ScopedCurrentFolder inCurrent_{current_.path()};
    ScopedEnglishWords words_;
    ScriptedPrompts prompts_;
    std::unique_ptr<CAppConfig> appConfig_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
};
