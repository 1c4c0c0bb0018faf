#pragma once
// A graph window: the view above a status bar of ten panes, its window number and type,
// and the questions asked when it closes.
#include <QMdiSubWindow>
#include <array>
#include <memory>

#include "shell/frame/ChildWindowType.h"

class IChildFrameHost;
class CTarnelDoc;
class IChildView;
class QLabel;
class QStatusBar;
class QVBoxLayout;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    static constexpr int kPaneCount = 10;

    CChildFrame(IChildFrameHost& host, std::unique_ptr<CTarnelDoc> document, bool statusBarShown);
    ~CChildFrame() override;

    // Places the view above the status bar; the frame owns it from then on.
    void SetView(std::unique_ptr<IChildView> view);
    IChildView* GetView() const { return view_.get(); }
    CTarnelDoc& GetDocument() const { return *document_; }

    int GetWindowNumber() const { return number_; }
    ChildWindowType GetWindowType() const { return type_; }
    // Renumbers the window under the type and retitles it.
    void SetWindowType(ChildWindowType type);
    // The type follows the view: an empty window that took its first series becomes a data or
    // high-rate window by its X axis, and a window whose last series left is empty again with
    // its graph and table back to their defaults (snapping as given).
    void TakeTypeFromView(bool snapToSamples);
    void SetAskOnClose(bool ask) { askOnClose_ = ask; }
    // Makes the window the active one of the window area, restored when it was minimised.
    void BringToFront();
    // 0 normal, 1 minimised, 2 maximised.
    int GetShowState() const { return showState_; }
    // True from an accepted close on; the window is then on its way out.
    bool IsClosing() const { return closing_; }

    void SetPane1Text(const QString& text);
    void SetPane3Text(const QString& text);
    void SetPane5Text(const QString& text);
    void SetPane7Text(const QString& text);
    // Pane 9 draws its text red unless the state is 0 or 2.
    void SetPane9Text(const QString& text, uint8_t state);
    void SetPane6Label(const QString& text);
    QString PaneText(int pane) const;
    QStatusBar* StatusBar() const { return statusBar_; }

    // Shown when the display settings' status bit is set.
    void UpdateStatusBarVisibility(bool shown);
    void HideStatusBar();

    // Two thirds of the window area, so new and cascaded windows show their contents.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    IChildFrameHost& host_;
    std::unique_ptr<CTarnelDoc> document_;
    std::unique_ptr<IChildView> view_;
    QWidget* body_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::array<QLabel*, kPaneCount> panes_{};
    int showState_ = 0;
    int number_ = -1;
    ChildWindowType type_ = childEmpty;
    bool askOnClose_ = true;
    bool closing_ = false;
    uint8_t pane9State_ = 2;
};
