/*
 * Builds and runs the dialog for an annotation's text. The constructor lays out the position
 * pickers and the editable library list, shows the position SplitTextPosition gives and fills the
 * list. Each list item shows decoded text while its data keeps the code-page bytes. Adding and
 * removing rewrite the library file through CTextLibrary and then refill the list. accept checks
 * the hundredths, the text and the position, and stores text_ and position_ only once all three
 * pass, so Text() and Position() keep their old values after a refusal.
 */
#include "analysis/texts/AddTextDlg.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/HintBox.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/graphoptions/FieldChecks.h"
#include "analysis/graphoptions/PickerFields.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kNewCaptionWord = 854;
constexpr int kEditCaptionWord = 862;
constexpr int kNoTextWord = 1168;
constexpr int kOutsideWord = 1169;
constexpr int kLibraryFailedWord = 768;
constexpr int kRangeMessageWord = 547;

// The longest start of the text whose code-page bytes an annotation keeps.
QString CutToAnnotationLength(QString text)
{
    text.truncate(CAddTextDlg::kMaxTextLength);
    while (CodePageBytes(text).size() > size_t(CAddTextDlg::kMaxTextLength)) text.chop(1);
    return text;
}

}  // namespace

// Without a text, newText_ is set and text_ starts empty. currentText_ starts as the text, so it
// heads the library list.
CAddTextDlg::CAddTextDlg(const TextPositionFrame& frame, int32_t position, float value,
                         const std::optional<std::string>& text, const CTextLibrary& library, const CWordTable& words,
                         IPrompts& prompts, QWidget* parent)
    : QDialog(parent), frame_(frame), position_(position), value_(value), newText_(!text), text_(text.value_or("")),
      currentText_(text_), library_(library), words_(words), prompts_(prompts),
      timePicker_(MakePicker(this, "textTime", true)), datePicker_(MakePicker(this, "textDate", false)),
      colon_(new QLabel(QStringLiteral(":"), this)), hundredths_(new QLineEdit(this)),
      libraryList_(new QComboBox(this))
{
    setWindowTitle(Word(newText_ ? kNewCaptionWord : kEditCaptionWord));
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(MakeHintBox(this, Word(1380), 2));

    auto* positionGroup = new QGroupBox(Word(856), this);
    auto* positionRow = new QHBoxLayout(positionGroup);
    positionRow->addWidget(new QLabel(Word(857), this));
    positionRow->addWidget(datePicker_);
    positionRow->addWidget(timePicker_);
    positionRow->addWidget(colon_);
    positionRow->addWidget(hundredths_);
    positionRow->addStretch(1);
    hundredths_->setObjectName("hundredths");
    // Digits only, at most two, since hundredths run from 0 to 99; accept still checks the range.
    hundredths_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), hundredths_));
    hundredths_->setMaxLength(2);
    hundredths_->setFixedWidth(hundredths_->fontMetrics().horizontalAdvance("000") + 12);
    layout->addWidget(positionGroup);

    auto* textRow = new QGridLayout;
    textRow->addWidget(new QLabel(Word(966), this), 0, 0);
    libraryList_->setObjectName("textLibrary");
    libraryList_->setEditable(true);
    // Typed text is never added to the list as an item; it reaches the library only through the
    // add button.
    libraryList_->setInsertPolicy(QComboBox::NoInsert);
    // This limit counts characters, not code-page bytes, so the list and accept still cut the text
    // with CutToAnnotationLength.
    libraryList_->lineEdit()->setMaxLength(kMaxTextLength);
    libraryList_->setMinimumContentsLength(kMaxTextLength);
    libraryList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    textRow->addWidget(libraryList_, 0, 1, 1, 2);
    auto* addButton = new QPushButton(Word(860), this);
    addButton->setObjectName("addToLibrary");
    addButton->setAutoDefault(false);
    auto* removeButton = new QPushButton(Word(1387), this);
    removeButton->setObjectName("removeFromLibrary");
    removeButton->setAutoDefault(false);
    textRow->addWidget(addButton, 1, 1);
    textRow->addWidget(removeButton, 1, 2);
    textRow->setColumnStretch(1, 1);
    textRow->setColumnStretch(2, 1);
    layout->addLayout(textRow);
    layout->addWidget(MakeDialogButtons(*this, Word(0), Word(1)));

    connect(addButton, &QPushButton::clicked, this, &CAddTextDlg::OnAddToLibrary);
    connect(removeButton, &QPushButton::clicked, this, &CAddTextDlg::OnRemoveFromLibrary);
    connect(libraryList_, qOverload<int>(&QComboBox::activated), this, &CAddTextDlg::OnLibrarySelChange);

    const PickedTime shown = SplitTextPosition(frame_, position_);
    SetPickerFromSeconds(shown.seconds, timePicker_, true);
    SetPickerFromSeconds(shown.seconds, datePicker_, false);
    hundredths_->setText(QString::number(shown.hundredths));
    // The hundredths field and its colon show only for high-rate frames.
    colon_->setVisible(frame_.HighRate());
    hundredths_->setVisible(frame_.HighRate());
    if (!FillTextLibrary()) ShowLibraryError();
    libraryList_->setFocus();
}

QString CAddTextDlg::Word(int number) const { return CodePageText(words_.GetText(number)); }

std::vector<std::string> CAddTextDlg::LibraryEntries() const
{
    std::vector<std::string> entries;
    // Takes each item's data, which holds the code-page bytes, not its shown text.
    for (int i = 0; i < libraryList_->count(); ++i) entries.push_back(libraryList_->itemData(i).toByteArray().toStdString());
    return entries;
}

bool CAddTextDlg::FillTextLibrary()
{
    libraryList_->clear();
    const std::optional<std::vector<std::string>> stored = library_.ReadEntries();
    // The current text comes first even when it is empty, as it is for a new annotation.
    std::vector<std::string> entries{currentText_};
    if (stored) entries.insert(entries.end(), stored->begin(), stored->end());
    for (const std::string& entry : entries)
        libraryList_->addItem(CodePageText(entry), QByteArray::fromStdString(entry));
    libraryList_->setCurrentIndex(0);
    // The edit field starts with the first item, the current text, cut to the annotation length.
    libraryList_->setEditText(CutToAnnotationLength(libraryList_->itemText(0)));
    return stored.has_value();
}

void CAddTextDlg::OnLibrarySelChange(int index)
{
    // A negative index leaves the edit text as it is.
    if (index >= 0) libraryList_->setEditText(CutToAnnotationLength(libraryList_->itemText(index)));
}

std::string CAddTextDlg::TypedText() const { return TrimmedText(CodePageBytes(libraryList_->currentText())); }

void CAddTextDlg::ShowLibraryError()
{
    prompts_.Error(FormatText("%s\n\n%s", {library_.Path(), words_.GetTextString(kLibraryFailedWord)}), "Error");
}

void CAddTextDlg::OnAddToLibrary()
{
    // The typed text becomes the list's first item at the next refill.
    currentText_ = TypedText();
    if (currentText_.empty()) {
        prompts_.Error(words_.GetTextString(kNoTextWord), "Error");
        return;
    }
    switch (library_.Add(currentText_)) {
    // When a line already holds the text, the file and the list stay as they are.
    case CTextLibrary::AddResult::alreadyStored: return;
    case CTextLibrary::AddResult::added: break;
    // A failed write is reported, and the list is still refilled from the file.
    case CTextLibrary::AddResult::failed: ShowLibraryError(); break;
    }
    FillTextLibrary();
}

void CAddTextDlg::OnRemoveFromLibrary()
{
    const int chosen = libraryList_->currentIndex();
    if (chosen < 0) return;
    const std::string removed = libraryList_->itemData(chosen).toByteArray().toStdString();
    // An empty entry, such as the first row of a new annotation, is never removed from the file.
    if (removed.empty()) return;
    if (library_.Remove(removed) == CTextLibrary::RemoveResult::failed) ShowLibraryError();
    FillTextLibrary();
}

void CAddTextDlg::accept()
{
    PickedTime picked;
    // Only high-rate frames read the hundredths; for other frames picked.hundredths keeps
    // PickedTime's default.
    if (frame_.HighRate()) {
        const std::string typed = CodePageBytes(hundredths_->text());
        const std::optional<long> hundredths = CheckIntText(typed, 2, 0, 99);
        if (!hundredths) {
            RefuseIntText(prompts_, words_.GetTextString(kRangeMessageWord), typed, 0, 99);
            hundredths_->setFocus();
            return;
        }
        picked.hundredths = int32_t(*hundredths);
    }
    const std::string text = TrimmedText(CodePageBytes(CutToAnnotationLength(libraryList_->currentText())));
    // A new annotation with no text keeps the dialog open without a message. An edited one may end
    // empty, and the text list then treats that as a deletion.
    if (newText_ && text.empty()) return;
    // The seconds are the time of day plus the seconds of the picked day.
    picked.seconds = GetPickerTimeOfDay(timePicker_) + GetPickerDaySeconds(datePicker_);
    const std::optional<int32_t> position = JoinTextPosition(frame_, picked);
    if (!position) {
        prompts_.Error(words_.GetTextString(kOutsideWord), "Error");
        return;
    }
    position_ = *position;
    text_ = text;
    QDialog::accept();
}
