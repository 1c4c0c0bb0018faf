/*
 * Draws a printed document through the device's painter, page by page. Start chooses the mode and
 * the page wanted, and SetupPage draws the header and fixes the margins and the bottom limit.
 * BeginTable, NextRowY and the row printers then lay out and paginate tables, calling EndPage and
 * BeginPage as rows run out. Every drawing call passes through Drawing, which suppresses output in
 * measure mode, after a print failure, or on pages other than the one asked for. The same calls
 * therefore both count pages and print them. CViewPrintJob draws a colour sample line before one
 * column's header.
 */
#include "graphs/view/PrintJob.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "datastore/services/Prompts.h"
#include "datastore/words/CodePage.h"
#include "datastore/words/TextFormat.h"

namespace {

// Converts the program's code-page bytes to UTF-8 before handing them to Qt.
QString Shown(const std::string& bytes) { return QString::fromStdString(ToUtf8(bytes)); }

QFont ArialFont(int pixelSize, bool bold)
{
    QFont font("Arial");
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

CPrintJob::~CPrintJob()
{
    if (!finished_) EndDocument();
}

// Steps down from the cell height to the largest pixel size whose font height fits, bottoming out
// at 1. Results are cached per height and boldness because each step measures a font.
int CPrintJob::PixelSizeForCellHeight(int cellHeight, bool bold)
{
    const auto key = std::make_pair(cellHeight, bold);
    if (auto found = pixelSizes_.find(key); found != pixelSizes_.end()) return found->second;
    int size = std::max(1, cellHeight);
    while (size > 1 && QFontMetrics(ArialFont(size, bold)).height() > cellHeight) --size;
    pixelSizes_[key] = size;
    return size;
}

void CPrintJob::SetFont(int cellHeight, bool bold, bool underline)
{
    font_ = ArialFont(PixelSizeForCellHeight(cellHeight, bold), bold);
    font_.setUnderline(underline);
    QFontMetrics metrics(font_);
    // Table widths, spacing and indents are all counted in these units: the width of an M and the
    // font's line height.
    charWidth_ = metrics.horizontalAdvance('M');
    charHeight_ = metrics.height();
    if (QPainter* painter = Painter()) painter->setFont(font_);
}

int CPrintJob::NormalFontHeight() const
{
    if (!device_ || device_->sizeMm.height() <= 0) return 12;
    // Gives a 3.5 mm cell height in device pixels: 4960 pixels over 297 mm gives 7*4960/594, which
    // is 58.
    return int(7 * device_->sizePx.height() / (2 * device_->sizeMm.height()));
}

void CPrintJob::SetNormalFont(bool bold) { SetFont(NormalFontHeight(), bold); }

bool CPrintJob::Drawing() const
{
    if (!device_ || !device_->painter || mode_ == modeMeasure) return false;
    if (mode_ == modePrint && jobOk_ != 1) return false;
    // In page mode, only the zero-based page asked for is drawn. In the other modes pageAsked_ is
    // -1, so every page is drawn.
    return pageAsked_ == -1 || pageAsked_ == pageCounter_;
}

int CPrintJob::Start(const std::string& name, PrintDevice* device, int mode, int page)
{
    device_ = device;
    mode_ = mode;
    finished_ = false;
    pageCounter_ = 0;
    pageAsked_ = mode == modePage ? page - 1 : -1;
    // Only a print job can fail. Setting jobOk_ to 0 afterwards stops all further drawing and
    // makes EndDocument abort.
    jobOk_ = mode == modePrint ? 1 : 0;
    if (device_ && device_->painter) device_->painter->setBackgroundMode(Qt::TransparentMode);
    SetNormalFont(false);
    return 1;
}

void CPrintJob::BeginPage()
{
    // The device's first page starts with the document; later ones start here.
    if (mode_ != modePrint || jobOk_ != 1 || pageCounter_ == 0 || !device_ || !device_->newPage) return;
    if (!device_->newPage()) {
        jobOk_ = 0;
        ReportError("Print EndPage", device_->failureCode ? device_->failureCode() : -1);
    }
}

void CPrintJob::EndPage()
{
    if (footerOn_) {
        SetNormalFont(true);
        DrawLine(leftX_, bottomLimit_, rightX_, bottomLimit_, QPen(Qt::black, 0));
        // The footer rule lies on bottomLimit_, which SetupPage sets, so SetupPage must run before
        // the first EndPage.
        DrawText(leftX_, bottomLimit_ + charHeight_ / 2, footerText_);
        if (pageNumbersOn_) {
            // pageCounter_ counts from zero and is only raised below, so the number shown is this
            // page's 1-based number.
            std::string number = FormatText("Page %ld", {long(pageCounter_ + 1)});
            int width = QFontMetrics(font_).horizontalAdvance(Shown(number));
            DrawText(rightX_ - width, bottomLimit_ + charHeight_ / 2, number);
        }
    }
    ++pageCounter_;
}

void CPrintJob::EndDocument()
{
    // Only a print job that has failed is aborted on the device; a finished job is left alone.
    if (mode_ == modePrint && jobOk_ != 1 && device_ && device_->abort) device_->abort();
    finished_ = true;
}

void CPrintJob::ReportError(const std::string& operation, int code)
{
    if (mode_ != modePrint) return;
    const char* reason = code == -5   ? "Not enough memory is available for spooling"
                         : code == -4 ? "Not enough disk space is currently available for spooling, and no more "
                                        "space will become available."
                         : code == -3 ? "Print was aborted through Print Manager"
                         : code == -2 ? "Print was aborted through the application"
                                      : "General print error";
    if (device_ && device_->prompts) device_->prompts->Error(FormatText("%s - %s", {operation, reason}), "Error");
}

void CPrintJob::DrawText(int x, int y, const std::string& text, int room)
{
    if (!Drawing() || text.empty()) return;
    QPainter* painter = device_->painter;
    painter->setFont(font_);
    painter->setPen(Qt::black);
    const QFontMetrics metrics(font_);
    // A negative room draws the whole text; otherwise the text is cut with an ellipsis to fit.
    const QString shown = room >= 0 ? metrics.elidedText(Shown(text), Qt::ElideRight, room) : Shown(text);
    // y is the top of the text, and the ascent turns it into the baseline that drawText expects.
    painter->drawText(x, y + metrics.ascent(), shown);
}

void CPrintJob::DrawLine(int x1, int y1, int x2, int y2, const QPen& pen)
{
    if (!Drawing()) return;
    device_->painter->setPen(pen);
    device_->painter->drawLine(x1, y1, x2, y2);
}

// The column is unused here; it lets a derived job treat one column's header specially.
void CPrintJob::TextOut(int x, int y, const std::string& text, int column) { DrawText(x, y, text); }

int CPrintJob::SetupPage(const std::string& title, const PrintSettings& settings, bool dateOn, bool pageNumbersOn)
{
    footerText_ = settings.FooterText();
    footerOn_ = settings.U8(PrintSettings::kFooterOn) != 0;
    pageNumbersOn_ = pageNumbersOn;
    pageCounter_ = 0;
    // Without a device the resolutions are 0 and the sizes 1, so every margin and the right edge
    // come out as 0.
    const double vres = device_ ? device_->sizePx.height() : 0, hres = device_ ? device_->sizePx.width() : 0;
    const double vmm = device_ ? device_->sizeMm.height() : 1, hmm = device_ ? device_->sizeMm.width() : 1;
    // Converts hundredths of a millimetre to pixels: 2000 (20 mm) on 4960 pixels over 297 mm gives
    // 2000*4960/29700, which is 334.
    auto vertical = [&](size_t field) { return int(settings.MarginHundredthsMm(field) * vres / (vmm * 100)); };
    auto horizontal = [&](size_t field) { return int(settings.MarginHundredthsMm(field) * hres / (hmm * 100)); };
    const int top = vertical(PrintSettings::kTopMargin), bottom = vertical(PrintSettings::kBottomMargin);
    leftX_ = horizontal(PrintSettings::kLeftMargin);
    rightX_ = int(hres) - horizontal(PrintSettings::kRightMargin);
    int y = top;

    if (dateOn) {
        SetNormalFont(false);
        QString now = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        std::string text = FromUtf8(now.toStdString());
        int width = QFontMetrics(font_).horizontalAdvance(Shown(text));
        DrawText(rightX_ - charWidth_ - width, y, text);
        y += charHeight_;
    }
    if (!title.empty()) {
        // The title uses a 6 mm cell height, bold and underlined, and is centred between the
        // margins.
        SetFont(int(6 * vres / vmm), true, true);
        int width = QFontMetrics(font_).horizontalAdvance(Shown(title));
        DrawText(leftX_ + (rightX_ - leftX_ - width) / 2, y, title);
        titleHeight_ = charHeight_;
        y += 2 * charHeight_;
    }
    if (settings.U8(PrintSettings::kHeaderBlockOn)) {
        SetNormalFont(true);
        QFontMetrics metrics(font_);
        int widest = 0;
        for (int line = 0; line < 3; ++line)
            widest = std::max(widest, metrics.horizontalAdvance(Shown(settings.Label(line))));
        // Values line up three characters past the widest of the three labels, even the labels of
        // lines that are skipped.
        int valueX = leftX_ + widest + 3 * charWidth_;
        for (int line = 0; line < 3; ++line) {
            std::string label = settings.Label(line), value = settings.Value(line);
            if (label.empty() && value.empty()) continue;
            DrawText(leftX_, y, label);
            DrawText(valueX, y, value);
            y += charHeight_ * 3 / 2;
        }
    }
    topY_ = top;
    // Two lines are kept free above the bottom margin for the footer when the footer is on. The
    // return value is the y where the body begins.
    bottomLimit_ = int(vres) - bottom - (footerOn_ ? 2 * charHeight_ : 0);
    return y;
}

void CPrintJob::FitTableFont(bool bold, int tableWidthUnits)
{
    const int width = device_ ? device_->sizePx.width() : 0;
    const int normal = NormalFontHeight();
    // Tries 7/7 down to 1/7 of the normal height and keeps the first size at which the table's
    // units fit the full page width. When none fits, it stays at 1/7.
    for (int sevenths = 7; sevenths >= 1; --sevenths) {
        SetFont(normal * sevenths / 7, bold);
        if (tableWidthUnits * charWidth_ <= width) break;
    }
}

void CPrintJob::LayOutColumns(PrintTableLayout& layout, bool fitToWidth)
{
    int columns = 0;
    while (columns < kPrintColumns && layout.widths[size_t(columns)] > 0) ++columns;
    std::array<int, kPrintColumns> pixels{};
    int total = 0;
    for (int c = 0; c < columns; ++c) total += pixels[size_t(c)] = layout.widths[size_t(c)] * charWidth_;
    if (fitToWidth && total > 0) {
        int span = rightX_ - leftX_, used = 0;
        for (int c = 0; c < columns; ++c) {
            // Scales widths to the margins. The last column takes the remainder so the sum equals
            // the span exactly: 300 and 600 pixels in a span of 1200 become 400 and 800.
            pixels[size_t(c)] = c + 1 == columns ? span - used : int(int64_t(pixels[size_t(c)]) * span / total);
            used += pixels[size_t(c)];
        }
        total = span;
    }
    // An x of -1 centres the table between the margins, and the x chosen is stored for the frame
    // and later pages.
    int x = layout.x == -1 ? leftX_ + (rightX_ - leftX_ - total) / 2 : layout.x;
    layout.x = x;
    for (int c = 0; c < columns; ++c) {
        layout.textX[size_t(c)] = x + charWidth_;
        x += pixels[size_t(c)];
    }
    // Unused columns start at the table's right edge, so lookups past the last column stay in
    // bounds.
    for (int c = columns; c < kPrintColumns; ++c) layout.textX[size_t(c)] = x;
    layout.right = x;
}

int CPrintJob::WrapHeaders(const PrintTableLayout& layout, std::array<std::vector<std::string>, kPrintColumns>& lines) const
{
    QFontMetrics metrics(font_);
    int tallest = 0;
    for (int c = 0; c < kPrintColumns && layout.widths[size_t(c)] > 0; ++c) {
        const std::string& text = layout.headers[size_t(c)];
        std::vector<std::string>& wrapped = lines[size_t(c)];
        wrapped.clear();
        int next = c + 1 < kPrintColumns && layout.widths[size_t(c + 1)] > 0 ? layout.textX[size_t(c + 1)] : layout.right + charWidth_;
        // The room is the column's width less one character and any indent. The last column
        // measures to the table's right edge.
        int room = next - layout.textX[size_t(c)] - charWidth_ - HeaderIndent(c);
        std::string line;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find(' ', at);
            std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            std::string tried = line.empty() ? word : line + " " + word;
            // A word that is wider than the room still gets a line of its own and is never broken.
            if (!line.empty() && metrics.horizontalAdvance(Shown(tried)) > room) {
                wrapped.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            if (end == std::string::npos) break;
            at = end + 1;
        }
        if (!line.empty()) wrapped.push_back(line);
        tallest = std::max(tallest, int(wrapped.size()));
    }
    return tallest;
}

int CPrintJob::RowsThatFit(int y, int rows, int headerLines) const
{
    const int h = std::max(1, charHeight_);
    const int usableBottom = bottomLimit_ - 2 * h;
    // With a header, the rows, the header lines and one spacing line must fit; without one, the
    // rows and half a line. Otherwise it counts whole lines left: with h at 50, 1000 pixels to
    // spare and 2 header lines, 20-2-1 gives 17.
    const int needed = headerLines > 0 ? h * (rows + headerLines + 1) : rows * h + h / 2;
    if (y + needed < usableBottom) return rows;
    return std::max(0, (usableBottom - y) / h - headerLines - 1);
}

void CPrintJob::DrawTableFrame(const PrintTableLayout& layout, int top, int bottom, int gap)
{
    QPen pen(Qt::black, 0);
    if (table_.columnLines) {
        DrawLine(layout.x, top + gap, layout.x, bottom - gap, pen);
        for (int c = 0; c < kPrintColumns && layout.widths[size_t(c)] > 0; ++c) {
            int edge = c + 1 < kPrintColumns && layout.widths[size_t(c + 1)] > 0 ? layout.textX[size_t(c + 1)] - charWidth_
                                                                              : layout.right;
            DrawLine(edge, top + gap, edge, bottom - gap, pen);
        }
    }
    if (table_.frame && Drawing()) {
        device_->painter->setPen(pen);
        device_->painter->setBrush(Qt::NoBrush);
        // The painter is used directly here, so the check on Drawing is repeated. A positive gap
        // draws a second, inset frame.
        device_->painter->drawRect(QRect(QPoint(layout.x, top), QPoint(layout.right, bottom)));
        if (gap > 0)
            device_->painter->drawRect(QRect(QPoint(layout.x + gap, top + gap), QPoint(layout.right - gap, bottom - gap)));
    }
}

void CPrintJob::StartTablePage(PrintTableLayout& layout, int top)
{
    std::array<std::vector<std::string>, kPrintColumns> headerLines;
    table_.headerLines = WrapHeaders(layout, headerLines);
    table_.top = top;
    const int h = charHeight_;
    int fit = RowsThatFit(top, table_.rowsLeft, table_.headerLines);
    bool freshPage = top == topY_;
    // Moves on when nothing fits, or when a table kept together would split. The recursive call
    // starts at topY_, so it counts as a fresh page and cannot recurse again.
    if (!freshPage && (fit == 0 || (table_.keepTogether && fit < table_.rowsLeft))) {
        EndPage();
        BeginPage();
        // EndPage may leave the footer's bold normal font set, so the table font is chosen again.
        FitTableFont(false, table_.units);
        StartTablePage(layout, topY_);
        return;
    }
    // On a fresh page the header and at least one row are printed, whether they fit or not.
    table_.rowsThisPage = std::max(1, std::min(fit, table_.rowsLeft));
    table_.rowsPrintedThisPage = 0;
    for (int c = 0; c < kPrintColumns && layout.widths[size_t(c)] > 0; ++c) {
        const auto& lines = headerLines[size_t(c)];
        for (size_t k = 0; k < lines.size(); ++k)
            TextOut(layout.textX[size_t(c)], top + table_.gap / 2 + h / 4 + int(k) * h, lines[k], c);
    }
    if (table_.headerLines > 0) {
        int lineY = top + (table_.headerLines - 1) * h + h * 3 / 2;
        DrawLine(layout.x, lineY, layout.right, lineY, QPen(Qt::black, 0));
    }
    // The first row starts one line below the header block, leaving room for the rule under the
    // header.
    table_.nextRowY = top + (table_.headerLines + 1) * h;
    // The frame encloses this page's rows and a quarter line below them.
    layout.bottom = table_.nextRowY + table_.rowsThisPage * h + h / 4;
    layout.rowHeight = h;
    DrawTableFrame(layout, top, layout.bottom, table_.gap);
}

int CPrintJob::BeginTable(PrintTableLayout& layout, int gap, bool frame, bool keepTogether, bool fitToWidth, bool columnLines)
{
    table_ = TableState();
    table_.gap = gap;
    table_.frame = frame;
    table_.keepTogether = keepTogether;
    table_.fitToWidth = fitToWidth;
    table_.columnLines = columnLines;
    // An empty table still reserves one row, so its header and frame are printed.
    table_.rowsLeft = std::max(1, layout.rows);
    for (int width : layout.widths) table_.units += std::max(0, width);
    FitTableFont(false, table_.units);
    LayOutColumns(layout, fitToWidth);
    StartTablePage(layout, layout.y);
    // Returns how many rows the first page holds.
    return table_.rowsThisPage;
}

int CPrintJob::NextRowY(PrintTableLayout& layout)
{
    // Each row must be fetched through this method. A page break happens only here, once this
    // page's quota is spent and rows remain.
    if (table_.rowsPrintedThisPage >= table_.rowsThisPage && table_.rowsLeft > 0) {
        EndPage();
        BeginPage();
        FitTableFont(false, table_.units);
        StartTablePage(layout, topY_);
    }
    int y = table_.nextRowY;
    table_.nextRowY += charHeight_;
    ++table_.rowsPrintedThisPage;
    --table_.rowsLeft;
    return y;
}

int CPrintJob::CellRoom(const PrintTableLayout& layout, const PrintTexts& texts, int column, int x) const
{
    int next = column + 1;
    auto exists = [&](int c) { return c < kPrintColumns && layout.widths[size_t(c)] > 0; };
    while (exists(next) && texts[size_t(next)].empty()) ++next;
    const int edge = exists(next) ? layout.textX[size_t(next)] - charWidth_ : layout.right;
    return std::max(0, edge - x - charWidth_ / 2);
}

void CPrintJob::PrintRow(PrintTableLayout& layout, const PrintTexts& texts)
{
    int y = NextRowY(layout);
    for (int c = 0; c < kPrintColumns && layout.widths[size_t(c)] > 0; ++c) {
        const int x = layout.textX[size_t(c)];
        DrawText(x, y, texts[size_t(c)], CellRoom(layout, texts, c, x));
    }
}

void CPrintJob::PrintRowWithLine(PrintTableLayout& layout, const PrintSlotLine& line, const PrintTexts& texts)
{
    int y = NextRowY(layout);
    int x = layout.textX[0];
    QPen pen(line.colour, std::max(1, charHeight_ / 4), line.style);
    // The sample line is five characters long, with a pen a quarter of a line thick and at least 1
    // pixel. The text starts at six characters.
    DrawLine(x, y + charHeight_ / 2, x + 5 * charWidth_, y + charHeight_ / 2, pen);
    DrawText(x + 6 * charWidth_, y, texts[0], CellRoom(layout, texts, 0, x + 6 * charWidth_));
    for (int c = 1; c < kPrintColumns && layout.widths[size_t(c)] > 0; ++c) {
        const int textX = layout.textX[size_t(c)];
        DrawText(textX, y, texts[size_t(c)], CellRoom(layout, texts, c, textX));
    }
}

void CViewPrintJob::TextOut(int x, int y, const std::string& text, int column)
{
    if (colourLine_ && column == colourColumn_) {
        QPen pen(colourLine_->colour, std::max(1, CharHeight() / 4), colourLine_->style);
        DrawLine(x, y + CharHeight() / 2, x + 3 * CharWidth(), y + CharHeight() / 2, pen);
        // Resetting the line means only the first header line of that column gets the sample, and
        // later columns are unaffected.
        colourLine_.reset();
        CPrintJob::TextOut(x + 4 * CharWidth(), y, text, column);
        return;
    }
    CPrintJob::TextOut(x, y, text, column);
}

// Reserves the sample's four characters when the header is wrapped, matching the shift in TextOut.
int CViewPrintJob::HeaderIndent(int column) const { return colourLine_ && column == colourColumn_ ? 4 * CharWidth() : 0; }
