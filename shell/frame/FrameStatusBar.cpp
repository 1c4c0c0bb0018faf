/*
 * Builds the status bar's two permanent panes and keeps the clock pane current. Each Tick rebuilds
 * the pane text only when the clock reports that the local time moved on.
 */
#include "shell/frame/FrameStatusBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <string>

#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "libraries/GuiText.h"
#include "shell/frame/StatusClock.h"

namespace {

constexpr int kLabelWord = 459;
constexpr int kMessageWord = 1015;

// Zero offset: the clock's change test runs on this plain local time, while the shown text uses
// ClockNow.
int32_t LocalNow(const CAppConfig& config) { return config.GetLocalTime(nullptr, 0); }

// Local wall-clock seconds with the configured offset.
int32_t ClockNow(const CAppConfig& config) { return config.GetLocalTime(nullptr, config.GetTimeOffset()); }

}  // namespace

CFrameStatusBar::CFrameStatusBar(const CWordTable& words, const CAppConfig& config, QWidget* parent)
    : QStatusBar(parent),
      words_(words),
      config_(config),
      clock_(std::make_unique<CStatusClock>(config.GetDateFormatString(), LocalNow(config)))
{
    setObjectName("mainStatusBar");
    const QFontMetrics metrics(font());
    auto* labelPane = new QLabel(QStringLiteral("  ") + BytesToQString(words_.GetText(kLabelWord)), this);
    labelPane->setObjectName("labelPane");
    labelPane->setMinimumWidth(metrics.horizontalAdvance(labelPane->text()));
    clockPane_ = new QLabel(this);
    clockPane_->setObjectName("clockPane");
    clockPane_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Sized for the widest sample text, so the pane keeps its width as the digits change.
    clockPane_->setMinimumWidth(metrics.horizontalAdvance(QString::fromLatin1(CStatusClock::WidthSample())));
    clockPane_->setText(BytesToQString(clock_->Text(ClockNow(config_))));
    addPermanentWidget(labelPane);
    addPermanentWidget(clockPane_);
}

CFrameStatusBar::~CFrameStatusBar() = default;

void CFrameStatusBar::SetStatusText(const char* text)
{
    if (!text) {
        clearMessage();
        return;
    }
    // The message is word 1015's text, then a space, then the caller's text, all joined as bytes
    // before conversion.
    showMessage(BytesToQString(std::string(words_.GetText(kMessageWord)) + " " + text));
}

void CFrameStatusBar::Tick()
{
    if (clock_->Tick(LocalNow(config_))) clockPane_->setText(BytesToQString(clock_->Text(ClockNow(config_))));
}

QString CFrameStatusBar::ClockText() const { return clockPane_->text(); }
