/*
 * Adds read-only rows for the zone (only when codes are split) and the location to a dialog's
 * grid, then a label for the file row. It returns that row so each dialog can put its own
 * file-name widgets beside the label. Each widget gets an object name, so callers can look it up
 * with findChild.
 */
#include "analysis/saving/SiteRows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"

namespace {

QLineEdit* ShownText(QWidget& dialog, const char* name, const std::string& text, int minimumChars)
{
    auto* edit = new QLineEdit(CodePageText(text), &dialog);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // The minimum width is minimumChars times the width of 'M' in the edit's font.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * minimumChars);
    return edit;
}

QLabel* Label(QWidget& dialog, const char* name, const QString& text)
{
    auto* label = new QLabel(text, &dialog);
    label->setObjectName(name);
    return label;
}

}  // namespace

int AddSiteRows(QGridLayout& grid, QWidget& dialog, const SiteNames& site, const CWordTable& words)
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    // Split sites put the zone in row 0, the location in row 1 and the file in row 2. Unsplit
    // sites start with the location in row 0 and the file in row 1.
    int row = 0;
    if (site.split) {
        grid.addWidget(Label(dialog, "1224", word(121)), row, 0);
        grid.addWidget(ShownText(dialog, "1227", site.zoneCode, 5), row, 1);
        grid.addWidget(ShownText(dialog, "1228", site.zoneName, 18), row, 2);
        ++row;
    }
    grid.addWidget(Label(dialog, "1148", word(128)), row, 0);
    grid.addWidget(ShownText(dialog, "1229", site.locationCode, 5), row, 1);
    grid.addWidget(ShownText(dialog, "1230", site.locationName, 18), row, 2);
    ++row;
    grid.addWidget(Label(dialog, "1225", word(1108)), row, 0);
    // Column 2, which holds the names, takes any spare width.
    grid.setColumnStretch(2, 1);
    return row;
}
