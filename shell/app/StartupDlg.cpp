/*
 * Runs one dialog as splash, logon or About box, settled when it is first shown. DoModalAtStartup
 * marks start-up, so InitDialog asks whether logon is needed. Without logon the dialog closes
 * itself after the close delay; with logon it shows the edits, and accept verifies the name and
 * password before storing the user's details and loading the rights. SetAboutMode, AddAboutLine,
 * SetCloseDelay and SetPicturePath are read once in InitDialog, so they count only before the
 * first show. The title lines and the picture are painted, not shown by child widgets.
 */
#include "shell/app/StartupDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "datastore/services/Prompts.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/CodePage.h"
#include "datastore/words/WordTable.h"
#include "graphs/bitmaps/DibBitmap.h"
#include "shell/app/LogonCheck.h"

namespace {

constexpr const char* kApplicationTitle = "Tarnel";
constexpr int kWordOk = 0;
constexpr int kWordCancel = 1;
constexpr int kWordWrongPassword = 535;
constexpr int kNameLength = 42;
constexpr int kPasswordLength = 50;
constexpr int kFolderLength = 260;

// Messages for the failures of CUserAccounts::VerifyUser.
int VerifyMessageWord(uint8_t code)
{
    // Any code not listed, unknown ones included, gets the last, general message.
    switch (code) {
    case CUserAccounts::kNoSuchUser: return 536;
    case CUserAccounts::kCannotOpen: return 537;
    case CUserAccounts::kShortHeader: return 538;
    case CUserAccounts::kWrongHeader: return 539;
    default: return 540;
    }
}

// Text turns word-table bytes into a QString through ToUtf8, and Bytes turns typed text back into
// word-table bytes.
QString Text(const std::string& bytes) { return QString::fromStdString(ToUtf8(bytes)); }
std::string Bytes(const QString& text) { return FromUtf8(text.toStdString()); }

QFont PaintFont(int pixels, bool bold)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

CStartupDlg::CStartupDlg(CUserAccounts* users, std::vector<std::string> arguments, std::string logonFolder,
                         const CWordTable& words, IPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      users_(users),
      words_(words),
      prompts_(prompts),
      arguments_(std::move(arguments)),
      logonFolder_(std::move(logonFolder)),
      titleFont_(PaintFont(30, true)),
      secondFont_(PaintFont(18, false)),
      thirdFont_(PaintFont(16, false))
{
    // Fixed layout: every child below is placed by absolute geometry inside this 440 by 290 area.
    setFixedSize(440, 290);
    pictureFrame_ = new QWidget(this);
    pictureFrame_->setGeometry(8, 8, 120, 120);
    // A 1-pixel widget that only marks x = 150, where paintEvent starts the title lines.
    lineAnchor_ = new QWidget(this);
    lineAnchor_->setGeometry(150, 0, 1, 1);
    textLine_ = new QLabel(Text(words_.GetText(89)), this);
    textLine_->setGeometry(150, 84, 280, 20);

    const int labelTop = 140;
    const char* editNames[] = {"name", "password", "folder"};
    for (int i = 0; i < 3; ++i) {
        // Labels take words 92, 93 and 94, each row 30 pixels below the last (y 140, 170, 200).
        labels_[i] = new QLabel(Text(words_.GetText(92 + i)), this);
        labels_[i]->setGeometry(16, labelTop + 30 * i, 120, 24);
    }
    name_ = new QLineEdit(this);
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    folder_ = new QLineEdit(this);
    // The folder is shown but cannot be typed, so a logon always uses the folder given at
    // construction.
    folder_->setReadOnly(true);
    QLineEdit* edits[] = {name_, password_, folder_};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setObjectName(editNames[i]);
        edits[i]->setGeometry(140, labelTop + 30 * i, 284, 24);
        // The edits stay hidden until InitDialog finds that logon is needed.
        edits[i]->hide();
    }
    // Prefills the name and password the user store holds; logon arguments can replace them later.
    if (users_) {
        name_->setText(Text(users_->GetUserName()));
        password_->setText(Text(users_->GetPassword()));
    }
    folder_->setText(Text(logonFolder_));

    aboutEdit_ = new QPlainTextEdit(this);
    aboutEdit_->setObjectName("aboutList");
    aboutEdit_->setReadOnly(true);
    aboutEdit_->setGeometry(16, 120, 408, 120);
    aboutEdit_->hide();

    ok_ = new QPushButton(Text(words_.GetText(kWordOk)), this);
    ok_->setObjectName("ok");
    ok_->setGeometry(252, 252, 84, 28);
    // OK appears only for a logon outside about mode; Cancel is never hidden.
    ok_->hide();
    cancel_ = new QPushButton(Text(words_.GetText(kWordCancel)), this);
    cancel_->setObjectName("cancel");
    cancel_->setGeometry(344, 252, 84, 28);
    connect(ok_, &QPushButton::clicked, this, &CStartupDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CStartupDlg::reject);
}

int CStartupDlg::DoModalAtStartup()
{
    // Only this entry point lets InitDialog check for logon and start the close timer; a plain
    // exec() does neither.
    startupMode_ = true;
    return exec();
}

void CStartupDlg::AddAboutLine(const std::string& name, const std::string* value)
{
    // A null value stores none, so the About text shows the name alone; the value is copied, so
    // the pointer need not outlive the call.
    aboutList_.emplace_back(name, value ? std::optional<std::string>(*value) : std::nullopt);
}

void CStartupDlg::SetTitleLines(std::string line1, std::string line2, std::string line3)
{
    lines_[0] = std::move(line1);
    lines_[1] = std::move(line2);
    lines_[2] = std::move(line3);
}

void CStartupDlg::SetTextLine(std::string text) { textLine_->setText(Text(text)); }

void CStartupDlg::SetLabelTexts(std::string name, std::string password, std::string folder)
{
    labels_[0]->setText(Text(name));
    labels_[1]->setText(Text(password));
    labels_[2]->setText(Text(folder));
}

void CStartupDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // InitDialog runs only on the first show, so later shows change nothing.
    if (!initialised_) {
        initialised_ = true;
        InitDialog();
    }
}

void CStartupDlg::InitDialog()
{
    CDibBitmap bitmap;
    // A picture that fails to load leaves picture_ null, and paintEvent then draws none.
    if (bitmap.LoadFile(picturePath_)) picture_ = bitmap.Image();

    if (startupMode_) {
        logonRequested_ = IsLogonRequiredHere();
        // The user store records whether a logon takes place; when one does, start-up mode ends
        // and no close timer starts.
        if (users_) users_->SetLoggedOn(logonRequested_);
        if (logonRequested_) startupMode_ = false;
    }
    // Splash only: the timer fires after closeDelay_ milliseconds (3000 by default) and timerEvent
    // accepts.
    if (startupMode_) startTimer(closeDelay_);

    bool pressed = false;
    if (logonRequested_) {
        if (!aboutMode_) {
            ok_->show();
            ok_->setDefault(true);
        }
        name_->setMaxLength(kNameLength);
        password_->setMaxLength(kPasswordLength);
        folder_->setMaxLength(kFolderLength);
        for (QLineEdit* edit : {name_, password_, folder_}) edit->show();
        if (!aboutMode_) {
            name_->setFocus();
            if (users_) {
                std::string name, password;
                // A password from the arguments presses OK by itself; a name alone only fills the
                // edit.
                users_->ParseLogonArguments(arguments_, name, password);
                if (!name.empty()) name_->setText(Text(name));
                if (!password.empty()) password_->setText(Text(password));
                pressed = !password.empty();
            }
        }
    } else {
        // Without logon the labels are hidden as well, matching the edits that are still hidden.
        for (QLabel* label : labels_) label->hide();
    }

    if (aboutMode_ && !aboutList_.empty()) {
        QString text;
        // Each line is the name, then a tab and the value when there is one, then a newline:
        // "Name" with value "x" gives "Name\tx\n".
        for (const auto& [name, value] : aboutList_) {
            text += Text(name);
            if (value) text += "\t" + Text(*value);
            text += "\n";
        }
        aboutEdit_->setPlainText(text);
        aboutEdit_->show();
    }

    // A name and password already in both edits, such as the store's prefilled ones, also press
    // OK; this check does not look at about mode.
    if (logonRequested_ && !pressed && !name_->text().isEmpty() && !password_->text().isEmpty()) pressed = true;
    // The press is queued with a zero delay, so it runs from the dialog's event loop after the
    // show event has finished.
    if (pressed) QTimer::singleShot(0, this, &CStartupDlg::PressOk);
}

bool CStartupDlg::IsLogonRequiredHere() const { return IsLogonRequired(users_, logonFolder_); }

void CStartupDlg::PressOk() { accept(); }

void CStartupDlg::accept()
{
    // Without logon, OK just closes the dialog as accepted.
    if (!logonRequested_) {
        QDialog::accept();
        return;
    }
    const std::string name = Bytes(name_->text());
    const std::string password = Bytes(password_->text());
    // An empty name or password, or no user store, leaves the dialog open without any message.
    if (name.empty() || password.empty() || !users_) return;

    UserRecord record;
    UserFileRecord second;
    const uint8_t code = users_->VerifyUser(logonFolder_, name, record, second);
    // Each verification failure shows its message and keeps the dialog open for another try.
    if (code != CUserAccounts::kUserFound) {
        ShowMessage(VerifyMessageWord(code));
        return;
    }
    if (!PasswordsEqual(password, record.Password())) {
        ShowMessage(kWordWrongPassword);
        return;
    }
    // The rights tag is the low byte of the record's 16-bit extra field.
    rightsTag_ = uint8_t(record.U16(UserRecord::kExtra));
    users_->SetUserName(name);
    users_->SetPassword(password);
    users_->SetUserDetail1(record.Text(UserRecord::kDetail1, UserRecord::kTextWidth));
    users_->SetUserDetail2(record.Text(UserRecord::kDetail2, UserRecord::kTextWidth));
    // The user's kind comes from the file's second record; the rights are then loaded from the
    // same logon folder that verified the user.
    users_->SetUserRecord(second.U8(UserFileRecord::kKind), rightsTag_, record);
    users_->LoadRightsDatabase(logonFolder_);
    QDialog::accept();
}

void CStartupDlg::reject()
{
    // Cancel cancels only a logon; the splash or About box closes as accepted.
    if (logonRequested_) QDialog::reject();
    else QDialog::accept();
}

void CStartupDlg::timerEvent(QTimerEvent* event)
{
    // The timer is killed before closing so it cannot fire again.
    killTimer(event->timerId());
    QDialog::accept();
}

void CStartupDlg::ShowMessage(int word) { prompts_.Error(words_.GetText(word), kApplicationTitle); }

void CStartupDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The painted lines start at the anchor's left edge (x 150). The title is drawn twice, white
    // one pixel right and down and then black over it, which leaves a white edge.
    const int x = lineAnchor_->geometry().left();
    auto draw = [&](const QFont& font, const QColor& colour, int left, int top, const std::string& text) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRect(left, top, width() - left, 40), Qt::AlignLeft | Qt::AlignTop, Text(text));
    };
    draw(titleFont_, Qt::white, x, 6, lines_[0]);
    draw(titleFont_, Qt::black, x - 1, 5, lines_[0]);
    // The second and third lines start at y 35 and 55, each in a 40-pixel-high box that reaches
    // the right edge.
    draw(secondFont_, Qt::black, x - 1, 35, lines_[1]);
    draw(thirdFont_, Qt::black, x - 1, 55, lines_[2]);
    // The picture is drawn 16 pixels in from the frame's corner (at 24, 24), and the frame itself
    // is hidden so only the image shows.
    if (!picture_.isNull()) painter.drawImage(pictureFrame_->geometry().topLeft() + QPoint(16, 16), picture_);
    pictureFrame_->hide();
}
