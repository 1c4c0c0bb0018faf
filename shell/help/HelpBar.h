#pragma once
// The help pane docked at the main window's right: the help text, its contents, a search with
// a list of hits, and buttons to hide, search and widen it.
#include <QDockWidget>
#include <QFont>
#include <QTextCharFormat>
#include <functional>
#include <string>

#include "graphs/bitmaps/DibBitmap.h"
#include "shell/help/HelpText.h"

class CWordTable;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabBar;
class QTextEdit;
class QToolButton;

class CHelpBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kNormalWidth = 300;
    static constexpr int kEdgeGrip = 15;
    static constexpr QRgb kPaneBackground = qRgb(222, 239, 255);
    static constexpr QRgb kPlainTextColour = qRgb(0, 60, 181);
    static constexpr QRgb kGreyText = qRgb(128, 128, 128);
    static constexpr QRgb kHighlight = qRgb(255, 0, 0);

    // The frame width the collapse covers, read when the pane collapses.
    using FrameWidthSource = std::function<int()>;

    CHelpBar(QWidget* frame, const CWordTable& words, const QString& title, const std::string& helpFileBase,
             int contentsTabWord, int resultsTabWord, int searchLabelWord, int initialHitWord, int noHitsWord);

    // Reads the help file of the word table's language, else the English one, into the text box
    // and the contents list.
    void LoadHelpFile(const std::string& baseName);
    void Search();
    void ToggleCollapse();
    void SetFrameWidthSource(FrameWidthSource source) { frameWidth_ = std::move(source); }

    bool IsCollapsed() const { return collapsed_; }
    int ExtraWidth() const { return extraWidth_; }
    // The width without the edge drag and the collapse: kNormalWidth, or wider where the painted
    // title would not fit.
    int NormalWidth() const;
    // The pane's width: its normal width and the width the edge drag and the collapse added.
    int CalcFixedLayout() const { return NormalWidth() + extraWidth_; }
    int HighlightStart() const { return highlightStart_; }
    int HighlightEnd() const { return highlightEnd_; }
    const CHelpText& HelpText() const { return helpText_; }

    QTextEdit* TextBox() const { return textBox_; }
    QTabBar* Tabs() const { return tabs_; }
    QListWidget* Contents() const { return contents_; }
    QListWidget* Results() const { return results_; }
    QLineEdit* SearchEdit() const { return searchEdit_; }
    QToolButton* HideButton() const { return hideButton_; }
    QToolButton* CollapseButton() const { return collapseButton_; }

    void OnTabSelChange(int tab);
    void OnContentsDblClk(QListWidgetItem* item);
    void OnResultsDblClk(QListWidgetItem* item);

signals:
    // The pane's buttons are the main frame's commands.
    void HideRequested();
    void SearchRequested();
    void CollapseRequested();
    void LayoutChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSize(QSize size);
    void OnPaint(QPainter& painter);
    void ApplyWidth();
    void Highlight(int start, int end);
    void ScrollToPosition(int position, int linesAbove);
    void ShowNoHits(int word);
    QString Word(int number) const;
    QTextCharFormat FormatFor(HelpFormat format) const;

    const CWordTable& words_;
    QString title_;
    QFont titleFont_;
    CHelpText helpText_;
    CDibBitmap logo_;
    QLabel* logoLabel_;
    QTextEdit* textBox_;
    QTabBar* tabs_;
    QListWidget* contents_;
    QListWidget* results_;
    QLabel* searchLabel_;
    QLineEdit* searchEdit_;
    QToolButton* hideButton_;
    QToolButton* searchButton_;
    QToolButton* collapseButton_;
    QTextCharFormat defaultFormat_;
    QTextCharFormat savedFormat_;
    int highlightStart_ = -1;
    int highlightEnd_ = -1;
    bool resultsHoldHits_ = false;
    int searchLength_ = 0;
    int extraWidth_ = 0;
    int savedExtraWidth_ = 0;
    bool collapsed_ = false;
    bool dragging_ = false;
    int pressX_ = 0;
    int noHitsWord_;
    FrameWidthSource frameWidth_;
};
