/*
 * A dock pane showing help text with a contents list, a search box and a results list. Its body
 * widget has no layout: an event filter on the body sends resizes to OnSize, paints to OnPaint and
 * mouse events to the edge drag. LoadHelpFile fills the text and contents. Search fills the
 * results and shows the chosen hit through OnResultsDblClk. Highlight keeps one underlined range
 * at a time together with its saved format. ApplyWidth sets the pane width from the collapsed
 * state and extraWidth_, and emits LayoutChanged after every change.
 */
#include "shell/help/HelpBar.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

#include "datastore/words/CodePage.h"
#include "datastore/words/WordTable.h"

namespace {

// Pixel layout of the body. The least height in the constructor (76 + 24 + 170 + 22 = 292) and
// OnSize both use these, so changing one moves both.
constexpr int kButton = 22;
constexpr int kSearchRow = 48;
constexpr int kTabTop = 76;
constexpr int kTabHeight = 24;
constexpr int kListHeight = 170;
constexpr int kLogoLeft = 4;  // the logo's distance from the pane's left and top edges
constexpr int kTitleGap = 10; // between the logo and the painted title

QString Text(const std::string& bytes) { return QString::fromStdString(ToUtf8(bytes)); }

// The pane's button pictures: 271 hide, 272 search, 274 widen, 275 restore.
QIcon PaneIcon(int id)
{
    // A 16×16 transparent picture drawn with a 2-pixel pen.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 60, 181), 2));
    switch (id) {
    case 271:
        painter.drawLine(4, 4, 12, 12);
        painter.drawLine(12, 4, 4, 12);
        break;
    case 272:
        painter.drawEllipse(2, 2, 8, 8);
        painter.drawLine(9, 9, 14, 14);
        break;
    default: {
        // 274 gets chevrons pointing left; any other id here, 275 included, gets them pointing
        // right. With x = 5 and dir = -1, the path runs (7,3), (3,8), (7,13).
        int dir = id == 274 ? -1 : 1;
        for (int x : {5, 10}) {
            QPainterPath arrow;
            arrow.moveTo(x - 2 * dir, 3);
            arrow.lineTo(x + 2 * dir, 8);
            arrow.lineTo(x - 2 * dir, 13);
            painter.drawPath(arrow);
        }
    }
    }
    return QIcon(pixmap);
}

QToolButton* MakeButton(QWidget* parent, int icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(PaneIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

void ColourList(QListWidget* list)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor(CHelpBar::kPaneBackground));
    list->setPalette(palette);
}

}  // namespace

CHelpBar::CHelpBar(QWidget* frame, const CWordTable& words, const QString& title, const std::string& helpFileBase,
                   int contentsTabWord, int resultsTabWord, int searchLabelWord, int initialHitWord, int noHitsWord)
    : QDockWidget(frame), words_(words), title_(title), noHitsWord_(noHitsWord)
{
    setObjectName("helpPane");
    // With no dock features and an empty title bar widget, the pane shows no title bar and cannot
    // be moved, floated or closed by the user.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this));
    auto* body = new QWidget(this);
    body->setMouseTracking(true);
    // Mouse tracking lets moves without a button reach the filter, so the cursor can change over
    // the left edge grip.
    body->installEventFilter(this);
    // The body lays out its controls itself; its least height keeps the search row, the tabs
    // and the list, and gives the dock a size to work from.
    body->setMinimumHeight(kTabTop + kTabHeight + kListHeight + kButton);
    setWidget(body);

    titleFont_ = QFont("Arial");
    titleFont_.setPointSize(30);
    titleFont_.setBold(true);

    logoLabel_ = new QLabel(body);
    logoLabel_->setObjectName("logo");
    textBox_ = new QTextEdit(body);
    textBox_->setReadOnly(true);
    tabs_ = new QTabBar(body);
    // Tab 0 is contents and tab 1 is results; OnTabSelChange and Search rely on this order.
    tabs_->addTab(Word(contentsTabWord));
    tabs_->addTab(Word(resultsTabWord));
    tabs_->setToolTip(Word(730));
    contents_ = new QListWidget(body);
    results_ = new QListWidget(body);
    ColourList(contents_);
    ColourList(results_);
    // Hidden to match the initial tab 0.
    results_->hide();
    searchLabel_ = new QLabel(Word(searchLabelWord), body);
    searchEdit_ = new QLineEdit(body);
    searchEdit_->setToolTip(Word(726));
    hideButton_ = MakeButton(body, 271, Word(728));
    searchButton_ = MakeButton(body, 272, Word(727));
    collapseButton_ = MakeButton(body, 274, Word(731));

    connect(tabs_, &QTabBar::currentChanged, this, &CHelpBar::OnTabSelChange);
    connect(contents_, &QListWidget::itemDoubleClicked, this, &CHelpBar::OnContentsDblClk);
    connect(results_, &QListWidget::itemDoubleClicked, this, &CHelpBar::OnResultsDblClk);
    connect(hideButton_, &QToolButton::clicked, this, &CHelpBar::HideRequested);
    connect(searchButton_, &QToolButton::clicked, this, &CHelpBar::SearchRequested);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &CHelpBar::SearchRequested);
    connect(collapseButton_, &QToolButton::clicked, this, &CHelpBar::CollapseRequested);

    // Taken before any text is inserted, so FormatFor sizes text from the text box's initial font.
    defaultFormat_ = textBox_->currentCharFormat();
    // Needs textBox_, contents_ and defaultFormat_, so it must come after them.
    LoadHelpFile(helpFileBase);
    ShowNoHits(initialHitWord);
    // Without the logo file, the label is 0×0. The title is then painted right after kLogoLeft and
    // the gap, and NormalWidth counts no logo.
    if (logo_.LoadFile("helpbarlogo.bmp")) {
        logoLabel_->setPixmap(QPixmap::fromImage(logo_.Image()));
        logoLabel_->resize(logo_.Image().size());
    } else {
        logoLabel_->resize(0, 0);
    }
    // Runs last because NormalWidth depends on the logo label's final size.
    ApplyWidth();
}

QTextCharFormat CHelpBar::FormatFor(HelpFormat format) const
{
    double height = defaultFormat_.font().pointSizeF();
    // pointSizeF is negative when the font is sized in pixels, hence the 9-point fallback. From 9
    // points, titles get 13.5 and all other text 10.
    if (height <= 0) height = 9;
    QTextCharFormat chars;
    chars.setFontFamilies({"Arial"});
    chars.setFontPointSize(format == HelpFormat::title ? height * 3 / 2 : height * 10 / 9);
    chars.setFontWeight(format == HelpFormat::title || format == HelpFormat::bold || format == HelpFormat::boldItalic
                            ? QFont::Bold
                            : QFont::Normal);
    chars.setFontItalic(format == HelpFormat::italic || format == HelpFormat::boldItalic);
    // Only plain text gets kPlainTextColour; every other format is black.
    chars.setForeground(QColor(format == HelpFormat::plain ? kPlainTextColour : qRgb(0, 0, 0)));
    return chars;
}

void CHelpBar::LoadHelpFile(const std::string& baseName)
{
    std::string languageName, extension;
    if (!words_.ReadLanguageFile(languageName, extension)) extension = "eng";
    textBox_->clear();
    contents_->clear();
    // Stored highlight positions belong to the text being cleared. Without this reset, Highlight
    // would restore a format at positions in the new text.
    highlightStart_ = highlightEnd_ = -1;
    helpText_.Load(baseName, extension);

    QTextCursor cursor(textBox_->document());
    for (const HelpParagraph& paragraph : helpText_.Paragraphs())
        cursor.insertText(Text(paragraph.text), FormatFor(paragraph.format));
    for (const HelpTitle& title : helpText_.Titles()) {
        auto* item = new QListWidgetItem(Text(title.text), contents_);
        // The title's position is kept in the item, and OnContentsDblClk uses it as a document
        // position.
        item->setData(Qt::UserRole, title.position);
    }
    textBox_->moveCursor(QTextCursor::Start);
    textBox_->verticalScrollBar()->setValue(0);
    QPalette palette = textBox_->palette();
    palette.setColor(QPalette::Base, QColor(kPaneBackground));
    textBox_->setPalette(palette);
}

// Words are read through GetText as code-page bytes and converted like the help text.
QString CHelpBar::Word(int number) const { return Text(words_.GetText(number)); }

void CHelpBar::ShowNoHits(int word)
{
    results_->clear();
    auto* item = new QListWidgetItem(Word(word), results_);
    item->setForeground(QColor(kGreyText));
    resultsHoldHits_ = false;
}

void CHelpBar::Search()
{
    tabs_->setCurrentIndex(1);
    // setCurrentIndex emits currentChanged only when the index changes. The direct call shows the
    // results list even when tab 1 was already current.
    OnTabSelChange(1);
    results_->clear();
    // The typed text goes back to code-page bytes to match the help text. Its byte length becomes
    // the highlight length of text hits.
    std::string needle = FromUtf8(searchEdit_->text().toStdString());
    searchLength_ = int(needle.size());
    std::vector<HelpSearchItem> items = helpText_.Search(needle);
    for (const HelpSearchItem& found : items) {
        auto* item = new QListWidgetItem(Text(found.text), results_);
        item->setData(Qt::UserRole, found.data);
        // Title hits are flagged in UserRole + 1; OnResultsDblClk decodes their data as a
        // complement.
        item->setData(Qt::UserRole + 1, found.isTitle);
        item->setForeground(Qt::black);
    }
    if (items.empty()) {
        ShowNoHits(noHitsWord_);
        Highlight(-1, -1);
        return;
    }
    resultsHoldHits_ = true;
    // With more than one result the second item is shown, otherwise the first. With three hits,
    // item 1 is selected and highlighted.
    QListWidgetItem* first = results_->item(results_->count() > 1 ? 1 : 0);
    results_->setCurrentItem(first);
    OnResultsDblClk(first);
}

void CHelpBar::OnTabSelChange(int tab)
{
    contents_->setVisible(tab == 0);
    // The list of the other tab is both hidden and disabled.
    contents_->setEnabled(tab == 0);
    results_->setVisible(tab == 1);
    results_->setEnabled(tab == 1);
}

void CHelpBar::OnContentsDblClk(QListWidgetItem* item)
{
    if (!item) return;
    int start = item->data(Qt::UserRole).toInt();
    Highlight(start, start + int(item->text().size()));
    ScrollToPosition(start, 0);
}

void CHelpBar::OnResultsDblClk(QListWidgetItem* item)
{
    // Also ignores the grey no-hits placeholder, which ShowNoHits marks by clearing
    // resultsHoldHits_.
    if (!item || !resultsHoldHits_) return;
    int data = item->data(Qt::UserRole).toInt();
    bool isTitle = item->data(Qt::UserRole + 1).toBool();
    // Title hits carry the complement of their position: data -5 gives start 4. Titles are marked
    // for their text length, text hits for the search length.
    int start = isTitle ? ~data : data;
    Highlight(start, start + (isTitle ? int(item->text().size()) : searchLength_));
    textBox_->verticalScrollBar()->setValue(0);
    QScrollBar* bar = textBox_->verticalScrollBar();
    int lineHeight = QFontMetrics(textBox_->font()).lineSpacing();
    // Text hits are placed a third of a page below the top. For example, a page step of 300 with
    // 15-pixel lines gives 20 lines, so 6 lines above. Titles go to the very top.
    int pageLines = lineHeight > 0 ? bar->pageStep() / lineHeight : 0;
    ScrollToPosition(start, isTitle ? 0 : pageLines / 3);
}

void CHelpBar::Highlight(int start, int end)
{
    // The previous range gets its saved format back first, so only one range is ever marked.
    if (highlightStart_ >= 0) {
        QTextCursor old(textBox_->document());
        old.setPosition(highlightStart_);
        old.setPosition(highlightEnd_, QTextCursor::KeepAnchor);
        old.setCharFormat(savedFormat_);
    }
    // characterCount includes the document's final paragraph separator, hence the -1. A start that
    // is negative or at or past that index clears the highlight, which Search uses with -1. The
    // end is clamped to it.
    int last = textBox_->document()->characterCount() - 1;
    if (start < 0 || start >= last) {
        highlightStart_ = highlightEnd_ = -1;
        return;
    }
    highlightStart_ = start;
    highlightEnd_ = std::min(end, last);
    QTextCursor cursor(textBox_->document());
    // A cursor's charFormat is that of the character before its position, so start + 1 reads the
    // first marked character. That one format is what the whole range gets back later.
    cursor.setPosition(highlightStart_ + 1);
    savedFormat_ = cursor.charFormat();
    cursor.setPosition(highlightStart_);
    cursor.setPosition(highlightEnd_, QTextCursor::KeepAnchor);
    QTextCharFormat marked = savedFormat_;
    marked.setFontUnderline(true);
    marked.setForeground(QColor(kHighlight));
    cursor.setCharFormat(marked);
}

void CHelpBar::ScrollToPosition(int position, int linesAbove)
{
    QTextCursor cursor(textBox_->document());
    cursor.setPosition(std::clamp(position, 0, textBox_->document()->characterCount() - 1));
    QScrollBar* bar = textBox_->verticalScrollBar();
    int lineHeight = QFontMetrics(textBox_->font()).lineSpacing();
    // cursorRect is in viewport coordinates, so adding it to the scroll value puts the position's
    // line at the top, then linesAbove lines lower.
    bar->setValue(bar->value() + textBox_->cursorRect(cursor).top() - linesAbove * lineHeight);
}

void CHelpBar::ToggleCollapse()
{
    if (!collapsed_) {
        savedExtraWidth_ = extraWidth_;
        // Widening adds the frame's width (0 with no callback) to the current extra width, and
        // restoring puts the saved value back.
        extraWidth_ = (frameWidth_ ? frameWidth_() : 0) + extraWidth_;
        collapsed_ = true;
    } else {
        extraWidth_ = savedExtraWidth_;
        collapsed_ = false;
    }
    // The icon and tip show what the next click does: 275 and word 732 while widened.
    collapseButton_->setIcon(PaneIcon(collapsed_ ? 275 : 274));
    collapseButton_->setToolTip(Word(collapsed_ ? 732 : 731));
    ApplyWidth();
}

void CHelpBar::ApplyWidth()
{
    // Widened, the pane takes the frame's whole client area in place of the windows beside it,
    // so the frame keeps its size; restored, it has its own width again.
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    QWidget* beside = frame ? frame->centralWidget() : nullptr;
    // Without a QMainWindow parent or a central widget, the fixed-width branch runs even when
    // widened.
    if (collapsed_ && beside) {
        beside->hide();
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        frame->resizeDocks({this}, {frame->width()}, Qt::Horizontal);
    } else {
        if (beside) beside->show();
        setFixedWidth(CalcFixedLayout());
    }
    emit LayoutChanged();
}

int CHelpBar::NormalWidth() const
{
    const int titleRight = kLogoLeft + logoLabel_->width() + kTitleGap + QFontMetrics(titleFont_).horizontalAdvance(title_);
    // The title's right edge is logo left + logo width + gap + text width. With a 40-pixel logo
    // and a 200-pixel title that is 254, plus a margin of kLogoLeft gives 258, unless kNormalWidth
    // is larger.
    return std::max(kNormalWidth, titleRight + kLogoLeft);
}

void CHelpBar::OnSize(QSize size)
{
    int w = size.width();
    logoLabel_->move(kLogoLeft, kLogoLeft);
    // One row under the painted title: the search on the left, the pane's buttons at the right.
    hideButton_->setGeometry(w - 4 - kButton, kSearchRow, kButton, kButton);
    collapseButton_->setGeometry(hideButton_->x() - 8 - kButton, kSearchRow, kButton, kButton);
    searchButton_->setGeometry(collapseButton_->x() - 12 - kButton, kSearchRow, kButton, kButton);
    int labelWidth = searchLabel_->sizeHint().width();
    searchLabel_->setGeometry(4, kSearchRow + 3, labelWidth, kButton - 4);
    searchEdit_->setGeometry(8 + labelWidth, kSearchRow, std::max(0, searchButton_->x() - 12 - labelWidth), kButton);
    tabs_->setGeometry(2, kTabTop, w - 4, kTabHeight);
    QRect list(2, kTabTop + kTabHeight, w - 4, kListHeight);
    contents_->setGeometry(list);
    results_->setGeometry(list);
    // bottom() is top + height - 1, so the text box starts 2 pixels below the list, at 76 + 24 +
    // 170 + 2 = 272.
    int textTop = list.bottom() + 1 + 2;
    textBox_->setGeometry(2, textTop, w - 4, std::max(0, size.height() - textTop - 2));
}

void CHelpBar::OnPaint(QPainter& painter)
{
    painter.setFont(titleFont_);
    int x = logoLabel_->geometry().right() + 1 + kTitleGap;
    // Placing the baseline one ascent below the logo's top lines up the tops of the text and the
    // logo.
    int y = logoLabel_->y() + QFontMetrics(titleFont_).ascent();
    painter.setPen(Qt::white);
    painter.drawText(x, y, title_);
    painter.setPen(Qt::black);
    // The white copy drawn first and offset one pixel right and down shows as a shadow behind the
    // black title.
    painter.drawText(x - 1, y - 1, title_);
}

bool CHelpBar::eventFilter(QObject* watched, QEvent* event)
{
    // Only the body's events are handled here; everything else goes straight to the base class.
    if (watched != widget()) return QDockWidget::eventFilter(watched, event);
    auto* body = widget();
    switch (event->type()) {
    case QEvent::Resize:
        OnSize(static_cast<QResizeEvent*>(event)->size());
        break;
    case QEvent::Paint: {
        QPainter painter(body);
        OnPaint(painter);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        int x = int(mouse->position().x());
        if (mouse->button() == Qt::LeftButton && x < kEdgeGrip) {
            dragging_ = true;
            pressX_ = x;
            // Grabbing the mouse keeps moves coming to the body while the pointer leaves the pane
            // during the drag.
            body->grabMouse(Qt::SizeHorCursor);
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        int x = int(mouse->position().x());
        if (dragging_ && (mouse->buttons() & Qt::LeftButton)) {
            // pressX_ stays fixed for the whole drag. Moving left grows extraWidth_ by the
            // distance; moving right shrinks it, but not below 0. A press at 3 moved to -20 adds
            // 23.
            extraWidth_ = x < pressX_ ? extraWidth_ + (pressX_ - x) : std::max(0, extraWidth_ - (x - pressX_));
            ApplyWidth();
        } else {
            // A move without the left button ends a drag whose release was missed. The cursor
            // shows a resize arrow only over the grip.
            if (dragging_) body->releaseMouse();
            dragging_ = false;
            body->setCursor(x < kEdgeGrip ? Qt::SizeHorCursor : Qt::ArrowCursor);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (dragging_) body->releaseMouse();
        dragging_ = false;
        break;
    default:
        break;
    }
    // Every event, handled or not, is passed on to QDockWidget::eventFilter, whose result is
    // returned.
    return QDockWidget::eventFilter(watched, event);
}
