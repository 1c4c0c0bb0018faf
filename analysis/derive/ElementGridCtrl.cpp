/*
 * Keeps the Derive Graph element rows in a vector and produces the texts and icons a view draws
 * for them. Insert, Replace and Delete change the rows and keep focused_ at -1 or at a valid row
 * index. The model reads CellText, CellIcon and HeaderText, and BuildElementList hands the engine
 * the bare elements in row order. Operator and header texts come from the word table as code-page
 * bytes and are turned into QString.
 */
#include "analysis/derive/ElementGridCtrl.h"

#include "analysis/dialogs/WordText.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

// Column c's header is word kFirstHeaderWord + c - 1, so columns 1 to 5 read words 1252 to 1256.
constexpr int kFirstHeaderWord = 1252;
// The change operators show their sign followed by this word, and power shows kPowerWord alone.
constexpr int kChangeWord = 924;
constexpr int kPowerWord = 925;

}  // namespace

// Any index outside 0 to RowCount() - 1 clears the focus to -1.
void CElementGridCtrl::SetFocusedRow(int row) { focused_ = row >= 0 && row < RowCount() ? row : -1; }

int CElementGridCtrl::Insert(DeriveElementRow row)
{
    // With 3 rows and row 1 focused the new row goes in at 2; with row 2 (the last) focused, or
    // none, it goes in at 3, the end.
    const int at = focused_ < 0 || focused_ >= RowCount() - 1 ? RowCount() : focused_ + 1;
    rows_.insert(rows_.begin() + at, std::move(row));
    focused_ = at;
    return at;
}

void CElementGridCtrl::Replace(int row, DeriveElementRow element)
{
    if (row >= 0 && row < RowCount()) rows_[size_t(row)] = std::move(element);
}

void CElementGridCtrl::Delete(int row)
{
    if (row < 0 || row >= RowCount()) return;
    rows_.erase(rows_.begin() + row);
    // Deleting the last row moves the focus up one: with 2 rows and row 1 focused, deleting row 1
    // leaves the focus on row 0, and deleting the only row leaves -1.
    if (focused_ >= RowCount()) focused_ = RowCount() - 1;
}

QString CElementGridCtrl::HeaderText(int column) const
{
    // Column 0 and any index past the last column have no header.
    if (column <= columnNumber || column >= columnCount) return QString();
    return CodePageText(words_.GetText(kFirstHeaderWord + column - 1));
}

QString CElementGridCtrl::OperatorText(int op) const
{
    const std::string change = words_.GetText(kChangeWord);
    switch (op) {
    case deriveSubtract: return "-";
    case deriveMultiply: return "x";
    case deriveDivide: return "/";
    case deriveAddChange: return CodePageText(FormatText("+%s", {change}));
    case deriveSubtractChange: return CodePageText(FormatText("-%s", {change}));
    case deriveMultiplyChange: return CodePageText(FormatText("x%s", {change}));
    case deriveDivideChange: return CodePageText(FormatText("/%s", {change}));
    case derivePower: return CodePageText(words_.GetText(kPowerWord));
    // Add and any operator not listed show "+".
    default: return "+";
    }
}

QString CElementGridCtrl::CellText(int row, int column) const
{
    // Out-of-range rows give empty text for every column.
    if (row < 0 || row >= RowCount()) return QString();
    const DeriveElementRow& r = rows_[size_t(row)];
    const DeriveElement& e = r.element;
    switch (column) {
    // Rows are shown numbered from 1.
    case columnNumber: return QString::number(row + 1);
    case columnOperator: return OperatorText(e.op);
    case columnElement:
        if (e.kind == deriveConstant) return QString::fromStdString(FormatText("%f", {e.constant}));
        // Slots are shown from 1, so slot 2 of window "A" reads "A - 3".
        return QString("%1 - %2").arg(r.graph.windowTitle).arg(r.graph.slot + 1);
    // The unit, lookup and name columns dereference channel and values, so they are filled only
    // when HasGraph confirms both are set.
    case columnUnit: return r.HasGraph() ? CodePageText(e.channel->unitName.value_or("")) : QString();
    case columnLookup: return r.HasGraph() && e.applyLookup == 1 ? CodePageText(e.lookupName) : QString();
    case columnName: return r.HasGraph() ? CodePageText(e.values->name) : QString();
    default: return QString();
    }
}

int CElementGridCtrl::CellIcon(int row, int column) const
{
    if (row < 0 || row >= RowCount()) return -1;
    const DeriveElement& e = rows_[size_t(row)].element;
    if (column == columnElement) return e.kind == deriveConstant ? kConstantIcon : kGraphIcon;
    if (column == columnLookup && e.kind == deriveGraph && e.applyLookup == 1) return kLookupIcon;
    return -1;
}

QString CElementGridCtrl::DeleteQuestion(int row) const
{
    // For row 0 this gives "[1] " followed by " '+' ", the element text and so on, skipping cells
    // that are empty.
    QString question = "[" + CellText(row, columnNumber) + "] ";
    for (int column = columnOperator; column < columnCount; ++column) {
        const QString text = CellText(row, column);
        if (!text.isEmpty()) question += " '" + text + "' ";
    }
    return question;
}

std::vector<DeriveElement> CElementGridCtrl::BuildElementList() const
{
    std::vector<DeriveElement> elements;
    // Only the elements are copied; the window and slot references stay in the grid.
    for (const DeriveElementRow& row : rows_) elements.push_back(row.element);
    return elements;
}
