/*
 * Builds the titled group of three checks from word numbers, turning each text from the word
 * table's code-page bytes into Qt text, and lays the checks out in one row.
 */
#include "analysis/dialogs/AverageMinimumMaximumChecks.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"

CAverageMinimumMaximumChecks::CAverageMinimumMaximumChecks(const CWordTable& words,
                                                           const AverageMinimumMaximumWords& texts, QWidget* parent)
    : QGroupBox(CodePageText(words.GetText(texts.title)), parent),
      average_(new QCheckBox(CodePageText(words.GetText(texts.average)), this)),
      minimum_(new QCheckBox(CodePageText(words.GetText(texts.minimum)), this)),
      maximum_(new QCheckBox(CodePageText(words.GetText(texts.maximum)), this))
{
    // Only the average starts checked; minimum and maximum start unchecked.
    average_->setChecked(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(average_);
    layout->addWidget(minimum_);
    layout->addWidget(maximum_);
}
