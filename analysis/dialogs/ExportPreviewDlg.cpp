/*
 * Shows an export file as list items. PreviewItemsOf cuts the file's bytes into lines and cuts
 * long lines into pieces. The constructor reads the whole file in binary and adds each piece as
 * code-page text. When the file cannot be opened or read, the list stays empty.
 */
#include "analysis/dialogs/ExportPreviewDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/dialogs/WordText.h"
#include "datastore/records/SafeStdioFile.h"

namespace {

constexpr size_t kItemLength = 253;
constexpr int kCaptionWord = 1236;
constexpr int kOkWord = 0;

}  // namespace

std::vector<std::string> PreviewItemsOf(std::string_view bytes)
{
    std::vector<std::string> items;
    while (!bytes.empty()) {
        const size_t lineEnd = bytes.find('\n');
        std::string_view line = bytes.substr(0, lineEnd);
        // A last line without a newline ends the loop; a file ending in '\n' adds no empty item
        // for its end.
        bytes = lineEnd == std::string_view::npos ? std::string_view() : bytes.substr(lineEnd + 1);
        // The do-while gives an empty line, such as two newlines in a row, one empty item.
        do {
            const std::string_view piece = line.substr(0, kItemLength);
            line.remove_prefix(piece.size());
            // A 300-character line gives items of 253 and 47 characters. Cutting at the first CR
            // drops a CRLF ending's CR and anything after it in that piece.
            items.emplace_back(piece.substr(0, piece.find('\r')));
        } while (!line.empty());
    }
    items.emplace_back();
    for (int i = 0; i < 3; ++i) items.emplace_back("...");
    return items;
}

CExportPreviewDlg::CExportPreviewDlg(const QString& path, const QString& typeName, const CWordTable& words,
                                     QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle(WordText(words, kCaptionWord) + " " + typeName);
    list_->setObjectName("1043");
    auto* ok = new QPushButton(WordText(words, kOkWord), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(640, 420);

    CSafeStdioFile file;
    std::vector<uint8_t> bytes;
    if (!file.Open(path.toStdString(), modeRead | shareDenyNone | typeBinary) || !file.ReadAll(bytes)) return;
    for (const std::string& item : PreviewItemsOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        list_->addItem(CodePageText(item));
}
