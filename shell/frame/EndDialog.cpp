/*
 * Builds the question shown before the program ends: a picture beside wrapping text, above OK and
 * Cancel buttons, with the title and every caption taken from the word table. The picture is the
 * logo bitmap when it loads and the program's icon otherwise.
 */
#include "shell/frame/EndDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/frame/ItemIcons.h"
#include "shell/frame/WordLabel.h"

CEndDialog::CEndDialog(const CWordTable& words, QWidget* parent) : QDialog(parent)
{
    setObjectName("endDialog");
    setWindowTitle(WordLabel(words, 788));
    auto* picture = new QLabel(this);
    picture->setObjectName("logo");
    // A missing file or one that is not a "BM" bitmap falls back to the program icon drawn at 32
    // by 32 pixels.
    if (logo_.LoadFile("mainlogo.bmp"))
        picture->setPixmap(QPixmap::fromImage(logo_.Image()));
    else
        picture->setPixmap(PaintAppIcon(128).pixmap(32, 32));
    auto* text = new QLabel(WordLabel(words, 849), this);
    text->setObjectName("text");
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(WordLabel(words, 0));
    buttons->button(QDialogButtonBox::Cancel)->setText(WordLabel(words, 1));
    // OK accepts and Cancel rejects, so the dialog's result tells the caller which the user chose.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
