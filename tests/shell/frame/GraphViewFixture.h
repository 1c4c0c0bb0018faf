#pragma once
// A main window on the offscreen platform whose graph windows hold the real view: default
// settings of a folder of the test with the default display settings, status values on, no
// rights loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/GraphView.h"
#include "shell/frame/MainFrame.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/TempDir.h"
#include "FrameGlobals.h"

class GraphViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        appConfig_ = std::make_unique<CAppConfig>();
        appConfig_->Initialise(folder_.path());
        appConfig_->ResetDisplaySettings();
        appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kOptionBits, 2);
        context_ = GlobalsContext(*appConfig_);
        frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel"});
        InstallGraphViewFactory(*frame_);
        frame_->resize(1000, 700);
        frame_->show();
    }
    void TearDown() override
    {
        frame_.reset();
    }

    // A new graph window's view.
    CGraphView& NewWindow()
    {
        CChildFrame* child = frame_->OnFileNew();
        EXPECT_NE(child, nullptr);
        auto* view = dynamic_cast<CGraphView*>(child ? child->GetView() : nullptr);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    ScopedEnglishWords words_;
    TempDir folder_;
    std::unique_ptr<CAppConfig> appConfig_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
};
