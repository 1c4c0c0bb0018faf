/*
 * Builds a graph window as an MDI subwindow whose body stacks the view over a clipped status bar
 * of ten label panes, and keeps the window's number and title in step with the host's register of
 * open windows. The constructor registers under the empty type, SetWindowType and TakeTypeFromView
 * release and re-register when the type changes, and an accepted close or the destructor releases
 * the number. closeEvent checks print preview, the host's question and the view before letting the
 * base class close, and changeEvent records the show state that GetShowState reports.
 */
#include "shell/frame/ChildFrame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "datastore/words/WordTable.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/ItemIcons.h"
#include "shell/frame/ChildFrameHost.h"
#include "shell/frame/TarnelDoc.h"
#include "libraries/GuiText.h"

namespace {

// Caption words for the even panes, indexed by pane / 2, so panes 0, 2, 4, 6 and 8 take these five
// entries in order.
constexpr int kLabelWords[] = {1017, 1018, 1019, 1016, 1020};

// Holds the status bar at the width its panes ask for and cuts it at its own right edge, so
// that a window can be narrower than the panes and keeps the size the user gave it. It shows
// and hides with the bar.
class StatusBarClip : public QWidget {
public:
    StatusBarClip(QStatusBar* bar, QWidget* parent) : QWidget(parent), bar_(bar)
    {
        // Reparenting the bar under the clip lets resizeEvent place it directly, and the filter
        // lets the clip follow the bar's visibility.
        bar_->setParent(this);
        bar_->installEventFilter(this);
        // The Ignored horizontal policy lets the layout shrink the clip below the bar's width,
        // while Fixed keeps its height at the hint.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return bar_->sizeHint(); }
    QSize minimumSizeHint() const override { return QSize(0, bar_->sizeHint().height()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // These events arrive when the bar itself is shown or hidden; returning false still lets
        // the bar handle them as usual.
        if (watched == bar_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            setVisible(event->type() == QEvent::ShowToParent);
        return false;
    }
    void resizeEvent(QResizeEvent*) override
    {
        // Example: a 200-pixel clip with panes needing 450 gives the bar 450 pixels, and the 250
        // beyond the clip's edge are cut off; a clip wider than the panes stretches the bar to
        // fill it.
        bar_->setGeometry(0, 0, std::max(width(), bar_->minimumSizeHint().width()), height());
    }

private:
    QStatusBar* bar_;
};

}  // namespace

CChildFrame::CChildFrame(IChildFrameHost& host, std::unique_ptr<CTarnelDoc> document, bool statusBarShown)
    : host_(host), document_(std::move(document))
{
    // Deletion on close runs the destructor, which releases the window number.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(PaintAppIcon(328));
    body_ = new QWidget(this);
    layout_ = new QVBoxLayout(body_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The stretch holds index 0 of the layout until SetView puts the view's widget there.
    layout_->addStretch(1);
    statusBar_ = new QStatusBar(body_);
    statusBar_->setObjectName("childStatusBar");
    statusBar_->setSizeGripEnabled(false);
    const QFontMetrics metrics(statusBar_->font());
    // Each value pane gets room for ten digits with a blank on each side.
    const int valueWidth = metrics.horizontalAdvance(QStringLiteral(" 0000000000 "));
    for (int pane = 0; pane < kPaneCount; ++pane) {
        auto* label = new QLabel(statusBar_);
        label->setObjectName(QStringLiteral("pane%1").arg(pane));
        // Even panes are captions from the word table with two leading blanks; odd panes are
        // sunken value fields. For example, pane 4 shows the word at kLabelWords[2] and pane 5 is
        // the value beside it.
        if (pane % 2 == 0) {
            label->setText(QStringLiteral("  ") + BytesToQString(host_.Words().GetText(kLabelWords[pane / 2])));
            label->setMinimumWidth(metrics.horizontalAdvance(label->text()));
        } else {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setMinimumWidth(valueWidth);
        }
        statusBar_->addWidget(label);
        panes_[pane] = label;
    }
    // Auto-fill makes the pane paint the Window colour that SetPane9Text sets.
    panes_[9]->setAutoFillBackground(true);
    // Applies the starting state 2, which draws black text.
    SetPane9Text(QString(), pane9State_);
    layout_->addWidget(new StatusBarClip(statusBar_, body_));
    setWidget(body_);
    // The visibility is set after the clip is in the layout, so the clip's filter sees the change
    // and shows or hides with the bar.
    statusBar_->setVisible(statusBarShown);

    // The window registers under childEmpty, the type it starts with.
    number_ = host_.RegisterOpenWindow(this, type_);
    setWindowTitle(host_.GetOpenWindowTitle(type_, number_));
}

CChildFrame::~CChildFrame()
{
    // After an accepted close, number_ is already -1 here, so the host gets -1 instead of the
    // number it was given back in closeEvent.
    host_.ReleaseOpenWindow(type_, number_);
}

void CChildFrame::SetView(std::unique_ptr<IChildView> view)
{
    view_ = std::move(view);
    QWidget* widget = view_ ? view_->Widget() : nullptr;
    if (widget) {
        // Used only when the view has a widget: the item at index 0, the stretch on the first
        // call, is taken out and deleted, and the widget takes its place with stretch 1.
        delete layout_->takeAt(0);
        layout_->insertWidget(0, widget, 1);
    }
}

QSize CChildFrame::sizeHint() const
{
    const QWidget* area = mdiArea() ? mdiArea()->viewport() : nullptr;
    // Outside an area, or with a viewport under 120 pixels wide, the base hint is grown to at
    // least 480 by 320; otherwise a 900 by 600 viewport gives 600 by 400.
    if (!area || area->width() < 120) return QMdiSubWindow::sizeHint().expandedTo(QSize(480, 320));
    return QSize(area->width() * 2 / 3, area->height() * 2 / 3);
}

void CChildFrame::SetWindowType(ChildWindowType type)
{
    // The old number is released under the old type before a new one is taken under the new type,
    // so the host holds the window under one type at a time.
    host_.ReleaseOpenWindow(type_, number_);
    type_ = type;
    number_ = host_.RegisterOpenWindow(this, type_);
    setWindowTitle(host_.GetOpenWindowTitle(type_, number_));
}

void CChildFrame::TakeTypeFromView(bool snapToSamples)
{
    if (!view_) return;
    if (view_->HasActiveSeries()) {
        // Only an empty window takes a type from its series. X axis mode 0 gives data, 1 gives
        // high-rate, and any other mode re-registers it as empty.
        if (type_ != childEmpty) return;
        const int axis = view_->XAxisMode();
        SetWindowType(axis == 0 ? childData : axis == 1 ? childHighRate : childEmpty);
    } else if (type_ != childEmpty) {
        SetWindowType(childEmpty);
        view_->ResetToDefaults(snapToSamples);
    }
}

void CChildFrame::SetPane1Text(const QString& text) { panes_[1]->setText(text); }
void CChildFrame::SetPane3Text(const QString& text) { panes_[3]->setText(text); }
void CChildFrame::SetPane5Text(const QString& text) { panes_[5]->setText(text); }
void CChildFrame::SetPane7Text(const QString& text) { panes_[7]->setText(text); }
void CChildFrame::SetPane6Label(const QString& text) { panes_[6]->setText(QStringLiteral("  ") + text); }

void CChildFrame::SetPane9Text(const QString& text, uint8_t state)
{
    pane9State_ = state;
    QPalette palette = panes_[9]->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    // States 0 and 2 draw black and any other state draws red, on the button colour as background.
    palette.setColor(QPalette::WindowText, state != 0 && state != 2 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    panes_[9]->setPalette(palette);
    panes_[9]->setText(text);
}

// A pane outside 0 to 9 gives an empty string.
QString CChildFrame::PaneText(int pane) const { return pane >= 0 && pane < kPaneCount ? panes_[pane]->text() : QString(); }

void CChildFrame::UpdateStatusBarVisibility(bool shown)
{
    // Visibility is compared relative to this frame, so a frame that is itself hidden still
    // reports and keeps the bar's own setting.
    if (statusBar_->isVisibleTo(this) != shown) statusBar_->setVisible(shown);
}

void CChildFrame::HideStatusBar() { statusBar_->setVisible(false); }

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // No graph window closes while print preview holds the windows.
    if (host_.IsInPrintPreview()) {
        event->ignore();
        return;
    }
    // The host asks only when asking is on and the view has an active slot; a refusal keeps the
    // window open.
    if (askOnClose_ && view_ && view_->ActiveSlot() >= 0 &&
        !host_.AskCloseGraphWindow()) {
        event->ignore();
        return;
    }
    if (view_ && !view_->SaveAnnotationsOnClose(askOnClose_)) {
        event->ignore();
        return;
    }
    showNormal();
    QMdiSubWindow::closeEvent(event);
    // The base class can still refuse the close; only an accepted close marks the window closing,
    // gives its number back and tells the host.
    if (!event->isAccepted()) return;
    closing_ = true;
    host_.ReleaseOpenWindow(type_, number_);
    number_ = -1;
    host_.ChildClosed();
}

void CChildFrame::BringToFront()
{
    if (isMinimized()) showNormal();
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
}

void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        showState_ = isMinimized() ? 1 : isMaximized() ? 2 : 0;
}
