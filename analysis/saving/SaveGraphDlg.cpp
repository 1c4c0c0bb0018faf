/*
 * Shows the site rows, the next free U file number and a comment field limited to 40 characters,
 * then on OK saves the plot's shown series through SaveAllSeries. The file number is looked up
 * once in the constructor for display and again in OnOK, so a set written meanwhile moves the
 * number on and the label is updated before writing. A clock function supplies the save time, with
 * std::time when none is given. Each refusal or failure becomes a formatted word-table message and
 * leaves the dialog open.
 */
#include "analysis/saving/SaveGraphDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <ctime>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/saving/FileSetNumber.h"
#include "analysis/saving/SaveGraph.h"
#include "analysis/saving/SiteRows.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kNoDataWord = 1171;
constexpr int kIntervalWord = 717;
constexpr int kNotWrittenWord = 718;
constexpr int kUsedUpWord = 720;
constexpr int kTakenWord = 721;
constexpr int kCommentLength = 40;

// Zero-padded to four digits, so 7 shows as U0007. Numbers above 9999 print in full.
QString UserFileName(int number) { return QString("U%1").arg(number, 4, 10, QLatin1Char('0')); }

}  // namespace

CSaveGraphDlg::CSaveGraphDlg(const SiteNames& site, const std::string& siteFolder, const PlotState& plot,
                             const CWordTable& words, IPrompts& prompts, std::function<int32_t()> clock,
                             QWidget* parent)
    : QDialog(parent), site_(site), siteFolder_(siteFolder), plot_(plot), words_(words), prompts_(prompts),
      clock_(clock ? std::move(clock) : [] { return int32_t(std::time(nullptr)); }), comment_(new QLineEdit(this))
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    setWindowTitle(word(1111));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const int fileRow = AddSiteRows(*grid, *this, site, words);
    // Only the number is taken here; a used-up or taken result is reported by OnOK.
    fileNumber_ = FindNewFileSetNumber(siteFolder, 'U').number;
    auto* fileName = new QLabel(UserFileName(fileNumber_), this);
    fileName->setObjectName("1231");
    grid->addWidget(fileName, fileRow, 1, 1, 2);
    auto* commentLabel = new QLabel(word(130), this);
    commentLabel->setObjectName("1226");
    grid->addWidget(commentLabel, fileRow + 1, 0);
    comment_->setObjectName("1124");
    // Matches the 40 comment bytes the header keeps.
    comment_->setMaxLength(kCommentLength);
    grid->addWidget(comment_, fileRow + 1, 1, 1, 2);
    layout->addLayout(grid);
    layout->addWidget(MakeDialogButtons(*this, word(461), word(1), [this] { OnOK(); }));
    comment_->setFocus();
}

void CSaveGraphDlg::ShowError(int word, std::initializer_list<FormatArg> args)
{
    prompts_.Error(FormatText(words_.GetText(word), args), "Error");
}

void CSaveGraphDlg::OnOK()
{
    // Looked up again because files may have been added since the dialog opened.
    const NewFileSetNumber number = FindNewFileSetNumber(siteFolder_, 'U');
    if (number.result == NewFileSetNumber::usedUp) return ShowError(kUsedUpWord, {siteFolder_});
    if (number.result == NewFileSetNumber::taken) return ShowError(kTakenWord, {number.takenPath});
    fileNumber_ = number.number;
    // Refreshes the label created in the constructor, found by its object name.
    findChild<QLabel*>("1231")->setText(UserFileName(fileNumber_));

    SaveGraphTarget target;
    target.siteFolder = siteFolder_;
    target.siteCode = site_.SiteCode();
    target.fileNumber = fileNumber_;
    // The typed text is converted to code-page bytes for the header.
    target.comment = CodePageBytes(comment_->text());
    target.now = clock_();
    const SaveGraphResult result = SaveAllSeries(GraphToSaveOf(plot_), target);
    switch (result.result) {
    case SaveGraphResult::saved: accept(); return;
    case SaveGraphResult::nothingToSave: return ShowError(kNoDataWord, {});
    case SaveGraphResult::intervalNotStorable: return ShowError(kIntervalWord, {result.seriesName});
    case SaveGraphResult::notWritten:
        return ShowError(kNotWrittenWord, {result.failedPath, FileErrorText(result.error, result.failedPath, words_)});
    }
}
