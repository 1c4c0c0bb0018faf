/*
 * Runs the Export Data dialog for one series. The constructor fills the span combo and lists the
 * export types offered for the series' interval and the window's x-axis mode. Clicking a type
 * stores it in type_. OK and Preview both go through ChosenRows, which takes the current
 * selection, checks that the type fits the interval and builds the rows of the chosen span. OK
 * then asks for a file name and writes the export. Preview writes to a temporary folder and shows
 * the file's lines. Without a series the lists stay empty and OK and Preview are disabled.
 */
#include "analysis/dialogs/ExportDataDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "analysis/dialogs/ExportPreviewDlg.h"
#include "analysis/dialogs/ExportSpanCombo.h"
#include "analysis/dialogs/SaveFileChooser.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/export/ExportSeries.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"

namespace {

constexpr int kCaptionWord = 896;
constexpr int kOkWord = 0;
constexpr int kCancelWord = 1;
constexpr int kSpanWord = 879;
constexpr int kTypeWord = 1238;
constexpr int kPreviewWord = 1237;
constexpr int kHelpWord = 1385;
constexpr int kIntervalTooShortWord = 1173;
constexpr int kNotWrittenWord = 1174;
// Five days in seconds; Preview caps its rows at this span's worth of samples.
constexpr int32_t kPreviewSeconds = 432000;

// The object names carry the dialog's control ids, so children can be found by name.
QLabel* Label(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

CExportDataDlg::CExportDataDlg(const IExportWindow& window, const CGraphSeries* series, const QIcon& typeIcon,
                               const ExportSettings& settings, char sliLetter1, char sliLetter2,
                               ISaveFileChooser& chooser, const CWordTable& words, IPrompts& prompts,
                               QWidget* parent)
    : QDialog(parent),
      window_(window),
      series_(series ? series : window.GetSeries(-1)),
      settings_(settings),
      sliLetters_{sliLetter1, sliLetter2},
      chooser_(chooser),
      words_(words),
      prompts_(prompts),
      types_(new QListWidget(this)),
      typeName_(Label(QString(), "1041", this)),
      span_(new QComboBox(this))
{
    auto word = [&words](int number) { return WordText(words, number); };
    setWindowTitle(word(kCaptionWord));
    types_->setObjectName("1037");
    span_->setObjectName("1135");
    auto* ok = Button(word(kOkWord), "1", this);
    auto* cancel = Button(word(kCancelWord), "2", this);
    auto* preview = Button(word(kPreviewWord), "1042", this);
    ok->setDefault(true);

    auto* spanRow = new QHBoxLayout;
    spanRow->addWidget(Label(word(kSpanWord), "1038", this));
    spanRow->addWidget(span_, 1);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(Label(word(kTypeWord), "1039", this));
    typeRow->addWidget(typeName_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    auto* help = Label(word(kHelpWord), "1262", this);
    help->setWordWrap(true);
    layout->addWidget(help);
    layout->addLayout(spanRow);
    layout->addWidget(types_, 1);
    layout->addLayout(typeRow);
    layout->addLayout(buttons);
    resize(460, 380);

    if (series_) {
        spans_ = ExportSpansOf(window_, *series_);
        FillExportSpanCombo(span_, window_, spans_, words);
        for (int type : OfferedExportTypes(series_->Values().interval, window_.XAxisMode())) {
            auto* item = new QListWidgetItem(typeIcon, CodePageText(GetExportTypeName(words, type)), types_);
            item->setData(Qt::UserRole, type);
        }
    }
    ok->setEnabled(series_ != nullptr);
    preview->setEnabled(series_ != nullptr);
    // type_ starts at 0, so the label names type 0 until a type is clicked.
    typeName_->setText(CodePageText(GetExportTypeName(words, type_)));

    connect(types_, &QListWidget::itemClicked, this, [this] { TakeType(); });
    // A double click exports at once; accept reads the selection again through ChosenRows.
    connect(types_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(ok, &QPushButton::clicked, this, &CExportDataDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(preview, &QPushButton::clicked, this, &CExportDataDlg::Preview);
}

void CExportDataDlg::TakeType()
{
    const QList<QListWidgetItem*> selected = types_->selectedItems();
    if (selected.isEmpty()) return;
    type_ = selected.front()->data(Qt::UserRole).toInt();
    typeName_->setText(selected.front()->text());
}

bool CExportDataDlg::ChosenRows(ExportRows& rows, int32_t& end, int32_t maxCount)
{
    // Re-reads the selection, so a type chosen by keyboard, which fires no itemClicked, is taken
    // too.
    TakeType();
    int32_t start = 0;
    // The visible-span flag from ChosenExportSpan is dropped; only start and end matter here.
    ChosenExportSpan(span_, spans_, start, end);
    // The type is rejected before any rows are built, and the message uses word 1173.
    if (!ExportTypeFitsInterval(type_, series_->Values().interval)) {
        ShowErrorMessage(prompts_, words_.GetText(kIntervalTooShortWord));
        return false;
    }
    // accept passes -1 and Preview passes its row cap; the count goes straight to ExportRowsOf.
    rows = ExportRowsOf(*series_, start, end, maxCount);
    return true;
}

void CExportDataDlg::accept()
{
    if (!series_) return;
    ExportRows rows;
    int32_t end = 0;
    if (!ChosenRows(rows, end, -1)) return;
    const ExportFileChoice choice = ExportFileChoiceOf(type_);
    const std::optional<std::string> proposed =
        BuildSliFileName(type_, series_->Channel(), end, sliLetters_[0], sliLetters_[1]);
    const QString path = chooser_.ChooseSaveFile(this, choice.suffix, choice.filter,
                                                 proposed ? CodePageText(*proposed) : QString());
    // An empty path writes nothing and leaves the dialog open.
    if (path.isEmpty()) return;
    if (!ExportSeries(type_, path.toStdString(), window_, *series_, rows.firstTime, rows.firstIndex, rows.count,
                      settings_)) {
        // On failure the path goes into the message as code-page bytes, and the dialog stays open.
        ShowErrorMessage(prompts_, words_.GetText(kNotWrittenWord), {CodePageBytes(path)});
        return;
    }
    QDialog::accept();
}

void CExportDataDlg::Preview()
{
    if (!series_) return;
    ExportRows rows;
    int32_t end = 0;
    const int32_t interval = series_->Values().interval;
    // With an interval of 60 s the cap is 432,000 / 60 = 7,200 rows; an interval of 0 passes 0.
    if (!ChosenRows(rows, end, interval > 0 ? kPreviewSeconds / interval : 0)) return;
    // The folder and its file are removed when this scope ends, which comes only after the modal
    // preview below has closed.
    QTemporaryDir folder;
    const std::string path = folder.isValid() ? folder.filePath("exportpv.tmp").toStdString() : std::string();
    // An invalid temporary folder gives an empty path, which is then the path shown in the error.
    if (path.empty() ||
        !ExportSeries(type_, path, window_, *series_, rows.firstTime, rows.firstIndex, rows.count, settings_)) {
        ShowErrorMessage(prompts_, words_.GetText(kNotWrittenWord), {path});
        return;
    }
    CExportPreviewDlg preview(QString::fromStdString(path), CodePageText(GetExportTypeName(words_, type_)), words_,
                              this);
    preview.exec();
}
