#pragma once
// The frequency and bands distribution dialogs: which distributions to make of the active
// series' visible span and which window receives them. OK runs the distribution with the
// progress shown; a failure is shown and leaves no result, and the dialog closes either way.
#include <QDialog>

#include "analysis/dialogs/AnalysisDialogServices.h"
#include "analysis/dialogs/ResultWindows.h"
#include "analysis/distributions/DistributionRun.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotTexts.h"

class PlotState;
class CResultWindowGroup;
class QCheckBox;
class QProgressBar;
class QPlainTextEdit;

class CDistributionDlg : public QDialog {
    Q_OBJECT
public:
    bool HasResult() const;
    // The value and then the volume distribution built, for the window chosen: an open one of
    // the distribution's type, or a new one with the title given.
    AnalysisResult TakeResult() { return std::move(result_); }
    bool NewWindow() const;
    QObject* TargetWindow() const;
    QString WindowName() const;

    QCheckBox* VolumeCheck() const { return volumeCheck_; }
    QCheckBox* ValueCheck() const { return valueCheck_; }
    CResultWindowGroup* ResultGroup() const { return group_; }
    QProgressBar* Progress() const { return progress_; }
    QPlainTextEdit* Explanation() const { return explanation_; }

protected:
    // The plot holds the series in the slot; the labels are the plot's texts.
    CDistributionDlg(const PlotState& plot, const PlotTexts& labels, int slot, const AnalysisDialogServices& services,
                     int captionWord, int explanationWord, int32_t windowType, QWidget* parent);

    virtual AnalysisResult Run(const DistributionRunSource& source, const DistributionRequest& request,
                               const AnalysisRunServices& services) = 0;

private:
    void OnOK();

    const PlotState& plot_;
    PlotTexts labels_;
    int slot_;
    AnalysisDialogServices services_;
    AnalysisResult result_;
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
    CDataFrequencyDlg(const PlotState& plot, const PlotTexts& labels, int slot, const AnalysisDialogServices& services,
                      ClassCountLimit& limit, QWidget* parent = nullptr);

private:
    AnalysisResult Run(const DistributionRunSource& source, const DistributionRequest& request,
                       const AnalysisRunServices& services) override;

    ClassCountLimit& limit_;
};

class CDataBandsDlg : public CDistributionDlg {
    Q_OBJECT
public:
    CDataBandsDlg(const PlotState& plot, const PlotTexts& labels, int slot, const AnalysisDialogServices& services,
                  QWidget* parent = nullptr);

private:
    AnalysisResult Run(const DistributionRunSource& source, const DistributionRequest& request,
                       const AnalysisRunServices& services) override;
};
