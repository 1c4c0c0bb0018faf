/*
 * Builds a dialog that shows the site rows, the name of the plotted series' file set and the name
 * its edited copy would get, then on OK passes the series and the plot's visible span to
 * SaveEditedData. The constructor reads the series only to fill the labels. OnOK looks it up again
 * through the same slot, so a series removed meanwhile is caught there. Each save result either
 * accepts the dialog or shows one error prompt, which leaves the dialog open.
 */
#include "analysis/saving/SaveEditedDataDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/saving/SaveEditedData.h"
#include "analysis/saving/SiteRows.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int kEditedMarkWord = 1110;
constexpr int kNoDataWord = 1171;
constexpr int kNotWrittenWord = 718;
constexpr int kHeaderUnreadableWord = 733;
constexpr int kUsedUpWord = 720;
constexpr int kTakenWord = 721;

// A file name without its last letter: the set's letter, number, piece and channel.
QString SetName(const std::string& path)
{
    // An empty name is returned unchanged, because substr with size 0 - 1 would ask for an
    // out-of-range length. Any other name loses exactly its final character, so a six-character
    // name shows as its first five.
    const std::string name = std::filesystem::path(path).filename().string();
    return CodePageText(name.empty() ? name : name.substr(0, name.size() - 1));
}

QLabel* Label(QWidget& dialog, const char* name, const QString& text)
{
    auto* label = new QLabel(text, &dialog);
    label->setObjectName(name);
    return label;
}

}  // namespace

CSaveEditedDataDlg::CSaveEditedDataDlg(const SiteNames& site, const PlotState& plot, int slot, const CWordTable& words,
                                       IPrompts& prompts, QWidget* parent)
    : QDialog(parent), plot_(plot), slot_(slot), words_(words), prompts_(prompts)
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    setWindowTitle(word(1025));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const int fileRow = AddSiteRows(*grid, *this, site, words);
    const CGraphSeries* series = plot.GetSeries(slot);
    // Without a series the path is empty, so both name labels show empty text instead of failing.
    const std::string dataPath = series ? series->Channel().dataPath : std::string();
    grid->addWidget(Label(*this, "1231", SetName(dataPath)), fileRow, 1, 1, 2);
    grid->addWidget(Label(*this, "1272", word(1446)), fileRow + 1, 0);
    // The edited name comes from the data path through NextEditedHeaderPath before anything is
    // written; it is only shown here.
    grid->addWidget(Label(*this, "1232", SetName(NextEditedHeaderPath(dataPath))), fileRow + 1, 1, 1, 2);
    layout->addLayout(grid);
    layout->addWidget(MakeDialogButtons(*this, word(461), word(1), [this] { OnOK(); }));
}

void CSaveEditedDataDlg::ShowError(const std::string& text) { prompts_.Error(text, "Error"); }

void CSaveEditedDataDlg::OnOK()
{
    const CGraphSeries* series = plot_.GetSeries(slot_);
    // A series gone since construction gets the same message as a save that finds no samples.
    if (!series) return ShowError(words_.GetTextString(kNoDataWord));
    const XExtent& extent = plot_.extent;
    // The high-rate flag tells the save that the span counts hundredths from baseTime rather than
    // seconds.
    const VisibleSpan visible{extent.visibleStart, extent.visibleEnd, plot_.xAxisMode == xAxisHighRate,
                              extent.baseTime};
    const SaveEditedResult result = SaveEditedData(*series, visible, words_.GetTextString(kEditedMarkWord));
    // The folder is used only by the usedUp message.
    const std::string folder = std::filesystem::path(series->Channel().dataPath).parent_path().string();
    switch (result.result) {
    case SaveEditedResult::saved: accept(); return;
    case SaveEditedResult::noData: return ShowError(words_.GetTextString(kNoDataWord));
    // This refusal uses the fixed English text from the header, not a word-table entry.
    case SaveEditedResult::generated: return ShowError(kGeneratedDataText);
    case SaveEditedResult::usedUp: return ShowError(FormatText(words_.GetText(kUsedUpWord), {folder}));
    case SaveEditedResult::taken: return ShowError(FormatText(words_.GetText(kTakenWord), {result.takenPath}));
    case SaveEditedResult::headerUnreadable:
        return ShowError(FormatText(words_.GetText(kHeaderUnreadableWord),
                                    {result.failedPath, FileErrorText(result.error, result.failedPath, words_)}));
    case SaveEditedResult::notWritten:
        return ShowError(FormatText(words_.GetText(kNotWrittenWord),
                                    {result.failedPath, FileErrorText(result.error, result.failedPath, words_)}));
    }
}
