#pragma once
// A label that is a link: coloured, a hand cursor, underlined while the mouse is over it, its
// target as tool tip; a click opens the target in the browser or the mail program.
#include <QColor>
#include <QLabel>
#include <QString>

class IPrompts;

class CLinkLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr QRgb kLinkColour = qRgb(0, 0, 140);
    static constexpr QRgb kVisitedColour = qRgb(85, 26, 139);
    static constexpr QRgb kHoverColour = qRgb(255, 0, 0);
    // Results of OpenTarget, in the shell's numbering: above 32 is success.
    static constexpr int kOpened = 33;
    static constexpr int kAccessDenied = 5;
    static constexpr int kNoAssociation = 31;

    // A failed open is reported through the prompts.
    explicit CLinkLabel(IPrompts& prompts, QWidget* parent = nullptr);
    CLinkLabel(const QString& text, IPrompts& prompts, QWidget* parent);

    // Without a target the text is the target; without a text the target is shown.
    void SetTarget(const QString& target);
    const QString& Target() const { return target_; }
    bool IsVisited() const { return visited_; }
    QColor CurrentColour() const;

    // Opens only http, https and mailto targets: kOpened, kAccessDenied for another scheme,
    // kNoAssociation when nothing opened it.
    static int OpenTarget(const QString& target);
    // The warning box with the text of a failed open's code.
    void ShowOpenError(int code);
    static QString OpenErrorText(int code);

    // What a click does: open, then mark visited or report the failure.
    void OnClicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ApplyLook();
    void AutoSize();

    IPrompts& prompts_;
    QString target_;
    bool hovering_ = false;
    bool visited_ = false;
};
