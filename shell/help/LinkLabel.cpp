/*
 * Keeps a link label's look in step with two flags, hovering and visited. The enter and leave
 * events set hovering, a left-button release inside the label opens the target, and ApplyLook
 * repaints colour and underline after each change. Opening accepts only http, https and mailto
 * URLs and reports failures by code through the prompts.
 */
#include "shell/help/LinkLabel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

#include "datastore/services/Prompts.h"

CLinkLabel::CLinkLabel(IPrompts& prompts, QWidget* parent) : CLinkLabel(QString(), prompts, parent) {}

CLinkLabel::CLinkLabel(const QString& text, IPrompts& prompts, QWidget* parent)
    : QLabel(text, parent), prompts_(prompts)
{
    setCursor(Qt::PointingHandCursor);
    // Plain text format shows the text as typed, without rich-text interpretation.
    setTextFormat(Qt::PlainText);
    ApplyLook();
}

void CLinkLabel::SetTarget(const QString& target)
{
    target_ = target;
    // With both the target and the text empty, the target stays empty.
    if (target_.isEmpty()) target_ = text();
    if (text().isEmpty()) setText(target_);
    setToolTip(target_);
    AutoSize();
}

QColor CLinkLabel::CurrentColour() const
{
    // Hovering takes precedence over visited.
    return QColor(hovering_ ? kHoverColour : visited_ ? kVisitedColour : kLinkColour);
}

void CLinkLabel::ApplyLook()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, CurrentColour());
    setPalette(palette);
    QFont font = this->font();
    font.setUnderline(hovering_);
    setFont(font);
}

void CLinkLabel::AutoSize()
{
    QFont underlined = font();
    underlined.setUnderline(true);
    // The size is measured with the underlined font, the look the label takes while hovered, plus
    // the frame on both sides.
    QSize size = QFontMetrics(underlined).size(Qt::TextSingleLine, text());
    int frame = 2 * frameWidth();
    resize(size.width() + frame, size.height() + frame);
}

void CLinkLabel::enterEvent(QEnterEvent* event)
{
    hovering_ = true;
    ApplyLook();
    QLabel::enterEvent(event);
}

void CLinkLabel::leaveEvent(QEvent* event)
{
    hovering_ = false;
    ApplyLook();
    QLabel::leaveEvent(event);
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label, after the press was dragged off it, does not open the link.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) OnClicked();
    QLabel::mouseReleaseEvent(event);
}

void CLinkLabel::OnClicked()
{
    // Cleared first so that the final ApplyLook shows the plain or visited look without underline.
    hovering_ = false;
    int result = OpenTarget(target_);
    // Results above 32 mean success; kOpened is 33.
    if (result > 32) {
        visited_ = true;
    } else {
        QApplication::beep();
        ShowOpenError(result);
    }
    ApplyLook();
}

int CLinkLabel::OpenTarget(const QString& target)
{
    QUrl url(target, QUrl::StrictMode);
    QString scheme = url.scheme().toLower();
    // A target that does not parse strictly, or that has another scheme such as file, gives
    // kAccessDenied without any attempt to open it.
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return kAccessDenied;
    return QDesktopServices::openUrl(url) ? kOpened : kNoAssociation;
}

QString CLinkLabel::OpenErrorText(int code)
{
    switch (code) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30: return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    // Codes without a listed text, such as 4, are shown with their number.
    default: return QString("Unknown Error (%1) occurred.").arg(code);
    }
}

void CLinkLabel::ShowOpenError(int code)
{
    prompts_.Error(("Unable to open hyperlink:\n\n" + OpenErrorText(code)).toStdString(), "Tarnel");
}
