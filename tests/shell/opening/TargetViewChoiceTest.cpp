/*
 * Checks ChooseTargetView over a table of cases. Mode 2 always closes everything first. With mode
 * 1, an active view showing series gets a new window. With no active view, modes 0 and 1 also get
 * a new window.
 */
#include <gtest/gtest.h>

#include "shell/opening/TargetViewChoice.h"

namespace {

TEST(TargetViewChoiceTest, ByOpenModeAndActiveWindow)
{
    using S = TargetViewStep;
    struct Case {
        int mode;
        bool hasView, showsSeries;
        TargetViewStep step;
    } cases[] = {
        {1, true, false, S::UseActive},       {1, true, true, S::NewWindowFirst},
        {1, false, false, S::NewWindowFirst}, {2, true, false, S::CloseAllFirst},
        {2, false, false, S::CloseAllFirst},  {0, true, true, S::UseActive},
        {0, false, false, S::NewWindowFirst}, {7, true, true, S::UseActive},
    };
    // The streamed mode and flags name the failing row, since all rows run in one test.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseTargetView(c.mode, c.hasView, c.showsSeries), c.step)
            << c.mode << " " << c.hasView << " " << c.showsSeries;
}

}  // namespace
