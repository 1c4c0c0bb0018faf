#pragma once
// The title of one graph, edited beside the graph's label.
#include <QDialog>

class CWordTable;
class QLineEdit;

class CEditGraphTitlesDlg : public QDialog {
    Q_OBJECT
public:
    CEditGraphTitlesDlg(const QString& graphLabel, const QString& title, const CWordTable& words,
                        QWidget* parent = nullptr);

    QString Title() const;

private:
    QLineEdit* title_;
};
