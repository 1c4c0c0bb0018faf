#include "analysis/dialogs/ListColumns.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

void SetColumnTwelfths(QTreeWidget& list, int designedWidth, std::initializer_list<double> twelfths)
{
    const double twelfth = designedWidth / 12.0;
    int column = 0;
    int total = 0;
    for (double count : twelfths) {
        const int width = int(count * twelfth);
        list.setColumnWidth(column++, width);
        total += width;
    }
    list.header()->setStretchLastSection(true);
    // Room for a vertical scroll bar too, so that a long list does not push the columns out.
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    list.setMinimumWidth(total + 2 * list.frameWidth() + scrollBar);
}
