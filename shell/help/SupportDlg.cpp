/*
 * Builds the Technical Support dialog. ReadSupportText turns a text file into capped CR LF lines.
 * The constructor places fixed-position widgets, shows that text in a read-only box with LF line
 * ends, and makes three link labels from word-table words: the first opens the web address as it
 * stands, the other two get "mailto:". paintEvent draws the title with a one-pixel shadow and the
 * splash picture, using the text box and the hidden frame only for their positions. SetTextLine
 * fills the label above the text box.
 */
#include "shell/help/SupportDlg.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/words/CodePage.h"
#include "datastore/words/WordTable.h"
#include "shell/help/LinkLabel.h"

namespace {

constexpr size_t kLinePiece = 253;

QString Word(const CWordTable& words, int number) { return QString::fromStdString(ToUtf8(words.GetText(number))); }

}  // namespace

// Each input line, with its LF, is cut into pieces of kLinePiece bytes; each piece keeps its text
// up to its first CR or LF and then gets CR LF. For example, a 300-character line ending in LF
// gives a 253-character line and a 47-character line. An empty file gives empty text.
std::string ReadSupportText(const std::string& path)
{
    std::string text;
    std::string resolved = ResolveExistingPath(path);
    // A missing path, a non-regular file, or a failed open or read all give empty text.
    if (!RegularFileExists(resolved)) return text;
    CSafeStdioFile file;
    if (!file.Open(resolved, modeRead | shareDenyNone | typeBinary)) return text;
    std::vector<uint8_t> bytes;
    if (!file.ReadAll(bytes)) return text;
    std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t start = 0;
    // The limit is checked only before each line, so the last line may run past it.
    while (start < all.size() && text.size() < kSupportTextLimit) {
        size_t lineEnd = all.find('\n', start);
        size_t next = lineEnd == std::string_view::npos ? all.size() : lineEnd + 1;
        std::string_view line = all.substr(start, next - start);
        for (size_t piece = 0; piece < line.size(); piece += kLinePiece) {
            std::string_view part = line.substr(piece, kLinePiece);
            text += part.substr(0, part.find_first_of("\r\n"));
            text += "\r\n";
        }
        start = next;
    }
    // Cuts the text to exactly kSupportTextLimit bytes, even within a line or its CR LF.
    if (text.size() > kSupportTextLimit) text.resize(kSupportTextLimit);
    return text;
}

CSupportDlg::CSupportDlg(int titleWord, int webLabelWord, int supportLabelWord, int salesLabelWord, int webWord,
                         int supportMailWord, int salesMailWord, const CWordTable& words, IPrompts& prompts,
                         QWidget* parent)
    : QDialog(parent), title_(Word(words, titleWord)), supportText_(ReadSupportText("techsprt.txt"))
{
    titleFont_ = QFont("Arial");
    titleFont_.setPointSize(30);
    titleFont_.setBold(true);
    picture_.LoadFile("splash.bmp");

    setWindowTitle(title_);
    resize(560, 420);
    textLine_ = new QLabel(this);
    textLine_->setGeometry(180, 62, 360, 20);
    textBox_ = new QPlainTextEdit(this);
    textBox_->setReadOnly(true);
    textBox_->setGeometry(180, 88, 360, 180);
    // The box gets LF line ends, and the final line end is dropped so that no empty last line
    // shows.
    QString shown = QString::fromStdString(ToUtf8(supportText_));
    shown.replace("\r\n", "\n");
    if (shown.endsWith('\n')) shown.chop(1);
    textBox_->setPlainText(shown);

    // Index 0 is the web row, 1 the support mail row and 2 the sales mail row; the rows are 26
    // pixels apart.
    const int labelWords[3] = {webLabelWord, supportLabelWord, salesLabelWord};
    const int targetWords[3] = {webWord, supportMailWord, salesMailWord};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(Word(words, labelWords[i]), this);
        label->setGeometry(180, 282 + 26 * i, 110, 20);
        QString address = Word(words, targetWords[i]);
        links_[i] = new CLinkLabel(address, prompts, this);
        links_[i]->move(295, 284 + 26 * i);
        links_[i]->SetTarget(i == 0 ? address : "mailto:" + address);
    }
    // The frame stays hidden; paintEvent only reads its geometry to place the picture.
    pictureFrame_ = new QFrame(this);
    pictureFrame_->setGeometry(4, 62, 160, 300);
    pictureFrame_->hide();
    // Word 1 labels the button, and clicking it rejects the dialog.
    cancel_ = new QPushButton(Word(words, 1), this);
    cancel_->setGeometry(460, 380, 80, 26);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CSupportDlg::SetTextLine(const QString& text) { textLine_->setText(text); }

void CSupportDlg::paintEvent(QPaintEvent* event)
{
    // The base paint runs first so that the title and picture are drawn over it.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setFont(titleFont_);
    QFontMetrics metrics(titleFont_);
    int x = textBox_->geometry().left();
    painter.setPen(Qt::white);
    // The white copy sits one pixel right and down of the black copy, giving a shadow. Adding the
    // ascent puts the top of the text about 5 pixels below the top edge.
    painter.drawText(x - 1, 6 + metrics.ascent(), title_);
    painter.setPen(Qt::black);
    painter.drawText(x - 2, 5 + metrics.ascent(), title_);
    // The picture is drawn 16 pixels inside the frame's top-left corner, and only when the file
    // loaded.
    if (picture_.IsLoaded()) painter.drawImage(pictureFrame_->geometry().topLeft() + QPoint(16, 16), picture_.Image());
}
