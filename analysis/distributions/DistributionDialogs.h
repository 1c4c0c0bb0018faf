#pragma once
// The frequency and bands distribution dialogs: which distributions to make of the active
// series' visible span and which window receives them. OK builds the series; a failure is
// shown and leaves no result, and the dialog closes either way.
#include <QDialog>
#include <memory>

#include "analysis/dialogs/ResultWindows.h"
#include "analysis/distributions/DistributionSeries.h"
#include "analysis/distributions/FrequencyDistribution.h"
#include "graphs/series/GraphSeries.h"

class CGraphWnd;
class CResultWindowGroup;
class IPrompts;
class QCheckBox;
class QProgressBar;
class QPlainTextEdit;

// What the distribution dialogs work with besides the series.
struct DistributionDialogServices {
    const CWordTable& words;
    IPrompts& prompts;
    const IResultWindows& windows;
    const SeriesSettings& settings;
    const CUnitTable* units = nullptr;  // the active window's
};

class CDistributionDlg : public QDialog {
    Q_OBJECT
public:
    // The first result is the value distribution, the second the volume distribution.
    std::unique_ptr<CGraphSeries> TakeValueResult() { return std::move(valueResult_); }
    std::unique_ptr<CGraphSeries> TakeVolumeResult() { return std::move(volumeResult_); }
    bool HasResult() const { return valueResult_ || volumeResult_; }
    bool NewWindow() const;
    QObject* TargetWindow() const;
    QString WindowName() const;

    QCheckBox* VolumeCheck() const { return volumeCheck_; }
    QCheckBox* ValueCheck() const { return valueCheck_; }
    CResultWindowGroup* ResultGroup() const { return group_; }
    QProgressBar* Progress() const { return progress_; }
    QPlainTextEdit* Explanation() const { return explanation_; }

protected:
    CDistributionDlg(CGraphWnd& window, int slot, const DistributionDialogServices& services, int captionWord,
                     int explanationWord, int32_t windowType, QWidget* parent);

    // Counts the visible span's values, or shows word 1171 and returns false.
    bool CountVisibleValues(DistinctValues& distinct);
    DistributionSource Source() const;
    const CGraphSeries* Series() const;
    void ShowError(int word) const;
    virtual void BuildDistributions(bool value, bool volume) = 0;

    CGraphWnd& window_;
    int slot_;
    DistributionDialogServices services_;
    std::unique_ptr<CGraphSeries> valueResult_;
    std::unique_ptr<CGraphSeries> volumeResult_;

private:
    void OnOK();

    QCheckBox* volumeCheck_;
    QCheckBox* valueCheck_;
    CResultWindowGroup* group_;
    QProgressBar* progress_;
    QPlainTextEdit* explanation_;
};

class CDataFrequencyDlg : public CDistributionDlg {
    Q_OBJECT
public:
    // The class-count limit of the display settings; a limit raised to 2 is written back.
    CDataFrequencyDlg(CGraphWnd& window, int slot, const DistributionDialogServices& services, ClassCountLimit& limit,
                      QWidget* parent = nullptr);

private:
    void BuildDistributions(bool value, bool volume) override;

    ClassCountLimit& limit_;
};

class CDataBandsDlg : public CDistributionDlg {
    Q_OBJECT
public:
    CDataBandsDlg(CGraphWnd& window, int slot, const DistributionDialogServices& services, QWidget* parent = nullptr);

private:
    void BuildDistributions(bool value, bool volume) override;
};
