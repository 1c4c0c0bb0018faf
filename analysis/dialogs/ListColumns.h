#pragma once
// The columns of a list in a dialog, laid out in twelfths of the list's designed client width.
// Twelfths that add up to more than twelve would leave the last column behind a horizontal
// scroll bar, so the list is made wide enough to show every column whole.
#include <initializer_list>

class QTreeWidget;

// Sets the column widths to the twelfths of designedWidth (pixels), in column order; the last
// column takes any room beyond them.
void SetColumnTwelfths(QTreeWidget& list, int designedWidth, std::initializer_list<double> twelfths);
