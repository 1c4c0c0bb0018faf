/*
 * Builds one editor widget per configuration field, each filled from the settings when the dialog
 * is constructed, and writes every editable value back only when OK is accepted. editors_ is kept
 * parallel to fields_, so accept pairs them by index and casts each widget according to its
 * field's kind. The dialog keeps references to both the field vector and the settings, so both
 * must outlive it. Cancel closes without writing anything.
 */
#include "libraries/ConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "libraries/GuiText.h"

namespace {

constexpr int kWordOk = 0;
constexpr int kWordCancel = 1;
constexpr int kWordBrowse = 486;

// Names each widget after its field's word, so word 452 gives "field452" and its browse button
// "field452Browse".
QString FieldName(const ConfigField& field) { return QString("field%1").arg(field.word); }

}  // namespace

CConfigDialog::CConfigDialog(const CWordTable& words, const QString& caption, const std::vector<ConfigField>& fields,
                             SystemSettings& settings, FolderChooser chooser, QWidget* parent)
    : QDialog(parent), fields_(fields), settings_(settings), reason_(new QLabel)
{
    setWindowTitle(caption);
    auto* form = new QFormLayout;
    for (const ConfigField& field : fields_) {
        QWidget* editor = nullptr;
        QWidget* row = nullptr;
        switch (field.kind) {
        case ConfigFieldKind::text:
        case ConfigFieldKind::password:
        case ConfigFieldKind::shown:
        case ConfigFieldKind::folder: {
            auto* edit = new QLineEdit(BytesToQString(ReadFieldText(settings_, field)));
            // One byte of the stored width is left for the terminating NUL, so a width of 64
            // allows at most 63 characters.
            edit->setMaxLength(int(field.width) - 1);
            if (field.kind == ConfigFieldKind::password) edit->setEchoMode(QLineEdit::Password);
            if (field.kind == ConfigFieldKind::shown) edit->setReadOnly(true);
            if (field.kind == ConfigFieldKind::folder || field.kind == ConfigFieldKind::shown) edit->setMinimumWidth(320);
            editor = edit;
            if (field.kind == ConfigFieldKind::folder) {
                auto* browse = new QPushButton(LibraryWord(words, kWordBrowse));
                browse->setObjectName(FieldName(field) + "Browse");
                // The chooser starts from the folder currently typed. An empty result means it was
                // cancelled, so the text is left unchanged.
                connect(browse, &QPushButton::clicked, this, [this, edit, chooser] {
                    const std::string folder = chooser(this, QStringToBytes(edit->text()));
                    if (!folder.empty()) edit->setText(BytesToQString(folder));
                });
                // The line edit and its button share one form row. The editor recorded below is
                // still the line edit, so accept reads its text.
                row = new QWidget;
                auto* line = new QHBoxLayout(row);
                line->setContentsMargins(0, 0, 0, 0);
                line->addWidget(edit);
                line->addWidget(browse);
            }
            break;
        }
        case ConfigFieldKind::flag: {
            auto* check = new QCheckBox(LibraryWord(words, field.word));
            // ReadFieldNumber has already turned the stored byte into 0 or 1 with any inversion
            // applied.
            check->setChecked(ReadFieldNumber(settings_, field) == 1);
            editor = check;
            break;
        }
        case ConfigFieldKind::choice: {
            auto* combo = new QComboBox;
            for (int word : field.choiceWords) combo->addItem(LibraryWord(words, word));
            const int value = ReadFieldNumber(settings_, field);
            // A stored value outside the choices shows the first one, and OK then writes 0 back.
            combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : 0);
            editor = combo;
            break;
        }
        case ConfigFieldKind::number: {
            auto* spin = new QSpinBox;
            // The range is set before the value, so values above 99 are not clipped to the spin
            // box's default range.
            spin->setRange(field.minimum, field.maximum);
            spin->setValue(ReadFieldNumber(settings_, field));
            editor = spin;
            break;
        }
        }
        editor->setObjectName(FieldName(field));
        editors_.push_back(editor);
        // A flag's checkbox carries its own label, so its row has no separate label.
        if (field.kind == ConfigFieldKind::flag) form->addRow(editor);
        else form->addRow(LibraryWord(words, field.word), row ? row : editor);
    }
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(LibraryWord(words, kWordOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    buttons->addButton(LibraryWord(words, kWordCancel), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    reason_->setObjectName("reason");
    reason_->setWordWrap(true);
    // The reason line stays hidden until SetReason is given non-empty text.
    reason_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reason_);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CConfigDialog::SetReason(const QString& text)
{
    reason_->setText(text);
    reason_->setVisible(!text.isEmpty());
}

void CConfigDialog::accept()
{
    for (size_t i = 0; i < fields_.size(); ++i) {
        const ConfigField& field = fields_[i];
        // The editor at index i was built for field i, so the static casts below match the widget
        // the constructor made for each kind.
        QWidget* editor = editors_[i];
        switch (field.kind) {
        // Read-only fields are never written back.
        case ConfigFieldKind::shown: break;
        case ConfigFieldKind::text:
        case ConfigFieldKind::password:
        case ConfigFieldKind::folder:
            WriteFieldText(settings_, field, QStringToBytes(static_cast<QLineEdit*>(editor)->text()));
            break;
        // The checkbox state becomes 1 or 0, and WriteFieldNumber applies any inversion.
        case ConfigFieldKind::flag: WriteFieldNumber(settings_, field, static_cast<QCheckBox*>(editor)->isChecked()); break;
        case ConfigFieldKind::choice: WriteFieldNumber(settings_, field, static_cast<QComboBox*>(editor)->currentIndex()); break;
        case ConfigFieldKind::number: WriteFieldNumber(settings_, field, static_cast<QSpinBox*>(editor)->value()); break;
        }
    }
    // All fields are written before the dialog closes.
    QDialog::accept();
}
