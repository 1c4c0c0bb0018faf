#pragma once
// The start-up panel: a splash that closes itself, the logon dialog when users must log on, and
// in about mode the About box. It paints the program's title lines and "splash.bmp" itself.
#include <QDialog>
#include <QFont>
#include <QImage>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CUserAccounts;
class CWordTable;
class IPrompts;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CStartupDlg : public QDialog {
    Q_OBJECT
public:
    // `users` may be null (no user store); `arguments` are the program's, for "username=" and
    // "password="; the logon folder is where the user and rights files are, shown read-only.
    CStartupDlg(CUserAccounts* users, std::vector<std::string> arguments, std::string logonFolder,
                const CWordTable& words, IPrompts& prompts, QWidget* parent = nullptr);

    void SetCloseDelay(int milliseconds) { closeDelay_ = milliseconds; }
    int DoModalAtStartup();
    void SetAboutMode() { aboutMode_ = true; }
    // A copy of the name and value (none: without a value) appended to the about list.
    void AddAboutLine(const std::string& name, const std::string* value = nullptr);
    // The three painted lines, as word-table bytes.
    void SetTitleLines(std::string line1, std::string line2, std::string line3);
    // The text line under the painted lines.
    void SetTextLine(std::string text);
    // The labels of the name, password and folder edits.
    void SetLabelTexts(std::string name, std::string password, std::string folder);
    // Where "splash.bmp" is read from.
    void SetPicturePath(std::string path) { picturePath_ = std::move(path); }

    bool IsLogonRequested() const { return logonRequested_; }
    const std::string& GetLogonFolder() const { return logonFolder_; }
    // The rights group of the verified user: the byte kept after the password in the user record.
    uint8_t GetRightsTag() const { return rightsTag_; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void InitDialog();
    void PressOk();
    bool IsLogonRequiredHere() const;
    void ShowMessage(int word);

    CUserAccounts* users_;
    const CWordTable& words_;
    IPrompts& prompts_;
    std::vector<std::string> arguments_;
    std::string logonFolder_;
    std::string picturePath_ = "splash.bmp";
    int closeDelay_ = 3000;
    bool startupMode_ = false;
    bool logonRequested_ = false;
    bool aboutMode_ = false;
    bool initialised_ = false;
    uint8_t rightsTag_ = 0;
    std::string lines_[3];
    std::vector<std::pair<std::string, std::optional<std::string>>> aboutList_;
    QFont titleFont_;
    QFont secondFont_;
    QFont thirdFont_;
    QImage picture_;

    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QWidget* pictureFrame_ = nullptr;   // places the picture
    QWidget* lineAnchor_ = nullptr;     // its left edge places the painted lines
    QLabel* textLine_ = nullptr;
    QLabel* labels_[3] = {};
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPlainTextEdit* aboutEdit_ = nullptr;
};
