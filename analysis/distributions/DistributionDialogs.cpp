#include "analysis/distributions/DistributionDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/distributions/BandsDistribution.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/ZoomedSampleRange.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/XText.h"

namespace {

constexpr size_t kRangeTextWidth = 50;
constexpr size_t kIntervalTextWidth = 20;
constexpr int kClassesCutWord = 1562;

// "time  date  -  time  date" of the span, or in the value modes "x1  -  x2  source".
std::string RangeText(CGraphWnd& window, int32_t x1, int32_t x2, const SeriesValues& values)
{
    std::string time1, date1, time2, date2;
    window.Labels().FormatXText(x1, time1, date1);
    window.Labels().FormatXText(x2, time2, date2);
    const int mode = window.Plot().xAxisMode;
    const std::string text = mode == 2 || mode == 3
                                 ? FormatText("%s  -  %s  %s", {time1, time2, values.sourceName})
                                 : FormatText("%s  %s  -  %s  %s", {time1, date1, time2, date2});
    return text.substr(0, kRangeTextWidth);
}

}  // namespace

CDistributionDlg::CDistributionDlg(CGraphWnd& window, int slot, const DistributionDialogServices& services,
                                   int captionWord, int explanationWord, int32_t windowType, QWidget* parent)
    : QDialog(parent), window_(window), slot_(slot), services_(services)
{
    const CWordTable& words = services.words;
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(captionWord));

    auto* kinds = new QGroupBox(word(1094), this);
    volumeCheck_ = new QCheckBox(word(1096), kinds);
    valueCheck_ = new QCheckBox(word(1095), kinds);
    volumeCheck_->setChecked(true);
    auto* kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addWidget(volumeCheck_);
    kindsLayout->addWidget(valueCheck_);

    group_ = new CResultWindowGroup(words, services.windows, windowType, this);
    group_->AppendEmptyWindows();

    explanation_ = new QPlainTextEdit(word(explanationWord), this);
    explanation_->setReadOnly(true);
    explanation_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    explanation_->setFixedHeight(explanation_->fontMetrics().lineSpacing() * 3 + 12);

    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    progress_->setRange(0, 1);
    progress_->setValue(0);

    auto* buttons = MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addWidget(group_);
    layout->addWidget(explanation_);
    layout->addWidget(progress_);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

bool CDistributionDlg::NewWindow() const { return group_->NewWindow(); }
QObject* CDistributionDlg::TargetWindow() const { return group_->TargetWindow(); }
QString CDistributionDlg::WindowName() const { return group_->WindowName(); }

const CGraphSeries* CDistributionDlg::Series() const { return window_.Plot().GetSeries(slot_); }

void CDistributionDlg::ShowError(int word) const { services_.prompts.Error(services_.words.GetTextString(word), "Error"); }

void CDistributionDlg::OnOK()
{
    const bool value = valueCheck_->isChecked();
    const bool volume = volumeCheck_->isChecked();
    if ((value || volume) && Series()) BuildDistributions(value, volume);
    accept();
}

bool CDistributionDlg::CountVisibleValues(DistinctValues& distinct)
{
    const SeriesValues& values = Series()->Values();
    ZoomedSampleRange range;
    if (!GetZoomedSampleRange(window_.Plot().extent.visibleStart, window_.Plot().extent.visibleEnd, &values, range)) {
        ShowError(1171);
        return false;
    }
    CountDistinctValues(values, Series()->Channel(), range.first, range.last, distinct, [this](int64_t done, int64_t total) {
        progress_->setRange(0, int(std::min<int64_t>(total, INT32_MAX)));
        progress_->setValue(int(std::min<int64_t>(done, INT32_MAX)));
        progress_->repaint();
    });
    return true;
}

DistributionSource CDistributionDlg::Source() const
{
    const CGraphSeries& series = *Series();
    const SeriesValues& values = series.Values();
    ZoomedSampleRange range;
    GetZoomedSampleRange(window_.Plot().extent.visibleStart, window_.Plot().extent.visibleEnd, &values, range);
    return {values, series.Channel(), series.GetUnitsText(),
            RangeText(window_, int32_t(range.first), int32_t(range.last), values),
            FormatSpanText(window_.Plot().xAxisMode, &values, 1).substr(0, kIntervalTextWidth)};
}

CDataFrequencyDlg::CDataFrequencyDlg(CGraphWnd& window, int slot, const DistributionDialogServices& services,
                                     ClassCountLimit& limit, QWidget* parent)
    : CDistributionDlg(window, slot, services, 1092, 1391, resultFrequency, parent), limit_(limit)
{
}

void CDataFrequencyDlg::BuildDistributions(bool value, bool volume)
{
    DistinctValues distinct;
    if (!CountVisibleValues(distinct)) return;
    if (distinct.entries.empty()) {  // every visible sample is missing
        ShowError(1171);
        return;
    }
    const FrequencyClasses classes = ComputeFrequencyClasses(distinct, limit_);
    if (classes.cut && !limit_.on)
        services_.prompts.Error(FormatText(services_.words.GetText(kClassesCutWord), {kMostClasses, kMostClasses}),
                                services_.words.GetTextString(1092));
    const DistributionSource source = Source();
    const DistributionServices build{services_.words, services_.settings, services_.units};
    if (value) valueResult_ = BuildFrequencySeries(false, distinct, classes, source, build);
    if (volume) volumeResult_ = BuildFrequencySeries(true, distinct, classes, source, build);
}

CDataBandsDlg::CDataBandsDlg(CGraphWnd& window, int slot, const DistributionDialogServices& services, QWidget* parent)
    : CDistributionDlg(window, slot, services, 1093, 1390, resultBands, parent)
{
}

void CDataBandsDlg::BuildDistributions(bool value, bool volume)
{
    const SeriesValues& values = Series()->Values();
    ZoomedSampleRange range;
    if (!GetZoomedSampleRange(window_.Plot().extent.visibleStart, window_.Plot().extent.visibleEnd, &values, range)) {
        ShowError(1171);
        return;
    }
    const auto limits = SortedBandLimits(Series()->Channel());
    if (limits.back() <= 0.0f) {
        ShowError(1194);
        return;
    }
    DistinctValues distinct;
    if (!CountVisibleValues(distinct)) return;
    const DistributionSource source = Source();
    const DistributionServices build{services_.words, services_.settings, services_.units};
    if (value) valueResult_ = BuildBandSeries(false, distinct, source, build);
    if (volume) volumeResult_ = BuildBandSeries(true, distinct, source, build);
}
