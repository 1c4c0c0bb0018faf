// Open Temporary Manual File: the file "T0001001" of the data folder into the target window,
// word 1191 when nothing came of it unless the opener reported a refusal itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/frame/CommandIds.h"
#include "support/RecordBytes.h"
#include "FrameFixture.h"

namespace {

class FileCommandsTest : public FrameFixture {
protected:
    FileCommandsTest()
    {
        appConfig_->GetSystemSettings().SetDataFolder(folder_.path());
        frame_->OnFileNew();
        frame_->UpdateFrameMenus();
    }
};

TEST_F(FileCommandsTest, TheManualFileOpensInTheTargetWindow)
{
    views_.back()->channelsInFileSet = 2;
    Run(cmd::kOpenTemporaryManualFile);
    EXPECT_TRUE(prompts_.asked.empty());
    const std::vector<std::string>& log = views_.back()->log;
    EXPECT_NE(std::find(log.begin(), log.end(), "file set " + folder_.path() + "/T0001001"), log.end());
    EXPECT_EQ(views_.back()->series.size(), 2u);
}

TEST_F(FileCommandsTest, NothingLoadedShowsWord1191)
{
    Run(cmd::kOpenTemporaryManualFile);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].kind, "error");
    EXPECT_EQ(prompts_.asked[0].text, "w1191");
}

TEST_F(FileCommandsTest, ARefusalTheOpenerReportedIsNotFollowedByWord1191)
{
    views_.back()->AddSeries("Transient");
    views_.back()->xAxisMode = 1;  // a high-rate window refuses ordinary data
    Run(cmd::kOpenTemporaryManualFile);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_NE(prompts_.asked[0].text, "w1191");
}

}  // namespace
