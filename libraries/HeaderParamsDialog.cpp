/*
 * Turns a parsed logger header into labelled text rows and shows them in a read-only dialog.
 * HeaderParamRows adds a row only for each record the header holds, taking one of two alternative
 * records for the start, gain and offset. It always ends with the missing-period count and the
 * series start. The dialog lays the rows out in a form, widens every value field to fit the
 * longest value, and closes through a single accept button.
 */
#include "libraries/HeaderParamsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "datastore/time/DateText.h"
#include "datastore/time/TimeStamp.h"
#include "libraries/GuiText.h"

namespace {

constexpr int kWordCaption = 414;
constexpr int kWordSiteCode = 415;
constexpr int kWordText = 416;
constexpr int kWordReadings = 417;
constexpr int kWordStart = 418;
constexpr int kWordWritten = 419;
constexpr int kWordLastSample = 420;
constexpr int kWordInterval = 421;
constexpr int kWordHighRateInterval = 422;
constexpr int kWordGain = 423;
constexpr int kWordOffset = 424;
constexpr int kWordChannelKind = 425;
constexpr int kWordMissingPeriods = 426;
constexpr int kWordSeriesStart = 427;
constexpr int kWordOk = 0;

// The date in the given order and the time of day, joined by one space.
std::string DateTime(int32_t seconds, int order)
{
    std::string date, time;
    FormatDateText(seconds, date, order);
    FormatTimeOfDay(seconds, time);
    return date + " " + time;
}

std::string StampText(const LoggerTimeStamp& stamp, int order)
{
    // The logger stamp is first turned into seconds, then shown like any other time.
    return DateTime(CTimeStampConverter(4, 3).ToSeconds(stamp), order);
}

std::string Number(double value)
{
    char text[48];
    // "%g" keeps six significant digits: 0.125 shows as "0.125", 1234567.0 as "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::vector<HeaderParamRow> HeaderParamRows(const LoggerHeader& header, int32_t start, int dateOrder)
{
    std::vector<HeaderParamRow> rows;
    if (header.siteCode) rows.push_back({kWordSiteCode, *header.siteCode});
    if (header.comment) rows.push_back({kWordText, *header.comment});
    if (header.readingCount) rows.push_back({kWordReadings, std::to_string(*header.readingCount)});
    // When both start records are present, only the first is shown.
    if (header.startB0) rows.push_back({kWordStart, StampText(*header.startB0, dateOrder)});
    else if (header.startA16) rows.push_back({kWordStart, StampText(*header.startA16, dateOrder)});
    if (header.writtenAt) rows.push_back({kWordWritten, StampText(*header.writtenAt, dateOrder)});
    if (header.lastSample) rows.push_back({kWordLastSample, StampText(*header.lastSample, dateOrder)});
    if (header.intervalSeconds) rows.push_back({kWordInterval, std::to_string(*header.intervalSeconds)});
    if (header.highRateInterval) rows.push_back({kWordHighRateInterval, std::to_string(*header.highRateInterval)});
    // The 32-bit gain takes precedence; otherwise the gain shows as a ratio, numerator 3 and
    // denominator 4 giving "3/4".
    if (header.gain32) rows.push_back({kWordGain, Number(*header.gain32)});
    else if (header.gainNumerator)
        rows.push_back({kWordGain, std::to_string(*header.gainNumerator) + "/" + std::to_string(header.gainDenominator)});
    // Likewise the 32-bit offset takes precedence over the 16-bit one.
    if (header.offset32) rows.push_back({kWordOffset, Number(*header.offset32)});
    else if (header.offset16) rows.push_back({kWordOffset, std::to_string(*header.offset16)});
    if (header.channelKind) rows.push_back({kWordChannelKind, std::to_string(*header.channelKind)});
    // Always present, so a header with no missing periods shows 0.
    rows.push_back({kWordMissingPeriods, std::to_string(header.missingPeriods.size())});
    rows.push_back({kWordSeriesStart, DateTime(start, dateOrder)});
    return rows;
}

CHeaderParamsDialog::CHeaderParamsDialog(const CWordTable& words, const std::vector<HeaderParamRow>& rows,
                                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(LibraryWord(words, kWordCaption));
    auto* form = new QFormLayout;
    std::vector<QLineEdit*> values;
    int widest = 0;
    for (const HeaderParamRow& row : rows) {
        auto* value = new QLineEdit(BytesToQString(row.value));
        value->setReadOnly(true);
        // A value longer than its field shows its beginning rather than its end.
        value->setCursorPosition(0);
        // Measured in the field's own font, so the width matches what is drawn.
        widest = std::max(widest, value->fontMetrics().horizontalAdvance(value->text()));
        values.push_back(value);
        form->addRow(LibraryWord(words, row.word), value);
    }
    // Every value shows whole: the fields are as wide as the widest, with room for the frame.
    for (QLineEdit* value : values) value->setMinimumWidth(widest + value->fontMetrics().averageCharWidth() * 2);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(LibraryWord(words, kWordOk), QDialogButtonBox::AcceptRole);
    // As the default button, Enter accepts; the dialog has no other button.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
