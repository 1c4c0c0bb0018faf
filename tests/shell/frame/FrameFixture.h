/*
 * Builds one main frame per test over a fresh word table, configuration and context, and keeps
 * each in a member so a test can reach it. The configuration is made over the words and prompts,
 * initialised from the folder and adjusted before the context and the frame are built over it. The
 * frame's view factory gives each new window a FakeView and records its address in views_. Settle
 * flushes pending and deferred-delete events, and Run triggers a command's action by its id.
 */
#pragma once
// A main window on the offscreen platform for command tests: word n reads "w<n>", the settings
// are the defaults of a folder of the test, no rights are loaded, prompts are scripted and every
// graph window gets a FakeView.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <memory>
#include <string>
#include <vector>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/MainFrame.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FakeView.h"
#include "NumberedWords.h"
#include "FrameGlobals.h"

class FrameFixture : public ::testing::Test {
protected:
    FrameFixture()
    {
        TestApp();
        words_ = NewNumberedWordTable(folder_.path());
        appConfig_ = std::make_unique<CAppConfig>(*words_, prompts_);
        appConfig_->Initialise(folder_.path());
        appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kOptionBits, 2);
        context_ = GlobalsContext(*appConfig_, *words_, prompts_);
        frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel"});
        // The returned pointer takes ownership of the view; views_ keeps only its address and is
        // never pruned, so an entry outlives its closed window.
        frame_->DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<FakeView>();
            views_.push_back(view.get());
            return view;
        });
        frame_->resize(1000, 700);
        frame_->show();
    }
    ~FrameFixture() override
    {
        // The frame goes first, while the context, configuration and words it was built over still
        // exist.
        frame_.reset();
    }

    static void Settle()
    {
        QCoreApplication::processEvents();
        // processEvents alone does not delete objects queued by deleteLater; this delivers those
        // deletions, and the second pass handles any events they post.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void Run(int id) { frame_->Commands().Action(id)->trigger(); }
    int Open() const { return int(frame_->MdiArea()->subWindowList().size()); }

    TempDir folder_;
    ScriptedPrompts prompts_;
    std::unique_ptr<CAppConfig> appConfig_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
    std::vector<FakeView*> views_;
};
