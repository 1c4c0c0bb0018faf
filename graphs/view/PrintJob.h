#pragma once
// One printed document of a graph window: page bookkeeping, fonts, the page header and footer,
// and a small engine that prints tables of up to 15 columns over as many pages as they need.
// It draws through a painter on any device (printer, PDF, image).
#include <QColor>
#include <QFont>
#include <QSizeF>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "graphs/view/PrintSettings.h"

class QPainter;

// The page the job draws on: a painter on the device and the printable area.
class IPrompts;

struct PrintDevice {
    QPainter* painter = nullptr;
    QSizeF sizeMm;  // horizontal, vertical
    QSize sizePx;
    // Starts the next page on the device; false when it could not.
    std::function<bool()> newPage;
    // Why the device failed: -2 aborted by the application, else -1.
    std::function<int()> failureCode;
    // Abandons the document.
    std::function<void()> abort;
    // Told when a page or the document fails; none: the failure shows only in JobOk().
    IPrompts* prompts = nullptr;
};

constexpr int kPrintColumns = 15;
using PrintTexts = std::array<std::string, kPrintColumns>;

struct PrintTableLayout {
    int x = -1;  // -1: centred between the margins
    int y = 0;
    int rows = 0;
    std::array<int, kPrintColumns> widths{};  // character units; 0 ends the columns
    PrintTexts headers;
    // Written back by the engine.
    std::array<int, kPrintColumns> textX{};
    int right = 0;
    int bottom = 0;
    int rowHeight = 0;
};

// The colour and style of a series' line beside a table row.
struct PrintSlotLine {
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
};

class CPrintJob {
public:
    enum Mode { modePrint = 0, modeMeasure = 1, modePage = 2 };

    CPrintJob() = default;
    virtual ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // Takes the device (kept by the caller) for a document in the mode; in modePage only page
    // `page` (1-based) is drawn. Returns 1.
    int Start(const std::string& name, PrintDevice* device, int mode, int page);
    void BeginPage();
    // Footer, then the end of the page.
    void EndPage();
    void EndDocument();

    // The header of the first page; the y below it.
    int SetupPage(const std::string& title, const PrintSettings& settings, bool dateOn, bool pageNumbersOn);
    void FitTableFont(bool bold, int tableWidthUnits);

    // Rows of the table that fit on this page.
    int BeginTable(PrintTableLayout& layout, int gap, bool frame, bool keepTogether, bool fitToWidth, bool columnLines);
    void PrintRow(PrintTableLayout& layout, const PrintTexts& texts);
    void PrintRowWithLine(PrintTableLayout& layout, const PrintSlotLine& line, const PrintTexts& texts);

    int Mode() const { return mode_; }
    int PageCounter() const { return pageCounter_; }
    bool JobOk() const { return jobOk_ == 1; }
    int CharWidth() const { return charWidth_; }
    int CharHeight() const { return charHeight_; }
    int TitleHeight() const { return titleHeight_; }
    int TopY() const { return topY_; }
    int BottomLimit() const { return bottomLimit_; }
    int LeftX() const { return leftX_; }
    int RightX() const { return rightX_; }
    // Whether what is drawn now reaches the device.
    bool Drawing() const;
    // The pixel size of a cell height in Arial: the largest whose line height does not exceed it.
    int PixelSizeForCellHeight(int cellHeight, bool bold);
    // 3.5 mm in device pixels.
    int NormalFontHeight() const;
    void SetNormalFont(bool bold);
    QPainter* Painter() const { return device_ ? device_->painter : nullptr; }

protected:
    // Draws a header text at (x, y), the top of its cell, in the current font.
    virtual void TextOut(int x, int y, const std::string& text, int column);
    // Extra indent of a header column.
    virtual int HeaderIndent(int column) const { return 0; }
    // A text wider than `room` pixels (when room >= 0) is cut short with an ellipsis.
    void DrawText(int x, int y, const std::string& text, int room = -1);
    void DrawLine(int x1, int y1, int x2, int y2, const QPen& pen);
    void SetFont(int cellHeight, bool bold, bool underline = false);

private:
    void ReportError(const std::string& operation, int code);
    int RowsThatFit(int y, int rows, int headerLines) const;
    void LayOutColumns(PrintTableLayout& layout, bool fitToWidth);
    int WrapHeaders(const PrintTableLayout& layout, std::array<std::vector<std::string>, kPrintColumns>& lines) const;
    void DrawTableFrame(const PrintTableLayout& layout, int top, int bottom, int gap);
    void StartTablePage(PrintTableLayout& layout, int top);
    // The pixels a row's text starting at x has before its column's right edge, or before the
    // edge of the last of the empty columns that follow it.
    int CellRoom(const PrintTableLayout& layout, const PrintTexts& texts, int column, int x) const;
    // The y of the next row, on a new page when this one is full.
    int NextRowY(PrintTableLayout& layout);

    PrintDevice* device_ = nullptr;
    int mode_ = modeMeasure;
    int pageAsked_ = -1;
    int pageCounter_ = 0;
    bool finished_ = true;
    int jobOk_ = 0;
    QFont font_;
    // Pixel sizes found so far, by cell height and boldness.
    std::map<std::pair<int, bool>, int> pixelSizes_;
    int charWidth_ = 0;
    int charHeight_ = 0;
    int topY_ = 0, bottomLimit_ = 0, leftX_ = 0, rightX_ = 0;
    bool footerOn_ = false;
    bool pageNumbersOn_ = false;
    std::string footerText_;
    int titleHeight_ = 0;
    // The table in print.
    struct TableState {
        int gap = 0;
        bool frame = false;
        bool keepTogether = false;
        bool fitToWidth = false;
        bool columnLines = false;
        int headerLines = 0;
        int top = 0;
        int nextRowY = 0;
        int rowsLeft = 0;
        int rowsThisPage = 0;
        int rowsPrintedThisPage = 0;
        int units = 0;
    } table_;
};

// The view's job: the first header cell of a page header carries a short line in the colour
// of one series.
class CViewPrintJob : public CPrintJob {
public:
    void SetColourLine(std::optional<PrintSlotLine> line, int column = 0)
    {
        colourLine_ = std::move(line);
        colourColumn_ = column;
    }

protected:
    void TextOut(int x, int y, const std::string& text, int column) override;
    int HeaderIndent(int column) const override;

private:
    std::optional<PrintSlotLine> colourLine_;
    int colourColumn_ = 0;
};
