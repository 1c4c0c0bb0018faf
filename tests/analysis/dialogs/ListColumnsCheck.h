#pragma once
// Checks a list laid out by SetColumnTwelfths as the user sees it: the columns in the
// proportions of their twelfths, the last at least its share, and every column whole in the
// list, with no horizontal scroll bar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTreeWidget>
#include <vector>

inline void ExpectColumnsFitInTwelfths(const QTreeWidget* list, const std::vector<double>& twelfths)
{
    QCoreApplication::processEvents();
    const double twelfth = list->columnWidth(0) / twelfths[0];
    for (size_t c = 1; c + 1 < twelfths.size(); ++c)
        EXPECT_NEAR(list->columnWidth(int(c)), twelfths[c] * twelfth, 1.0) << "column " << c;
    EXPECT_GE(list->columnWidth(int(twelfths.size() - 1)) + 1, twelfths.back() * twelfth) << "the last column";
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "a horizontal scroll bar";
    int total = 0;
    for (size_t c = 0; c < twelfths.size(); ++c) total += list->columnWidth(int(c));
    EXPECT_LE(total, list->viewport()->width());
}
