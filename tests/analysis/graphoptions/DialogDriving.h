#pragma once
// Driving the graph option dialogs as a user does: typing into fields, leaving them with Tab,
// pressing buttons by their text, and a PNG of the dialog when TARNEL_SCREENSHOTS names a
// folder.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>
#include <cstdlib>

namespace graphoptions_test {

inline void ShowActive(QDialog& dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    (void)QTest::qWaitForWindowActive(&dialog);
}

// Replaces the field's text by typing.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

inline void TypeAndLeave(QLineEdit* edit, const QString& text)
{
    Type(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

inline QPushButton* Button(QDialog& dialog, const QString& text)
{
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        if (button->text() == text) return qobject_cast<QPushButton*>(button);
    return nullptr;
}

inline void Press(QDialog& dialog, const QString& text) { QTest::mouseClick(Button(dialog, text), Qt::LeftButton); }

inline void Shoot(QWidget& widget, const char* name)
{
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS"))
        widget.grab().save(QString(folder) + "/" + name + ".png");
}

}  // namespace graphoptions_test
